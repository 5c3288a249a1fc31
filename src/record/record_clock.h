#pragma once

#include <QDateTime>
#include <QString>

// Where the record takes its times from: the time of day for people, a
// monotonic count for durations (it never jumps when the system time is set),
// and the boot the monotonic count belongs to, since it starts again at every
// boot. Tests give it a fake one.
class RecordClock {
public:
    virtual ~RecordClock() = default;
    virtual QDateTime wallNow() const = 0;
    virtual qint64 monotonicMs() const = 0;
    virtual QString bootId() const = 0;
};

class SystemRecordClock : public RecordClock {
public:
    QDateTime wallNow() const override;
    qint64 monotonicMs() const override;
    QString bootId() const override;
};

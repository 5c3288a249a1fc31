#include "record_clock.h"

#include <QElapsedTimer>
#include <QFile>

QDateTime SystemRecordClock::wallNow() const {
    return QDateTime::currentDateTime();
}

qint64 SystemRecordClock::monotonicMs() const {
    // The system's monotonic clock, shared by every process of this boot, so a
    // program started after a crash can measure the time since the last event.
    return QElapsedTimer::msecsSinceReference();
}

QString SystemRecordClock::bootId() const {
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll().trimmed());
    }();
    return id;
}

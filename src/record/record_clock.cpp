#include "record_clock.h"

#include <QFile>

#include <chrono>

QDateTime SystemRecordClock::wallNow() const {
    return QDateTime::currentDateTime();
}

qint64 SystemRecordClock::monotonicMs() const {
    // The system's monotonic clock, shared by every process of this boot, so a
    // program started after a crash can measure the time since the last event.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

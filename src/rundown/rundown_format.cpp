/*
 * Formats spans of seconds and times of day for display; unsignedSpan builds the digits, and
 * offsetText and spanText add the sign.
 */
#include "rundown_format.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

QString unsignedSpan(qint64 seconds) {
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(hours > 0 ? seconds / 60 % 60 : seconds / 60, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

const QChar minusSign(0x2212);

} // namespace

QString offsetText(qint64 seconds) {
    if (seconds == 0)
        return unsignedSpan(0) + u' ' + QCoreApplication::translate("Rundown", "准时");
    if (seconds > 0)
        return u'+' + unsignedSpan(seconds) + u' ' + QCoreApplication::translate("Rundown", "落后");
    return minusSign + unsignedSpan(-seconds) + u' ' + QCoreApplication::translate("Rundown", "提前");
}

QString spanText(qint64 seconds) {
    return seconds < 0 ? minusSign + unsignedSpan(-seconds) : unsignedSpan(seconds);
}

QString timeOfDayText(qint64 secondsSinceEpoch) {
    // Converts in local time, unlike the UTC times the progress file writes.
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(QStringLiteral("HH:mm"));
}

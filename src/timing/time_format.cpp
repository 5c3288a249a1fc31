#include "time_format.h"

#include "stage_plan.h"

namespace timeformat {

namespace {

QString effectiveSeparator(const QString& separator, bool separatorBlinks) {
    return separatorBlinks ? separator : QStringLiteral(":");
}

// A field padded on the left to two characters; a negative value (a hand-written
// stored time) keeps its sign in front of the padded digits, so -5 reads -05
// rather than -5 with the shape of the read-out broken.
QString PadField(int n, QLatin1Char fill) {
    if (n >= 0 || fill != QLatin1Char('0'))
        return QString::number(n).rightJustified(2, fill);
    return QLatin1Char('-') + QString::number(-qint64(n)).rightJustified(2, fill);
}

} // namespace

QString TwoDigits(int n) {
    return PadField(n, QLatin1Char('0'));
}

std::optional<QString> FormatShown(int showType, int h, int m, int s, const QString& separator, bool separatorBlinks) {
    const QString sep = effectiveSeparator(separator, separatorBlinks);
    switch (showType) {
    case 0:
        return TwoDigits(h) + sep + TwoDigits(m) + sep + TwoDigits(s);
    case 1:
        return TwoDigits(m) + sep + TwoDigits(s);
    case 2: {
        // Without a blinking separator the fields are filled with blanks rather than zeros.
        const QLatin1Char fill = separatorBlinks ? QLatin1Char('0') : QLatin1Char(' ');
        return PadField(h, fill) + sep + PadField(m, fill);
    }
    case 3:
        return QString::number(TotalSeconds(h, m, s));
    case 4:
        return QString::number(qint64(h) * 60 + m);
    default:
        return std::nullopt;
    }
}

QString FormatTimeOfDay(const QTime& time, const QString& separator, bool separatorBlinks) {
    const QString sep = effectiveSeparator(separator, separatorBlinks);
    return QString::number(time.hour()) + sep + TwoDigits(time.minute()) + sep + TwoDigits(time.second());
}

QString FormatTitle(int h, int m, int s) {
    return TwoDigits(h) + QLatin1Char(':') + TwoDigits(m) + QLatin1Char(':') + TwoDigits(s);
}

} // namespace timeformat

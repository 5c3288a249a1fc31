#include "adjust_amount.h"

#include <QRegularExpression>

std::optional<int> parseAdjustAmount(const QString& text) {
    // Full-width signs and colons come from a Chinese input method as easily as the plain ones.
    QString t = text.trimmed();
    t.replace(QChar(0xFF1A), QLatin1Char(':')).replace(QChar(0xFF0B), QLatin1Char('+'));
    t.replace(QChar(0x2212), QLatin1Char('-')).replace(QChar(0xFF0D), QLatin1Char('-'));
    static const QRegularExpression form(QStringLiteral(R"(^([+-]?)\s*(\d{1,2})(?::(\d{2}))?$)"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (seconds >= 60)
        return std::nullopt;
    const int amount = minutes * 60 + seconds;
    if (amount == 0)
        return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -amount : amount;
}

/*
 * Converts rundown fields between values and text: count modes and end actions through fixed
 * tables, start times as times of day, and durations as seconds. Each enum has two parallel
 * tables, one of ASCII keys written to files and one of names marked for translation. textOf looks
 * a value up in either table, and valueOf reads text back by trying keys first, then names. The
 * number readers split on colons and check each part through plainNumber, whose digit limit keeps
 * every result far inside qint64.
 */
#include "rundown_fields.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <utility>

namespace {

// The file stores these keys as they are, so renaming one would make files that use the old key
// stop reading back.
const std::array<std::pair<ItemCountMode, const char*>, 4> modeKeys{{
    {ItemCountMode::Down, "down"},
    {ItemCountMode::Up, "up"},
    {ItemCountMode::Clock, "clock"},
    {ItemCountMode::ToEnd, "to-end"},
}};
// QT_TRANSLATE_NOOP only marks the names for translation; textOf and valueOf translate them when
// used, under the same Rundown context.
const std::array<std::pair<ItemCountMode, const char*>, 4> modeNames{{
    {ItemCountMode::Down, QT_TRANSLATE_NOOP("Rundown", "倒计时")},
    {ItemCountMode::Up, QT_TRANSLATE_NOOP("Rundown", "正计时")},
    {ItemCountMode::Clock, QT_TRANSLATE_NOOP("Rundown", "时钟")},
    {ItemCountMode::ToEnd, QT_TRANSLATE_NOOP("Rundown", "至结束时间")},
}};
const std::array<std::pair<EndAction, const char*>, 3> actionKeys{{
    {EndAction::None, "none"},
    {EndAction::LoadNext, "load-next"},
    {EndAction::StartNext, "start-next"},
}};
const std::array<std::pair<EndAction, const char*>, 3> actionNames{{
    {EndAction::None, QT_TRANSLATE_NOOP("Rundown", "无")},
    {EndAction::LoadNext, QT_TRANSLATE_NOOP("Rundown", "载入下一项")},
    {EndAction::StartNext, QT_TRANSLATE_NOOP("Rundown", "开始下一项")},
}};

template <typename Enum, std::size_t N>
QString textOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value, bool translated) {
    // A value that is missing from the table gives an empty text rather than an error.
    for (const auto& [v, text] : table)
        if (v == value)
            return translated ? QCoreApplication::translate("Rundown", text) : QString::fromLatin1(text);
    return {};
}

// A key (any case) or a name as shown, untranslated or translated.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& keys,
                            const std::array<std::pair<Enum, const char*>, N>& names, const QString& text) {
    // Keys match in any case (" TO-END " reads as ToEnd). Names must match exactly, either as
    // written in the source or as currently translated, so text typed in either language is read.
    const QString wanted = text.trimmed();
    for (const auto& [v, key] : keys)
        if (wanted.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return v;
    for (const auto& [v, name] : names)
        if (wanted == QString::fromUtf8(name) || wanted == QCoreApplication::translate("Rundown", name))
            return v;
    return std::nullopt;
}

// Digits only, no sign and no spaces; nothing otherwise.
std::optional<qint64> plainNumber(QStringView text, int maxDigits) {
    // The length limit is checked first so the value cannot overflow: 12 digits stay below 10^12.
    // An empty part, such as the one "9:" splits into, is refused here.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString countModeKey(ItemCountMode mode) {
    return textOf(modeKeys, mode, false);
}
QString endActionKey(EndAction action) {
    return textOf(actionKeys, action, false);
}
QString countModeName(ItemCountMode mode) {
    return textOf(modeNames, mode, true);
}
QString endActionName(EndAction action) {
    return textOf(actionNames, action, true);
}
std::optional<ItemCountMode> countModeFromText(const QString& text) {
    return valueOf(modeKeys, modeNames, text);
}
std::optional<EndAction> endActionFromText(const QString& text) {
    return valueOf(actionKeys, actionNames, text);
}

QString startText(const QTime& time) {
    // Example: 09:30:00 gives "09:30" and 09:30:15 gives "09:30:15", so a whole-second time read
    // back through startFromText is unchanged.
    return time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

std::optional<QTime> startFromText(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    // Hours take one or two digits ("9:05"), while minutes and seconds take exactly two, so "9:5"
    // and "09:05:7" are refused.
    if (parts.size() < 2 || parts.size() > 3 || parts[0].size() > 2 || parts[1].size() != 2 ||
        (parts.size() == 3 && parts[2].size() != 2))
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto value = plainNumber(parts[i], 2);
        if (!value)
            return std::nullopt;
        fields[i] = int(*value);
    }
    // Two digits alone allow 99, so the clock ranges are checked here; "24:00" is refused, and
    // "9:05" gives 09:05:00.
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59)
        return std::nullopt;
    return QTime(fields[0], fields[1], fields[2]);
}

QString durationText(int seconds) {
    // Hours are neither padded nor capped: 3725 gives "1:02:05", and 90000 gives "25:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> durationFromText(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() > 3)
        return std::nullopt;
    if (parts.size() == 1)
        return plainNumber(parts[0], 12);
    qint64 total = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The first figure may be any size ("90:00"); the others are two digits below 60.
        const auto value = plainNumber(parts[i], i == 0 ? 8 : 2);
        if (!value || (i > 0 && (parts[i].size() != 2 || *value > 59)))
            return std::nullopt;
        // Each step multiplies the total by 60: "1:02:03" gives (1×60+2)×60+3 = 3723, and "90:00"
        // gives 5400.
        total = total * 60 + *value;
    }
    return total;
}

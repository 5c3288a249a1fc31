/*
 * Validates and identifies rundown items. itemProblem checks one item against RundownLimits,
 * measuring text with characterCount. newItemId and isItemId make and check the ids that progress
 * is filed under.
 */
#include "rundown_item.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>

int characterCount(const QString& text) {
    int count = 0;
    // A surrogate pair counts once because only its low half is skipped; every other UTF-16 unit
    // counts as one.
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

QString itemProblem(const RundownItem& item) {
    using namespace RundownLimits;
    const auto tooLong = [](const char* field) {
        return QCoreApplication::translate("Rundown", "%1超过 %2 个字符")
            .arg(QCoreApplication::translate("Rundown", field))
            .arg(maxTextLength);
    };
    // Checks run in this order, and the first one that fails is reported.
    if (characterCount(item.title) > maxTextLength)
        return tooLong(QT_TRANSLATE_NOOP("Rundown", "标题"));
    if (characterCount(item.speaker) > maxTextLength)
        return tooLong(QT_TRANSLATE_NOOP("Rundown", "演讲人"));
    if (characterCount(item.note) > maxTextLength)
        return tooLong(QT_TRANSLATE_NOOP("Rundown", "备注"));
    if (item.durationSeconds < 0 || item.durationSeconds > maxDurationSeconds)
        return QCoreApplication::translate("Rundown", "时长须在 0 到 99:59:59 之间");
    if (item.stage < firstStage || item.stage > lastStage)
        return QCoreApplication::translate("Rundown", "阶段须在 1 到 8 之间");
    if (item.plannedStart && !item.plannedStart->isValid())
        return QCoreApplication::translate("Rundown", "开始时间无效");
    return {};
}

QString newItemId() {
    // Produces 64 random bits as lowercase hex, zero-padded to 16 digits, so every new id passes
    // isItemId.
    return QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
}

bool isItemId(const QString& text) {
    if (text.isEmpty() || text.size() > 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
               c == u'_';
    });
}

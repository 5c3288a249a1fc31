/*
 * Reads and writes the rundown JSON. parseRundownJson checks the document, then builds each item
 * through itemFromJson. That reads raw fields with readText and readInteger, decodes start, mode
 * and end action with the rundown_fields readers, and runs itemProblem last. The first failure
 * ends the parse with its index, a reason and an empty document. Writing goes through
 * rundownItemToJson and the key functions, shifting current between the file's count from 1 and
 * the program's from 0.
 */
#include "rundown_json.h"

#include "rundown_fields.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace {

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Rundown)
};

// A field that is absent or null keeps its default.
bool isAbsent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

// An absent or null field returns true and leaves *out untouched, so the default stands; *reason
// is written only on failure.
bool readText(const QJsonObject& object, const char* key, QString* out, QString* reason) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (isAbsent(value))
        return true;
    if (!value.isString()) {
        *reason = Text::tr("“%1”须为文字").arg(QLatin1String(key));
        return false;
    }
    *out = value.toString();
    return true;
}

bool readInteger(const QJsonObject& object, const char* key, qint64 low, qint64 high, int* out, QString* reason) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (isAbsent(value))
        return true;
    // The NaN default makes a non-number fail every comparison, and the floor test refuses values
    // like 2.5. The range is checked on the double before the cast to int.
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || number != std::floor(number) || number < double(low) || number > double(high)) {
        *reason = Text::tr("“%1”须为 %2 到 %3 之间的整数").arg(QLatin1String(key)).arg(low).arg(high);
        return false;
    }
    *out = int(number);
    return true;
}

std::optional<RundownItem> itemFromJson(const QJsonValue& value, QString* reason) {
    if (!value.isObject()) {
        *reason = Text::tr("不是一个对象");
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    RundownItem item;
    QString start, mode, endAction;
    // The || chain stops at the first bad field, so reason names that field. Start, mode and end
    // action are read as plain text here and decoded below.
    if (!readText(object, "title", &item.title, reason) || !readText(object, "speaker", &item.speaker, reason) ||
        !readText(object, "note", &item.note, reason) || !readText(object, "start", &start, reason) ||
        !readText(object, "mode", &mode, reason) || !readText(object, "endAction", &endAction, reason) ||
        !readInteger(object, "duration", 0, RundownLimits::maxDurationSeconds, &item.durationSeconds, reason) ||
        !readInteger(object, "stage", RundownLimits::firstStage, RundownLimits::lastStage, &item.stage, reason))
        return std::nullopt;
    // An empty "start" is treated like an absent one, and plannedStart stays empty.
    if (!start.isEmpty()) {
        item.plannedStart = startFromText(start);
        // Quoted values in messages are cut to 20 characters.
        if (!item.plannedStart) {
            *reason = Text::tr("开始时间“%1”不是 HH:MM").arg(start.left(20));
            return std::nullopt;
        }
    }
    if (!mode.isEmpty()) {
        const auto parsed = countModeFromText(mode);
        if (!parsed) {
            *reason = Text::tr("未知的计时方式“%1”").arg(mode.left(20));
            return std::nullopt;
        }
        item.mode = *parsed;
    }
    if (!endAction.isEmpty()) {
        const auto parsed = endActionFromText(endAction);
        if (!parsed) {
            *reason = Text::tr("未知的结束动作“%1”").arg(endAction.left(20));
            return std::nullopt;
        }
        item.endAction = *parsed;
    }
    *reason = itemProblem(item);
    // itemProblem runs last and catches what the readers leave, chiefly text length.
    if (!reason->isEmpty())
        return std::nullopt;
    return item;
}

RundownParseResult failure(int index, const QString& reason) {
    return {{}, RundownParseError{index, reason}};
}

} // namespace

QString RundownParseError::message() const {
    // Index 2 gives "第 3 项：" followed by the reason.
    return index < 0 ? reason : Text::tr("第 %1 项：%2").arg(index + 1).arg(reason);
}

RundownParseResult parseRundownJson(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failure(
            -1, Text::tr("不是有效的 JSON（第 %1 个字节：%2）").arg(parseError.offset).arg(parseError.errorString()));
    if (!document.isObject())
        return failure(-1, Text::tr("须为含“items”的对象"));
    const QJsonObject root = document.object();
    const QJsonValue itemsValue = root.value(QLatin1String("items"));
    // An absent "items" reads as an empty array, so {} loads as an empty rundown.
    if (!isAbsent(itemsValue) && !itemsValue.isArray())
        return failure(-1, Text::tr("“items”须为数组"));
    const QJsonArray array = itemsValue.toArray();
    if (array.size() > RundownLimits::maxItems)
        return failure(RundownLimits::maxItems, Text::tr("议程最多 %1 项").arg(RundownLimits::maxItems));

    RundownParseResult result;
    result.document.items.reserve(std::size_t(array.size()));
    result.document.ids.reserve(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        QString reason;
        auto item = itemFromJson(array.at(i), &reason);
        if (!item)
            return failure(int(i), reason);
        result.document.items.push_back(std::move(*item));
        // The id is read separately from the item. A missing id, or one that fails isItemId, is
        // stored as empty, which keeps ids as long as items.
        const QString id = array.at(i).toObject().value(QLatin1String("id")).toString();
        result.document.ids.push_back(isItemId(id) ? id : QString());
    }
    int current = 0;
    QString reason;
    // current may run from 0 to the item count; absent stays 0, which becomes -1 (none). For
    // example, "current": 3 gives index 2.
    if (!readInteger(root, "current", 0, qint64(array.size()), &current, &reason))
        return failure(-1, reason);
    result.document.current = current - 1;
    return result;
}

QJsonObject rundownItemToJson(const RundownItem& item) {
    return QJsonObject{
        {QStringLiteral("title"), item.title},
        {QStringLiteral("speaker"), item.speaker},
        {QStringLiteral("start"), item.plannedStart ? startText(*item.plannedStart) : QString()},
        {QStringLiteral("duration"), item.durationSeconds},
        {QStringLiteral("mode"), countModeKey(item.mode)},
        {QStringLiteral("stage"), item.stage},
        {QStringLiteral("note"), item.note},
        {QStringLiteral("endAction"), endActionKey(item.endAction)},
    };
}

QJsonObject rundownToJson(const std::vector<RundownItem>& items, int current, const std::vector<QString>& ids) {
    QJsonArray array;
    for (std::size_t i = 0; i < items.size(); ++i) {
        QJsonObject object = rundownItemToJson(items[i]);
        if (i < ids.size())
            object.insert(QStringLiteral("id"), ids[i]);
        array.append(object);
    }
    // current + 1 turns -1 (none) into 0.
    return QJsonObject{{QStringLiteral("items"), array}, {QStringLiteral("current"), current + 1}};
}

QByteArray rundownJsonBytes(const std::vector<RundownItem>& items, int current, const std::vector<QString>& ids) {
    return QJsonDocument(rundownToJson(items, current, ids)).toJson(QJsonDocument::Indented);
}

/*
 * Saves and restores when items actually started and ended, in rundown-progress.json, keyed by
 * item id rather than position. progressOf collects the started items, progressJsonBytes writes
 * them as UTC times, and saveProgressFile writes atomically. loadProgressFile reads back through
 * parseProgressJson, flags a file saved outside the kept window, and moves a damaged file aside
 * the way the rundown file is. applyProgress then matches entries to the current items by id.
 */
#include "rundown_progress_file.h"

#include "atomic_file.h"
#include "rundown.h"
#include "rundown_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cstdlib>

namespace {

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Rundown)
};

// Every item of the longest rundown with both times fits well within this.
constexpr qint64 maxFileBytes = qint64(8) << 20;

QString timeText(qint64 secondsSinceEpoch) {
    // Written in UTC, so the value reads back as the same moment in any time zone.
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toString(Qt::ISODate);
}

std::optional<QDateTime> timeFrom(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    // Any ISO offset is accepted; toSecsSinceEpoch later turns it into the same moment.
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

std::optional<SavedItemProgress> entryFrom(const QJsonValue& value) {
    // A non-object gives an empty object here, which the isObject test below refuses.
    const QJsonObject object = value.toObject();
    const QString id = object.value(QLatin1String("id")).toString();
    const std::optional<QDateTime> started = timeFrom(object.value(QLatin1String("started")));
    if (!value.isObject() || !isItemId(id) || !started)
        return std::nullopt;
    SavedItemProgress entry{id, {started->toSecsSinceEpoch(), std::nullopt}};
    const QJsonValue endedValue = object.value(QLatin1String("ended"));
    // A missing or null "ended" means the item is still running. An end before the start rejects
    // the whole entry.
    if (endedValue.isUndefined() || endedValue.isNull())
        return entry;
    const std::optional<QDateTime> ended = timeFrom(endedValue);
    if (!ended || ended->toSecsSinceEpoch() < *entry.progress.started)
        return std::nullopt;
    entry.progress.ended = ended->toSecsSinceEpoch();
    return entry;
}

} // namespace

ProgressDocument progressOf(const Rundown& rundown, const QDateTime& saved) {
    ProgressDocument document{saved, {}};
    // Only started items are kept, in rundown order.
    for (int i = 0; i < rundown.count(); ++i)
        if (rundown.progress(i).started)
            document.items.push_back({rundown.id(i), rundown.progress(i)});
    return document;
}

QByteArray progressJsonBytes(const ProgressDocument& document) {
    QJsonArray items;
    for (const SavedItemProgress& entry : document.items) {
        QJsonObject object{{QStringLiteral("id"), entry.id},
                           {QStringLiteral("started"), timeText(entry.progress.started.value_or(0))}};
        if (entry.progress.ended)
            object.insert(QStringLiteral("ended"), timeText(*entry.progress.ended));
        items.append(object);
    }
    const QJsonObject root{{QStringLiteral("saved"), document.saved.toUTC().toString(Qt::ISODate)},
                           {QStringLiteral("items"), items}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<ProgressDocument> parseProgressJson(const QByteArray& json, QString* reason) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *reason =
            Text::tr("不是有效的 JSON（第 %1 个字节：%2）").arg(parseError.offset).arg(parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    const std::optional<QDateTime> saved = timeFrom(root.value(QLatin1String("saved")));
    const QJsonValue itemsValue = root.value(QLatin1String("items"));
    // A non-object document gives an empty root, so one message covers that case along with a bad
    // "saved" or "items".
    if (!document.isObject() || !saved || !itemsValue.isArray()) {
        *reason = Text::tr("须为含“saved”时间与“items”数组的对象");
        return std::nullopt;
    }
    const QJsonArray array = itemsValue.toArray();
    if (array.size() > RundownLimits::maxItems) {
        *reason = Text::tr("议程最多 %1 项").arg(RundownLimits::maxItems);
        return std::nullopt;
    }
    ProgressDocument result{*saved, {}};
    QSet<QString> seen;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const std::optional<SavedItemProgress> entry = entryFrom(array.at(i));
        // A bad or repeated entry rejects the whole file instead of being dropped, and the loader
        // then moves the file aside.
        if (!entry || seen.contains(entry->id)) {
            *reason = Text::tr("第 %1 项：须有唯一的“id”与有效的“started”“ended”时间").arg(i + 1);
            return std::nullopt;
        }
        seen.insert(entry->id);
        result.items.push_back(*entry);
    }
    return result;
}

bool isProgressRecent(const QDateTime& saved, const QDateTime& now) {
    // The absolute difference also counts a saved time slightly in the future, after a clock
    // change, as recent.
    return std::llabs(saved.secsTo(now)) <= progressKeptSeconds;
}

int applyProgress(Rundown& rundown, const ProgressDocument& document) {
    QHash<QString, int> indexOf;
    indexOf.reserve(rundown.count());
    // If two items share an id, insert keeps the later index.
    for (int i = 0; i < rundown.count(); ++i)
        indexOf.insert(rundown.id(i), i);
    int applied = 0;
    for (const SavedItemProgress& entry : document.items) {
        const auto found = indexOf.constFind(entry.id);
        // Ids no longer in the rundown are skipped and not counted.
        if (found == indexOf.constEnd() || !entry.progress.started)
            continue;
        // The start is marked before the end; the count is of entries applied.
        rundown.markStarted(*found, QDateTime::fromSecsSinceEpoch(*entry.progress.started));
        if (entry.progress.ended)
            rundown.markEnded(*found, QDateTime::fromSecsSinceEpoch(*entry.progress.ended));
        ++applied;
    }
    return applied;
}

QString progressFileBeside(const QString& rundownFile) {
    return QFileInfo(rundownFile).absolutePath() + QStringLiteral("/rundown-progress.json");
}

ProgressLoadReport loadProgressFile(const QString& path, const QDateTime& now) {
    ProgressLoadReport report;
    QFile file(path);
    if (!file.exists())
        return report;
    report.found = true;
    const QString shown = QDir::toNativeSeparators(path);
    if (file.size() > maxFileBytes) {
        report.problem = Text::tr("进度文件 %1 过大，未读取").arg(shown);
        return report;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report.problem = Text::tr("无法读取进度文件 %1：%2").arg(shown, file.errorString());
        return report;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString reason;
    report.document = parseProgressJson(bytes, &reason);
    if (report.document) {
        // An old file still returns its document; tooOld only informs the caller.
        report.tooOld = !isProgressRecent(report.document->saved, now);
        return report;
    }
    // As with the rundown file, only a file that was read and failed to parse is moved aside; a
    // file too large or unreadable stays in place.
    report.keptAsidePath = moveFileAside(path, now);
    report.problem = report.keptAsidePath.isEmpty()
                         ? Text::tr("进度文件 %1 已损坏（%2），且无法移开；进度不会保存").arg(shown, reason)
                         : Text::tr("进度文件已损坏（%1），已另存为 %2")
                               .arg(reason, QDir::toNativeSeparators(report.keptAsidePath));
    return report;
}

bool saveProgressFile(const QString& path, const ProgressDocument& document) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    FileContent content;
    content.head = progressJsonBytes(document);
    return replaceFileAtomically(path, content, nullptr);
}

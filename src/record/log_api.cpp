#include "log_api.h"

#include "record_database.h"
#include "run_export.h"
#include "run_query.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <optional>

namespace {

LogReply errorReply(int status, const QString& text) {
    return {status, QByteArrayLiteral("application/json"),
            QJsonDocument(QJsonObject{{QStringLiteral("error"), text}}).toJson(QJsonDocument::Compact)};
}

// A day as YYYY-MM-DD and nothing else; nothing given is `fallback`.
std::optional<QDate> dayParameter(const QUrlQuery& query, const QString& key, const QDate& fallback) {
    if (!query.hasQueryItem(key))
        return fallback;
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded);
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!shape.match(text).hasMatch() || !day.isValid())
        return std::nullopt;
    return day;
}

} // namespace

LogReply logReply(const RecordDatabase& database, const QUrlQuery& query, const QDate& today) {
    const auto from = dayParameter(query, QStringLiteral("from"), today);
    const auto to = dayParameter(query, QStringLiteral("to"), today);
    if (!from || !to)
        return errorReply(400, QStringLiteral("from and to are days as YYYY-MM-DD"));
    if (*from > *to || from->daysTo(*to) >= kMaxLogDays)
        return errorReply(400, QStringLiteral("from must not be after to, and at most %1 days apart").arg(kMaxLogDays));
    const QString format = query.queryItemValue(QStringLiteral("format"), QUrl::FullyDecoded);
    if (!format.isEmpty() && format != QLatin1String("json") && format != QLatin1String("csv"))
        return errorReply(400, QStringLiteral("format is json or csv"));
    if (!database.canRead())
        return errorReply(503, database.problem().isEmpty() ? QStringLiteral("the run log is not open") : database.problem());
    bool ok = false;
    const bool csv = format == QLatin1String("csv");
    const QList<RunRow> runs = findRuns(database.connection(), runsBetween(*from, *to), !csv, &ok);
    if (!ok)
        return errorReply(503, QStringLiteral("the run log could not be read"));
    if (csv)
        return {200, QByteArrayLiteral("text/csv; charset=utf-8"), runsToCsv(runs)};
    return {200, QByteArrayLiteral("application/json"),
            QJsonDocument(runsToJson(runs, *from, *to)).toJson(QJsonDocument::Compact)};
}

#pragma once

#include <QByteArray>
#include <QDate>
#include <QUrlQuery>

class RecordDatabase;

// The body of a reply to a request for the run log.
struct LogReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// The longest span one request may ask for, so a reply stays bounded.
constexpr int kMaxLogDays = 366;

// Answers ?from=YYYY-MM-DD&to=YYYY-MM-DD[&format=json|csv]: the runs of those
// days as JSON (by default) or CSV. A day left out is today; a bad date, a
// span backwards or longer than kMaxLogDays, or an unknown format is a 400;
// a log that cannot be read is a 503. Errors are {"error": text}.
LogReply logReply(const RecordDatabase& database, const QUrlQuery& query, const QDate& today);

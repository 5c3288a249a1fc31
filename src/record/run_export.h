#pragma once

#include "run_record.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>

// The runs as CSV for spreadsheet programs: UTF-8 with a byte order mark (so
// that they read Chinese correctly), a header line, one line per run, CRLF line
// ends, fields quoted where needed. Texts the user typed that a spreadsheet would
// take for a formula get a leading apostrophe.
QByteArray runsToCsv(const QList<RunRow>& runs);

// The runs with their events and the totals per day, as JSON:
// {"from": "YYYY-MM-DD", "to": ..., "runs": [...], "days": [...]}.
QJsonObject runsToJson(const QList<RunRow>& runs, const QDate& from, const QDate& to);

#pragma once

#include "http_reply.h"

#include <QUrlQuery>

#include <functional>

// Where GET /api/log reads the run log from: the reply for the request's query
// (?from=YYYY-MM-DD&to=YYYY-MM-DD&format=json|csv). The remote layer knows
// nothing of the log itself; without a source the route answers 503.
using LogSource = std::function<HttpReply(const QUrlQuery& query)>;

// The rundown's routes: GET and PUT /api/rundown, POST /api/next, /api/previous, /api/load/N and
// /api/reset-progress, and the state object's "rundown".
#include "http_api.h"

#include "rundown_control.h"
#include "run_control.h"

#include <QJsonDocument>

namespace {
constexpr QByteArrayView kLoadPrefix("/api/load/");
// Nobody has this many items (the rundown keeps at most 10,000); longer digits are not read as a number.
constexpr qsizetype kMaxNumberDigits = 5;

// "/api/load/3" gives 3; 0 for anything that is not a number from 1.
int itemNumber(QByteArrayView digits) {
    if (digits.isEmpty() || digits.size() > kMaxNumberDigits)
        return 0;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

HttpReply refused(const RundownResult& result) {
    QJsonObject body{{"error", result.error}};
    if (result.status == 400 && result.badIndex > 0)
        body.insert("index", result.badIndex);
    return HttpReply::json(result.status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

HttpReply wrongMethod(const char* allowed) {
    HttpReply reply = HttpReply::error(405, QStringLiteral("use %1").arg(QLatin1StringView(allowed)));
    reply.addHeader("Allow", allowed);
    return reply;
}

QJsonValue timeValue(const std::optional<QDateTime>& t) {
    return t ? QJsonValue(t->toUTC().toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
}
} // namespace

QJsonObject rundownStatusToJson(const RundownStatus& st) {
    return QJsonObject{
        {"index", st.index},
        {"title", st.title},
        {"next", st.next},
        {"offset", st.offsetSeconds},
        {"plannedEnd", timeValue(st.plannedEnd)},
        {"projectedEnd", timeValue(st.projectedEnd)},
        {"revision", qint64(st.revision)},
    };
}

void HttpApi::addRundownState(QJsonObject& state) const {
    if (!m_rundown)
        return;
    if (const std::optional<RundownStatus> st = m_rundown->status())
        state.insert("rundown", rundownStatusToJson(*st));
}

std::optional<HttpReply> HttpApi::rundownRoute(const HttpRequest& request) {
    const HttpRequestHead& head = request.head;
    const QByteArrayView path = head.path;
    const bool list = path == "/api/rundown";
    const bool load = path.startsWith(kLoadPrefix);
    const bool reset = path == "/api/reset-progress";
    if (!list && !load && !reset && path != "/api/next" && path != "/api/previous")
        return std::nullopt;
    if (!m_rundown)
        return HttpReply::error(404, QStringLiteral("no rundown"));

    if (list && head.method == "GET") {
        if (m_viewerNeedsToken && !carriesToken(head))
            return refuseToken(request);
        return HttpReply::json(200, QJsonDocument(m_rundown->rundownJson()).toJson(QJsonDocument::Compact));
    }
    if (head.method != (list ? "PUT" : "POST"))
        return wrongMethod(list ? "GET, PUT" : "POST");
    if (!carriesToken(head))
        return refuseToken(request);
    const int number = load ? itemNumber(path.sliced(kLoadPrefix.size())) : 0;
    if (load && number == 0)
        return HttpReply::error(400, QStringLiteral("the item is a number from 1"));
    // The run refuses every command just now (the settings dialog is open): so does its rundown.
    if (const QString why = m_control.refusal(); !why.isEmpty())
        return HttpReply::error(409, why);

    RundownResult result;
    if (list)
        result = m_rundown->replace(request.body);
    else if (load)
        result = m_rundown->load(number);
    else if (reset)
        result = m_rundown->resetProgress();
    else
        result = path == "/api/next" ? m_rundown->next() : m_rundown->previous();
    if (!result.ok())
        return refused(result);
    if (list)
        return HttpReply::json(200, QJsonDocument(m_rundown->rundownJson()).toJson(QJsonDocument::Compact));
    return stateReply();
}

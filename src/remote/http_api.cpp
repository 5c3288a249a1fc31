#include "http_api.h"

#include "page_texts.h"
#include "remote_command.h"
#include "remote_token.h"
#include "run_control.h"
#include "status_json.h"
#include "token_backoff.h"
#include "web_files.h"
#include "websocket_connection.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr QByteArrayView kApi("/api/");
constexpr QByteArrayView kStagePrefix("stage/");

HttpReply methodNotAllowed(const char* allowed) {
    HttpReply reply = HttpReply::error(405, QStringLiteral("use %1").arg(QLatin1StringView(allowed)));
    reply.addHeader("Allow", allowed);
    return reply;
}

HttpReply unauthorized() {
    HttpReply reply = HttpReply::error(401, QStringLiteral("wrong or missing token"));
    reply.addHeader("WWW-Authenticate", "Bearer");
    return reply;
}

// What the pages need and nothing more: their own scripts, styles and
// WebSocket, no frames around them, no plug-ins, no foreign forms.
constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; img-src 'self' data:; connect-src 'self'; object-src 'none'; base-uri 'none'; "
    "form-action 'self'; frame-ancestors 'none'";

bool givesToken(const HttpRequestHead& head) {
    return !tokenFromRequest(head.header("authorization"), QString::fromLatin1(head.query)).isEmpty();
}

// "/api/stage/3" gives 3; anything else after "stage/" gives 0.
int stageNumber(QByteArrayView text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '8')
        return 0;
    return text[0] - '0';
}
} // namespace

void HttpApi::setAccess(const QString& token, bool viewerNeedsToken) {
    m_token = token;
    m_viewerNeedsToken = viewerNeedsToken;
}

bool HttpApi::carriesToken(const HttpRequestHead& head) const {
    return tokenMatches(m_token, tokenFromRequest(head.header("authorization"), QString::fromLatin1(head.query)));
}

QByteArray HttpApi::stateJson() const {
    QJsonObject state = statusToJson(m_control.status(), QDateTime::currentDateTimeUtc());
    addRundownState(state);
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

HttpReply HttpApi::stateReply() const {
    return HttpReply::json(200, stateJson());
}

HttpReply HttpApi::logReply(const HttpRequestHead& head) const {
    if (!m_logSource)
        return HttpReply::error(503, QStringLiteral("the run log is not available"));
    HttpReply reply = m_logSource(QUrlQuery(QString::fromLatin1(head.query)));
    reply.addHeader("Cache-Control", "no-store");
    return reply;
}

HttpReply HttpApi::refuseToken(const HttpRequest& request) {
    if (!givesToken(request.head))
        return unauthorized(); // no guess, nothing to slow
    const qint64 wait = m_backoff.failure(request.peer);
    if (wait <= 0)
        return unauthorized();
    HttpReply reply = HttpReply::error(429, QStringLiteral("too many wrong tokens; wait before trying again"));
    reply.addHeader("Retry-After", QByteArray::number((m_backoff.pendingDelay(request.peer) + 999) / 1000));
    reply.delayMs = wait;
    return reply;
}

std::optional<HttpReply> HttpApi::checkHostAndOrigin(const HttpRequest& request, bool fromPageOnly) const {
    const int host = m_origin.checkHost(request.head);
    if (host == 400)
        return HttpReply::error(400, QStringLiteral("one Host header naming this server is required"));
    if (host != 0)
        return HttpReply::error(host, QStringLiteral("this server does not serve that host name"));
    if (fromPageOnly && !m_origin.originAllowed(request.head))
        return HttpReply::error(403, QStringLiteral("only the program's own pages may do this"));
    return std::nullopt;
}

HttpReply HttpApi::handle(const HttpRequest& request) {
    const HttpRequestHead& head = request.head;
    const QByteArrayView path = head.path;
    const bool get = head.method == "GET";

    if (auto refusal = checkHostAndOrigin(request, head.method != "GET" && head.method != "HEAD"))
        return *refusal;
    if (std::optional<HttpReply> reply = rundownRoute(request))
        return *reply;
    if (path == "/api/state") {
        if (!get)
            return methodNotAllowed("GET");
        if (m_viewerNeedsToken && !carriesToken(head))
            return refuseToken(request);
        return stateReply();
    }
    if (path == "/api/log") {
        if (!get)
            return methodNotAllowed("GET");
        // The record names speakers and their times: never without the token, whatever viewers may see.
        if (!carriesToken(head))
            return refuseToken(request);
        return logReply(head);
    }
    if (path.startsWith(kApi)) {
        const QByteArrayView name = path.sliced(kApi.size());
        const bool known = name.startsWith(kStagePrefix) || findCommand(QString::fromLatin1(name)) != nullptr;
        if (!known || name == "stage")
            return HttpReply::error(404, QStringLiteral("no such command"));
        if (head.method != "POST")
            return methodNotAllowed("POST");
        if (!carriesToken(head))
            return refuseToken(request);
        return command(request, name);
    }
    if (path == "/ws")
        return HttpReply::error(get ? 400 : 405, QStringLiteral("a WebSocket upgrade is expected here"));
    std::optional<WebFile> file = webFileForPath(path);
    if (path == "/web/texts.js") // the pages' texts in the language the request asks for
        file = WebFile{"text/javascript; charset=utf-8", pageTextsScript(pageLanguage(head.header("accept-language")))};
    if (file) {
        if (!get)
            return methodNotAllowed("GET");
        HttpReply reply;
        reply.contentType = file->contentType;
        reply.body = file->data;
        reply.addHeader("Vary", "Accept-Language");
        // Page addresses may carry the token: keep it out of Referer headers.
        reply.addHeader("Referrer-Policy", "no-referrer");
        reply.addHeader("Cache-Control", "no-cache");
        reply.addHeader("X-Frame-Options", "DENY");
        reply.addHeader("Content-Security-Policy", kContentSecurityPolicy);
        return reply;
    }
    return HttpReply::error(404, QStringLiteral("not found"));
}

HttpReply HttpApi::command(const HttpRequest& request, QByteArrayView name) {
    Command cmd;
    if (name.startsWith(kStagePrefix)) {
        const int number = stageNumber(name.sliced(kStagePrefix.size()));
        if (number == 0)
            return HttpReply::error(400, QStringLiteral("the stage is a number from 1 to 8"));
        cmd = commandWithNumber(*findCommand(u"stage"), number);
    } else {
        const CommandSpec& entry = *findCommand(QString::fromLatin1(name));
        QJsonObject args;
        if (entry.arg != ArgKind::None) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
            if (!document.isObject())
                return HttpReply::error(400, QStringLiteral("the body must be a JSON object"));
            args = document.object();
        }
        const auto parsed = commandFromJson(entry, args);
        if (const QString* problem = std::get_if<QString>(&parsed))
            return HttpReply::error(400, *problem);
        cmd = std::get<Command>(parsed);
    }
    const CommandResult result = runCommand(m_control, cmd);
    if (!result.ok)
        return HttpReply::error(result.status, result.error);
    return stateReply();
}

UpgradeCheck HttpApi::checkUpgrade(const HttpRequest& request) {
    const HttpRequestHead& head = request.head;
    UpgradeCheck check;
    if (auto refusal = checkHostAndOrigin(request, true))
        check.refusal = refusal;
    else if (head.path != "/ws")
        check.refusal = HttpReply::error(404, QStringLiteral("WebSockets are served at /ws"));
    else if (head.method != "GET")
        check.refusal = methodNotAllowed("GET");
    else if (auto bad = checkWebSocketHandshake(head, &check.key))
        check.refusal = bad;
    if (check.refusal)
        return check;
    check.authorized = carriesToken(head);
    if (!check.authorized && givesToken(head)) {
        if (m_viewerNeedsToken)
            check.refusal = refuseToken(request);
        else
            m_backoff.failure(request.peer); // a guess all the same
    } else if (!check.authorized && m_viewerNeedsToken) {
        check.refusal = unauthorized();
    }
    return check;
}

#pragma once

#include "http_connection.h"
#include "log_source.h"
#include "request_origin.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class RunControl;
class RundownControl;
class TokenBackoff;

// The verdict on a WebSocket upgrade: a refusal, or the client's key and
// whether it carries the token.
struct UpgradeCheck {
    std::optional<HttpReply> refusal;
    QByteArray key;
    bool authorized = false;
};

// What each HTTP request gets: the state, the commands of the command table,
// the pages, and the decision on a WebSocket upgrade. No timing rules here:
// every command goes to the RunControl. Requests must name this program as
// their Host; commands and upgrades from a browser must come from its own
// pages; wrong tokens are slowed by the back-off.
class HttpApi {
public:
    HttpApi(RunControl& control, TokenBackoff& backoff, RequestOrigin origin = RequestOrigin())
        : m_control(control), m_backoff(backoff), m_origin(std::move(origin)) {}

    void setAccess(const QString& token, bool viewerNeedsToken);
    void setLogSource(LogSource source) { m_logSource = std::move(source); }
    void setRundown(RundownControl* rundown) { m_rundown = rundown; } // its routes answer 404 without one

    HttpReply handle(const HttpRequest& request);
    UpgradeCheck checkUpgrade(const HttpRequest& request);

    QByteArray stateJson() const; // the state object as it is now

private:
    bool carriesToken(const HttpRequestHead& head) const;
    // The answer to a request without the right token: 401, or 429 after the back-off's wait.
    HttpReply refuseToken(const HttpRequest& request);
    std::optional<HttpReply> checkHostAndOrigin(const HttpRequest& request, bool fromPageOnly) const;
    HttpReply command(const HttpRequest& request, QByteArrayView name);
    HttpReply stateReply() const;
    HttpReply logReply(const HttpRequestHead& head) const;
    // The rundown's routes and state (rundown_api.cpp); nothing for another path.
    std::optional<HttpReply> rundownRoute(const HttpRequest& request);
    void addRundownState(QJsonObject& state) const;

    RunControl& m_control;
    RundownControl* m_rundown = nullptr;
    TokenBackoff& m_backoff;
    RequestOrigin m_origin;
    QString m_token;
    bool m_viewerNeedsToken = false;
    LogSource m_logSource;
};

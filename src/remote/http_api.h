#pragma once

#include "http_connection.h"

#include <QString>

#include <optional>

class RunControl;

// What each HTTP request gets: the state, the commands of the command table,
// the pages, and the decision on a WebSocket upgrade. No timing rules here:
// every command goes to the RunControl.
class HttpApi {
public:
    explicit HttpApi(RunControl& control) : m_control(control) {}

    void setAccess(const QString& token, bool viewerNeedsToken);

    HttpReply handle(const HttpRequest& request);
    // nullopt accepts the upgrade; a reply refuses it.
    std::optional<HttpReply> checkUpgrade(const HttpRequestHead& head, bool hubFull) const;

    QByteArray stateJson() const; // the state object as it is now

private:
    bool carriesToken(const HttpRequestHead& head) const;
    HttpReply command(const HttpRequest& request, QByteArrayView name);
    HttpReply stateReply() const;

    RunControl& m_control;
    QString m_token;
    bool m_viewerNeedsToken = false;
};

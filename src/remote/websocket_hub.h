#pragma once

#include "http_reply.h"
#include "websocket_connection.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class QTcpSocket;
class RunControl;
class TokenBackoff;

// The WebSocket clients: each gets the state at once and on every change,
// and may send the commands of the command table as JSON
// {"cmd": "start", "token": "..."} ({"cmd": "stage", "stage": 3},
// {"cmd": "adjust", "seconds": 60}, {"cmd": "message", "text": "..."}),
// answered with {"ok": true} or {"ok": false, "error": "..."}.
// A client that opened the socket with the token may leave it out of its
// commands. When every place is taken, a client with the token takes the
// place of the anonymous one that has been silent longest: the operator is
// never locked out by idle viewers.
class WebSocketHub : public QObject {
    Q_OBJECT
public:
    struct Options {
        int maxClients = 64;
        WebSocketConnection::Limits connection;
    };

    WebSocketHub(RunControl& control, TokenBackoff& backoff, Options options, QObject* parent = nullptr);
    ~WebSocketHub() override;

    void setToken(const QString& token) { m_token = token; }
    // The state object as it is now, for a client that just joined.
    void setStateSource(std::function<QByteArray()> source) { m_stateSource = std::move(source); }

    int clientCount() const { return int(m_clients.size()); }
    // Whether a new client can come in, making room for one with the token if need be.
    bool makeRoom(bool authorized);
    // Takes a socket whose upgrade request has been read and checked, with
    // what the client sent after it.
    void accept(QTcpSocket* socket, const QByteArray& unread, const QByteArray& key, bool authorized);
    void broadcast(const QByteArray& state);
    void closeAll();

private:
    struct Client {
        WebSocketConnection* connection;
        bool authorized; // opened with the token
    };

    void handleMessage(WebSocketConnection* connection, const QString& text);
    void answerLater(WebSocketConnection* connection, const QByteArray& json, qint64 delayMs);
    Client* find(WebSocketConnection* connection);

    RunControl& m_control;
    TokenBackoff& m_backoff;
    Options m_options;
    QString m_token;
    std::function<QByteArray()> m_stateSource;
    QList<Client> m_clients;
};

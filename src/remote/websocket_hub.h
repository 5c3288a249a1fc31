#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocketServer>

#include <functional>

class QTcpSocket;
class QTimer;
class QWebSocket;
class RunControl;

// The WebSocket clients: each gets the state at once and on every change,
// and may send the commands of the command table as JSON
// {"cmd": "start", "token": "..."} ({"cmd": "stage", "stage": 3},
// {"cmd": "adjust", "seconds": 60}, {"cmd": "message", "text": "..."}),
// answered with {"ok": true} or {"ok": false, "error": "..."}.
// A client that opened the socket with the token may leave it out of its commands.
class WebSocketHub : public QObject {
    Q_OBJECT
public:
    struct Options {
        int maxClients = 64;
        int handshakeMs = 10000;
        qsizetype maxMessage = 16 * 1024;
    };

    WebSocketHub(RunControl& control, Options options, QObject* parent = nullptr);
    ~WebSocketHub() override;

    void setToken(const QString& token) { m_token = token; }
    // The state object as it is now, for a client that just joined.
    void setStateSource(std::function<QByteArray()> source) { m_stateSource = std::move(source); }

    bool isFull() const { return clientCount() >= m_options.maxClients; }
    int clientCount() const; // connected clients and handshakes under way
    // Takes a socket whose upgrade request is still unread.
    void accept(QTcpSocket* socket);
    void broadcast(const QByteArray& state);
    void closeAll();

private:
    struct Handshake {
        QPointer<QTcpSocket> socket;
        QTimer* timeout;
    };
    struct Client {
        QWebSocket* socket;
        bool authorized; // opened with the token
    };

    void takeConnections();
    void handleMessage(QWebSocket* socket, const QString& text);
    void reply(QWebSocket* socket, const QByteArray& json);
    void send(QWebSocket* socket, const QString& text);
    void dropHandshake(QTcpSocket* socket);
    void prune();

    RunControl& m_control;
    Options m_options;
    QWebSocketServer m_server;
    QString m_token;
    std::function<QByteArray()> m_stateSource;
    QList<Handshake> m_handshakes;
    QList<Client> m_clients;
};

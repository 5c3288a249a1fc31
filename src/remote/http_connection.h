#pragma once

#include "http_reply.h"
#include "http_request.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QTcpSocket;

struct HttpRequest {
    HttpRequestHead head;
    QByteArray body;
};

// One client connection of the HTTP server: reads requests within the
// limits, answers each through the handler, and closes a connection that has
// not completed a request within the idle time. Deletes itself (and its
// socket) when the connection ends.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    // For "Upgrade: websocket": a reply refuses it; nullopt means the handler
    // took the socket with takeSocket().
    using UpgradeHandler = std::function<std::optional<HttpReply>(const HttpRequestHead&, HttpConnection&)>;

    HttpConnection(QTcpSocket* socket, const HttpLimits& limits, int idleMs, Handler handler, UpgradeHandler upgrade,
                   QObject* parent = nullptr);

    // Hands the socket, with the upgrade request still unread, to its new owner.
    QTcpSocket* takeSocket();
    void closeNow();

private:
    void readRequests();
    bool readOne(); // false: wait for more data or the connection is done
    void send(const HttpReply& reply, bool keepAlive);

    QTcpSocket* m_socket;
    HttpLimits m_limits;
    Handler m_handler;
    UpgradeHandler m_upgrade;
    QTimer m_idle;
    std::optional<HttpRequestHead> m_head; // set while the body is being read
    QByteArray m_body;
    bool m_closing = false;
};

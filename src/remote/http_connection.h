#pragma once

#include "http_reply.h"
#include "http_request.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QTcpSocket;

struct HttpRequest {
    HttpRequestHead head;
    QByteArray body;
    QHostAddress peer; // where the request came from
};

// How long a connection may take, and how much it may leave unread.
struct HttpTimeouts {
    int idleMs = 10000; // a connection must complete a request within this time of its start or last answer
    int headMs = 3000;  // once a request has begun, it must be complete within this time
};

// One client connection of the HTTP server: reads requests within the
// limits, answers each through the handler in order, and closes a
// connection that is idle or too slow to complete a request. Requests sent
// in a row are answered in a row; while the client leaves the answers
// unread, nothing more is read from it. Deletes itself (and its socket) when
// the connection ends.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    // For "Upgrade: websocket" (the request has no body): a reply refuses
    // it; nullopt means the handler took the socket with takeSocket().
    using UpgradeHandler = std::function<std::optional<HttpReply>(const HttpRequest&, HttpConnection&)>;

    HttpConnection(QTcpSocket* socket, const HttpLimits& limits, HttpTimeouts timeouts, Handler handler,
                   UpgradeHandler upgrade, QObject* parent = nullptr);

    // Hands the socket, past the upgrade request, to its new owner, with
    // what the client sent after that request.
    QTcpSocket* takeSocket(QByteArray* unread);
    void closeNow();

    QHostAddress peerAddress() const { return m_peer; }
    bool isOpen() const { return m_socket && !m_done; }
    // How long the connection has gone without completing a request.
    qint64 msWithoutRequest() const { return m_sinceRequest.elapsed(); }

private:
    void readRequests();
    bool readOne(); // false: wait for more data, for the client to read, or the connection is done
    void send(const HttpReply& reply, bool keepAlive);
    void write(const HttpReply& reply, bool keepAlive);
    void startHeadClock();

    QTcpSocket* m_socket;
    HttpLimits m_limits;
    HttpTimeouts m_timeouts;
    Handler m_handler;
    UpgradeHandler m_upgrade;
    QHostAddress m_peer;
    QTimer m_idle;
    QTimer m_head; // runs while a request is on its way
    QElapsedTimer m_sinceRequest;
    QByteArray m_in; // received; from m_inPos on not yet read as requests
    qsizetype m_inPos = 0;
    std::optional<HttpRequestHead> m_request; // set while the body is being read
    QByteArray m_body;
    bool m_closing = false;
    bool m_delaying = false; // an answer waits for its time
    bool m_done = false;     // closed or handed over; deleted soon
};

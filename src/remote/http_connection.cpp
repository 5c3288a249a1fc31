#include "http_connection.h"

#include <QTcpSocket>

#include <utility>

namespace {
// Answers waiting to be read past this stop the reading of further requests
// until the client has taken them down to the low mark.
constexpr qint64 kHighWater = 64 * 1024;
constexpr qint64 kLowWater = 16 * 1024;
} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpLimits& limits, HttpTimeouts timeouts, Handler handler,
                               UpgradeHandler upgrade, QObject* parent)
    : QObject(parent), m_socket(socket), m_limits(limits), m_timeouts(timeouts), m_handler(std::move(handler)),
      m_upgrade(std::move(upgrade)), m_peer(socket->peerAddress()) {
    m_socket->setParent(this);
    // Qt stops reading from the system once this much waits unread: the
    // limits of one request bound the memory of every connection.
    m_socket->setReadBufferSize(m_limits.maxHead + m_limits.maxBody + 4);
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_timeouts.idleMs);
    m_head.setSingleShot(true);
    m_head.setInterval(m_timeouts.headMs);
    m_sinceRequest.start();
    connect(&m_idle, &QTimer::timeout, this, &HttpConnection::closeNow);
    connect(&m_head, &QTimer::timeout, this, &HttpConnection::closeNow);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_socket && m_socket->bytesToWrite() <= kLowWater)
            readRequests();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_done = true;
        deleteLater();
    });
    m_idle.start();
    QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
}

QTcpSocket* HttpConnection::takeSocket(QByteArray* unread) {
    *unread = m_in.sliced(m_inPos);
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    m_done = true;
    m_idle.stop();
    m_head.stop();
    if (socket) {
        socket->disconnect(this);
        socket->setParent(nullptr);
    }
    deleteLater();
    return socket;
}

void HttpConnection::closeNow() {
    m_done = true;
    m_idle.stop();
    m_head.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    deleteLater();
}

void HttpConnection::startHeadClock() {
    if (!m_head.isActive())
        m_head.start();
}

void HttpConnection::readRequests() {
    while (m_socket && !m_closing && !m_delaying && m_socket->bytesToWrite() <= kHighWater) {
        // Whatever Qt holds (never more than its read buffer); taking it all
        // also tells Qt to read on from the system.
        if (m_in.size() - m_inPos <= m_limits.maxHead + m_limits.maxBody + 4) {
            m_in.remove(0, std::exchange(m_inPos, 0));
            m_in += m_socket->readAll();
        }
        if (!readOne())
            break;
    }
}

bool HttpConnection::readOne() {
    const QByteArrayView received = QByteArrayView(m_in).sliced(m_inPos);
    if (!received.isEmpty())
        startHeadClock(); // a request has begun: the rest must follow soon
    if (!m_request) {
        HeadParse parse = parseRequestHead(received.first(qMin(received.size(), m_limits.maxHead + 4)), m_limits);
        if (parse.status == HeadParse::Status::NeedMore)
            return false;
        if (parse.status == HeadParse::Status::Error) {
            send(HttpReply::error(parse.errorStatus, QString::fromLatin1(reasonPhrase(parse.errorStatus))), false);
            return false;
        }
        m_inPos += parse.headLength;
        if (parse.head.wantsWebSocket()) {
            m_head.stop();
            const HttpRequest request{std::move(parse.head), {}, m_peer};
            std::optional<HttpReply> refusal = m_upgrade(request, *this);
            if (refusal)
                send(*refusal, false);
            return false;
        }
        m_request = std::move(parse.head);
        m_body.clear();
    }
    const qsizetype wanted = qMin(m_request->contentLength - m_body.size(), m_in.size() - m_inPos);
    if (wanted > 0) {
        m_body += QByteArrayView(m_in).sliced(m_inPos, wanted);
        m_inPos += wanted;
    }
    if (m_body.size() < m_request->contentLength)
        return false;

    HttpRequest request{std::move(*m_request), std::move(m_body), m_peer};
    m_request.reset();
    m_body = QByteArray();
    m_head.stop();
    m_sinceRequest.restart();
    send(m_handler(request), request.head.keepAlive());
    return true;
}

void HttpConnection::send(const HttpReply& reply, bool keepAlive) {
    if (!m_socket)
        return;
    if (reply.delayMs <= 0) {
        write(reply, keepAlive);
        return;
    }
    m_delaying = true;
    m_idle.stop();
    QTimer::singleShot(reply.delayMs, this, [this, reply, keepAlive] {
        m_delaying = false;
        write(reply, keepAlive);
        readRequests();
    });
}

void HttpConnection::write(const HttpReply& reply, bool keepAlive) {
    if (!m_socket)
        return;
    const bool keep = keepAlive && !reply.close;
    m_socket->write(serializeReply(reply, keep));
    if (keep) {
        m_idle.start();
        return;
    }
    // The idle timer stays on: a client that never reads the answer is cut off all the same.
    m_closing = true;
    m_idle.start();
    m_socket->disconnectFromHost();
}

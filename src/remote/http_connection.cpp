#include "http_connection.h"

#include <QTcpSocket>

namespace {
// A client that sends requests without reading the answers is dropped
// rather than buffered for.
constexpr qint64 kMaxUnsentBytes = 256 * 1024;
} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpLimits& limits, int idleMs, Handler handler,
                               UpgradeHandler upgrade, QObject* parent)
    : QObject(parent), m_socket(socket), m_limits(limits), m_handler(std::move(handler)),
      m_upgrade(std::move(upgrade)) {
    m_socket->setParent(this);
    // Qt stops reading from the system once this much waits unread: the
    // limits of one request bound the memory of every connection.
    m_socket->setReadBufferSize(m_limits.maxHead + m_limits.maxBody + 4);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &HttpConnection::closeNow);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_idle.start();
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
}

QTcpSocket* HttpConnection::takeSocket() {
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    m_idle.stop();
    if (socket) {
        socket->disconnect(this);
        socket->setParent(nullptr);
        socket->setReadBufferSize(0);
    }
    deleteLater();
    return socket;
}

void HttpConnection::closeNow() {
    m_idle.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    deleteLater();
}

void HttpConnection::readRequests() {
    while (m_socket && !m_closing && readOne()) {
    }
}

bool HttpConnection::readOne() {
    if (!m_head) {
        const QByteArray received = m_socket->peek(m_limits.maxHead + 4);
        HeadParse parse = parseRequestHead(received, m_limits);
        if (parse.status == HeadParse::Status::NeedMore)
            return false;
        if (parse.status == HeadParse::Status::Error) {
            send(HttpReply::error(parse.errorStatus, QString::fromLatin1(reasonPhrase(parse.errorStatus))), false);
            return false;
        }
        if (parse.head.wantsWebSocket()) {
            std::optional<HttpReply> refusal = m_upgrade(parse.head, *this);
            if (refusal)
                send(*refusal, false);
            return false;
        }
        m_socket->skip(parse.headLength);
        m_head = std::move(parse.head);
        m_body.clear();
    }
    const qint64 wanted = m_head->contentLength - m_body.size();
    if (wanted > 0)
        m_body += m_socket->read(wanted);
    if (m_body.size() < m_head->contentLength)
        return false;

    HttpRequest request{std::move(*m_head), std::move(m_body)};
    m_head.reset();
    m_body = QByteArray();
    send(m_handler(request), request.head.keepAlive());
    return true;
}

void HttpConnection::send(const HttpReply& reply, bool keepAlive) {
    if (!m_socket)
        return;
    const bool keep = keepAlive && !reply.close;
    m_socket->write(serializeReply(reply, keep));
    if (m_socket->bytesToWrite() > kMaxUnsentBytes) {
        closeNow();
        return;
    }
    if (keep) {
        m_idle.start();
        return;
    }
    // The idle timer stays on: a client that never reads the answer is cut off all the same.
    m_closing = true;
    m_socket->disconnectFromHost();
}

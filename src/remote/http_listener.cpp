#include "http_listener.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

HttpListener::HttpListener(Options options, HttpConnection::Handler handler, HttpConnection::UpgradeHandler upgrade,
                           QObject* parent)
    : QObject(parent), m_options(options), m_handler(std::move(handler)), m_upgrade(std::move(upgrade)) {
    connect(&m_server, &QTcpServer::newConnection, this, &HttpListener::acceptConnections);
}

bool HttpListener::listen(const QHostAddress& address, quint16 port, QString* whyNot) {
    close();
    if (m_server.listen(address, port))
        return true;
    if (whyNot)
        *whyNot = describeSocketError(m_server.serverError(), m_server.errorString());
    return false;
}

void HttpListener::close() {
    m_server.close();
    for (HttpConnection* connection : findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly))
        connection->closeNow();
}

QList<HttpConnection*> HttpListener::connections() const {
    QList<HttpConnection*> all;
    // A connection that has closed is on its way out and holds no place.
    for (HttpConnection* connection : findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly))
        if (connection->isOpen())
            all << connection;
    return all;
}

int HttpListener::connectionCount() const {
    return int(connections().size());
}

bool HttpListener::evictStalest(const QList<HttpConnection*>& among) {
    HttpConnection* stalest = nullptr;
    for (HttpConnection* c : among)
        if (!stalest || c->msWithoutRequest() > stalest->msWithoutRequest())
            stalest = c;
    if (!stalest || stalest->msWithoutRequest() < m_options.staleMs)
        return false;
    stalest->closeNow();
    return true;
}

void HttpListener::refuse(QTcpSocket* socket) {
    socket->write(serializeReply(HttpReply::error(503, QStringLiteral("too many connections")), false));
    socket->disconnectFromHost();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A flood of refused connections must not linger: a second to take the answer.
    QTimer::singleShot(qMin(m_options.timeouts.idleMs, 1000), socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

void HttpListener::acceptConnections() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Every client on this computer shares one address: for them the
        // share would only be a smaller limit.
        QList<HttpConnection*> fromPeer;
        if (!socket->peerAddress().isLoopback())
            for (HttpConnection* c : connections())
                if (c->peerAddress() == socket->peerAddress())
                    fromPeer << c;
        const bool room = (fromPeer.size() < m_options.maxPerAddress || evictStalest(fromPeer)) &&
                          (connectionCount() < m_options.maxConnections || evictStalest(connections()));
        if (!room) {
            refuse(socket);
            continue;
        }
        new HttpConnection(socket, m_options.limits, m_options.timeouts, m_handler, m_upgrade, this);
    }
}

QString describeSocketError(QAbstractSocket::SocketError error, const QString& systemText) {
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return QCoreApplication::translate("Remote", "端口已被其他程序占用");
    case QAbstractSocket::SocketAccessError:
        return QCoreApplication::translate("Remote", "没有权限打开这个端口（1024 以下的端口需要管理员权限）");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QCoreApplication::translate("Remote", "本机没有这个地址");
    default:
        return systemText;
    }
}

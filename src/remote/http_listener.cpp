#include "http_listener.h"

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

int HttpListener::connectionCount() const {
    return int(findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly).size());
}

void HttpListener::acceptConnections() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (connectionCount() >= m_options.maxConnections) {
            socket->write(serializeReply(HttpReply::error(503, QStringLiteral("too many connections")), false));
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(m_options.idleMs, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            continue;
        }
        new HttpConnection(socket, m_options.limits, m_options.idleMs, m_handler, m_upgrade, this);
    }
}

QString describeSocketError(QAbstractSocket::SocketError error, const QString& systemText) {
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("端口已被其他程序占用");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("没有权限打开这个端口（1024 以下的端口需要管理员权限）");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("本机没有这个地址");
    default:
        return systemText;
    }
}

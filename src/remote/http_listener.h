#pragma once

#include "http_connection.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

// The listening side of the HTTP server: accepts connections up to a limit,
// and up to a share of it from any one address of another computer, and gives each an
// HttpConnection. When a limit is reached, a newcomer takes the place of the
// connection that has gone longest without completing a request, if that is
// longer than staleMs: slow or silent clients cannot keep others out.
class HttpListener : public QObject {
    Q_OBJECT
public:
    struct Options {
        HttpLimits limits;
        HttpTimeouts timeouts;
        int maxConnections = 128;
        int maxPerAddress = 16;
        int staleMs = 1000;
    };

    HttpListener(Options options, HttpConnection::Handler handler, HttpConnection::UpgradeHandler upgrade,
                 QObject* parent = nullptr);

    // False with the reason in words for the user when the port cannot be opened.
    bool listen(const QHostAddress& address, quint16 port, QString* whyNot);
    void close(); // stops listening and ends every connection
    quint16 port() const { return m_server.serverPort(); }
    bool isListening() const { return m_server.isListening(); }
    int connectionCount() const;

private:
    void acceptConnections();
    QList<HttpConnection*> connections() const;
    // Closes the stalest connection among those given; false when none is stale.
    bool evictStalest(const QList<HttpConnection*>& among);
    void refuse(QTcpSocket* socket);

    Options m_options;
    HttpConnection::Handler m_handler;
    HttpConnection::UpgradeHandler m_upgrade;
    QTcpServer m_server;
};

// Why a port could not be opened, in the words of the program.
QString describeSocketError(QAbstractSocket::SocketError error, const QString& systemText);

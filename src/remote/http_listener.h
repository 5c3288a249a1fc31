#pragma once

#include "http_connection.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

// The listening side of the HTTP server: accepts connections up to a limit
// and gives each an HttpConnection.
class HttpListener : public QObject {
    Q_OBJECT
public:
    struct Options {
        HttpLimits limits;
        int idleMs = 10000;
        int maxConnections = 128;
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

    Options m_options;
    HttpConnection::Handler m_handler;
    HttpConnection::UpgradeHandler m_upgrade;
    QTcpServer m_server;
};

// Why a port could not be opened, in the words of the program.
QString describeSocketError(QAbstractSocket::SocketError error, const QString& systemText);

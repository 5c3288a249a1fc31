/*
 * Runs the real RemoteServer on a loopback port over a FakeRunControl that records the commands it
 * receives. Tests get helpers: send and post go through QNetworkAccessManager, while rawConnection
 * and the read helpers work on a socket directly. startServer must run before any helper, since
 * each takes its port from server, and calling it again replaces the server. Each request waits up
 * to five seconds in the event loop. One that times out comes back with status 0 and an empty
 * body.
 */
#pragma once

#include "fake_run_control.h"
#include "remote_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The same token that settings() puts in the server's settings.
inline const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");

struct HttpResult {
    int status = 0;
    QByteArray body;
    // If the body is not a JSON object, this returns an empty object.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// The real server on a free loopback port over a fake run.
class RemoteFixture : public ::testing::Test {
protected:
    FakeRunControl run;
    RemoteServer::Limits limits;
    std::unique_ptr<RemoteServer> server;
    QNetworkAccessManager nam;

    static RemoteSettings settings() {
        RemoteSettings s;
        s.enabled = true;
        // The system picks the port, and httpPort() reports it.
        s.port = 0; // any free port
        s.token = kToken;
        return s;
    }

    void startServer(const RemoteSettings& s = settings()) {
        server = std::make_unique<RemoteServer>(run, limits);
        const QStringList problems = server->start(s);
        ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        ASSERT_NE(server->httpPort(), 0);
        nam.setProxy(QNetworkProxy::NoProxy);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server->httpPort()); }

    HttpResult send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                    const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
        QNetworkRequest request(QUrl(base() + path));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        // Only a non-empty body is labelled as JSON.
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, method, body));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            return {};
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }
    HttpResult post(const QString& path, const QByteArray& body = {}) {
        return send("POST", path, body, {{"Authorization", "Bearer " + kToken.toLatin1()}});
    }

    // A raw connection for what a well-behaved client would never send.
    std::unique_ptr<QTcpSocket> rawConnection() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->setProxy(QNetworkProxy::NoProxy);
        socket->connectToHost(QHostAddress::LocalHost, server->httpPort());
        EXPECT_TRUE(socket->waitForConnected(3000));
        return socket;
    }
    // Everything the server sends until it closes the connection or the time is up.
    static QByteArray readUntilClosed(QTcpSocket& socket, int ms = 3000) {
        QByteArray all;
        (void)QTest::qWaitFor(
            [&] {
                all += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            ms);
        // The final readAll picks up bytes that arrived together with the close.
        return all + socket.readAll();
    }
    static QByteArray readResponse(QTcpSocket& socket, int ms = 3000) {
        QByteArray all;
        (void)QTest::qWaitFor(
            [&] {
                all += socket.readAll();
                // Stops at the end of the headers, so the body may be partial.
                return all.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
            },
            ms);
        return all;
    }
    static int statusOf(const QByteArray& response) {
        const QList<QByteArray> parts = response.left(response.indexOf("\r\n")).split(' ');
        // The status is the second space-separated field of the first line: "HTTP/1.1 404 Not
        // Found" gives 404. A line with fewer than two fields gives 0.
        return parts.size() >= 2 ? parts[1].toInt() : 0;
    }

    // The server still answers a plain request.
    bool stillAnswers() { return send("GET", "/api/state").status == 200; }
};

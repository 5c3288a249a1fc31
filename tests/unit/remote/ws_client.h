#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTest>
#include <QWebSocket>

// A QWebSocket client that keeps every message it receives.
struct WsClient {
    QWebSocket socket;
    QList<QJsonObject> received;

    explicit WsClient(const QString& url) {
        socket.setProxy(QNetworkProxy::NoProxy);
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { received << QJsonDocument::fromJson(text.toUtf8()).object(); });
        socket.open(QUrl(url));
    }
    bool waitConnected() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    bool waitClosed() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    }
    bool waitMessages(qsizetype count) {
        return QTest::qWaitFor([&] { return received.size() >= count; }, 5000);
    }
    // Sends a command and returns its answer.
    QJsonObject command(const QJsonObject& message) {
        const qsizetype before = received.size();
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        if (!waitMessages(before + 1))
            return {};
        for (qsizetype i = before; i < received.size(); ++i)
            if (received[i].contains("ok"))
                return received[i];
        return {};
    }
};

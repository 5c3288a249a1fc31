#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One HTTP response before it is put on the wire.
struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool close = false; // close the connection once sent
    qint64 delayMs = 0; // sent only after this wait, nothing more read from the client meanwhile

    void addHeader(const QByteArray& name, const QByteArray& value) { headers.append(qMakePair(name, value)); }

    static HttpReply json(int status, const QByteArray& body);
    static HttpReply error(int status, const QString& text); // {"error": text}
};

QByteArray reasonPhrase(int status);
QByteArray serializeReply(const HttpReply& reply, bool keepAlive);

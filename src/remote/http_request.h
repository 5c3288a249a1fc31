#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

// Sizes past which a request is refused instead of buffered.
struct HttpLimits {
    qsizetype maxHead = 8 * 1024;  // request line and headers
    qsizetype maxBody = 16 * 1024; // larger bodies get 413 before any of them is read
    int maxHeaders = 64;
};

// The request line and headers of one HTTP/1.x request.
struct HttpRequestHead {
    QByteArray method;
    QByteArray path;  // the target before "?"
    QByteArray query; // after "?", without it
    int minorVersion = 1;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    qsizetype contentLength = 0;

    QByteArray header(QByteArrayView lowerCaseName) const;
    bool keepAlive() const;
    bool wantsWebSocket() const; // "Upgrade: websocket" with "Connection: upgrade"
};

// Parses a head from the start of what a connection has received so far,
// defensively: bounded sizes, strict grammar, no allocation beyond the limits.
struct HeadParse {
    enum class Status { NeedMore, Complete, Error } status = Status::NeedMore;
    HttpRequestHead head;
    qsizetype headLength = 0; // bytes up to and including the blank line
    int errorStatus = 0;      // 400, 411, 413, 431 or 505 with Status::Error
};

HeadParse parseRequestHead(QByteArrayView received, const HttpLimits& limits);

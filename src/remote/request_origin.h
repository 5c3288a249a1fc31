#pragma once

#include "http_request.h"

#include <QStringList>

// Who a request says it is for and where it comes from, checked against DNS
// rebinding and against other web pages: the Host must name this program
// (an address literal, "localhost" or a name of this computer), and a
// browser's Origin, when sent, must be the very host and port the page was
// loaded from.
class RequestOrigin {
public:
    // Names that reach this computer besides address literals and "localhost".
    explicit RequestOrigin(const QStringList& hostNames = localHostNames());

    // 0 when the Host header is acceptable; 400 when it is missing, repeated
    // or malformed; 421 when it names another host.
    int checkHost(const HttpRequestHead& head) const;
    // Whether the Origin header is absent or the server's own origin (same
    // host and port as the Host header, over http).
    bool originAllowed(const HttpRequestHead& head) const;

    // This computer's host name, with and without its domain and ".local".
    static QStringList localHostNames();

private:
    QStringList m_hostNames; // lower case
};

// "host" or "host:port" of a Host header split into lower-case host (IPv6
// without brackets) and port (-1 without one); false when malformed.
bool splitHostPort(QByteArrayView text, QString* host, int* port);

#include "request_origin.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QUrl>

namespace {
bool isHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool parsePort(QByteArrayView text, int* port) {
    if (text.isEmpty() || text.size() > 5)
        return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n > 65535)
        return false;
    *port = n;
    return true;
}
} // namespace

bool splitHostPort(QByteArrayView text, QString* host, int* port) {
    *port = -1;
    QByteArrayView name = text;
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 0)
            return false;
        name = text.sliced(1, close - 1);
        const QByteArrayView rest = text.sliced(close + 1);
        if (!rest.isEmpty() && (!rest.startsWith(':') || !parsePort(rest.sliced(1), port)))
            return false;
        if (QHostAddress(QString::fromLatin1(name)).protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    } else {
        const qsizetype colon = text.indexOf(':');
        if (colon >= 0) {
            name = text.first(colon);
            if (!parsePort(text.sliced(colon + 1), port))
                return false;
        }
        if (name.isEmpty() || name.size() > 253)
            return false;
        for (char c : name)
            if (!isHostNameChar(c))
                return false;
    }
    *host = QString::fromLatin1(name).toLower();
    return true;
}

RequestOrigin::RequestOrigin(const QStringList& hostNames) {
    for (const QString& name : hostNames)
        if (!name.isEmpty())
            m_hostNames << name.toLower();
}

QStringList RequestOrigin::localHostNames() {
    const QString name = QHostInfo::localHostName().toLower();
    if (name.isEmpty())
        return {};
    QStringList names{name, name + QStringLiteral(".local")};
    const QString domain = QHostInfo::localDomainName().toLower();
    if (!domain.isEmpty())
        names << name + u'.' + domain;
    return names;
}

int RequestOrigin::checkHost(const HttpRequestHead& head) const {
    QByteArray value;
    int count = 0;
    for (const auto& [name, v] : head.headers) {
        if (name == "host") {
            value = v;
            ++count;
        }
    }
    QString host;
    int port = -1;
    if (count != 1 || !splitHostPort(value, &host, &port))
        return 400;
    // A name with a trailing dot is the same name.
    if (host.endsWith(u'.'))
        host.chop(1);
    // Address literals cannot be rebound by a DNS answer.
    if (!QHostAddress(host).isNull() || host == u"localhost" || host.endsWith(u".localhost") ||
        m_hostNames.contains(host))
        return 0;
    return 421;
}

bool RequestOrigin::originAllowed(const HttpRequestHead& head) const {
    const QByteArray origin = head.header("origin");
    if (origin.isEmpty())
        return true;
    QString hostHost;
    int hostPort = -1;
    if (!splitHostPort(head.header("host"), &hostHost, &hostPort))
        return false;
    const QUrl url(QString::fromLatin1(origin), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"http" || !url.path().isEmpty() || url.hasQuery())
        return false;
    // QUrl gives an IPv6 host without brackets, as splitHostPort does.
    return url.host().toLower() == hostHost && url.port(80) == (hostPort < 0 ? 80 : hostPort);
}

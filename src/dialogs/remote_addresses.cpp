/*
 * Works out the hosts under which the remote server can be opened and formats the viewer and
 * control URLs for them. RemoteHosts keeps a specific bind address as it is and expands a wildcard
 * bind into the machine's addresses, which MachineAddresses gathers from interfaces that are up.
 * ReachFor sorts those hosts into ones a phone can open and loopback ones, and picks the
 * PhoneAccess reason that the page shows.
 */
#include "remote_addresses.h"

#include <QNetworkInterface>
#include <QUrl>

// Only "localhost" in any case, or text that parses as a loopback address, counts; any other host
// name is taken as not loopback.
bool IsLoopbackBind(const QString& bind) {
    if (bind.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(bind);
    return !address.isNull() && address.isLoopback();
}

QStringList RemoteHosts(const QString& bind, const QList<QHostAddress>& machine) {
    const QHostAddress bound(bind);
    const bool allV4 = bound == QHostAddress(QHostAddress::AnyIPv4);
    const bool allV6 = bound == QHostAddress(QHostAddress::AnyIPv6);
    if (!allV4 && !allV6)
        return {IsLoopbackBind(bind) && bound.isNull() ? QStringLiteral("127.0.0.1") : bind};
    QStringList hosts;
    QStringList loopback;
    for (const QHostAddress& a : machine) {
        const bool v4 = a.protocol() == QAbstractSocket::IPv4Protocol;
        // Link-local IPv6 addresses need a zone a phone's browser cannot be given.
        if (!v4 && (!allV6 || a.isLinkLocal()))
            continue;
        // IPv4 text is rebuilt from the 32-bit value, so it comes out in plain dotted form.
        const QString text = v4 ? QHostAddress(a.toIPv4Address()).toString() : a.toString();
        (a.isLoopback() ? loopback : hosts).append(text);
    }
    hosts.removeDuplicates();
    loopback.removeDuplicates();
    // Loopback hosts come last, after the network ones.
    return hosts + loopback;
}

QList<QHostAddress> MachineAddresses() {
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!i.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : i.addressEntries())
            addresses.append(entry.ip());
    }
    return addresses;
}

namespace {
QString base(const QString& host, int port) {
    const bool v6 = host.contains(QLatin1Char(':'));
    return QStringLiteral("http://%1:%2/").arg(v6 ? QLatin1Char('[') + host + QLatin1Char(']') : host).arg(port);
}
} // namespace

QString ViewerUrl(const QString& host, int port) {
    return base(host, port);
}

QString ControlUrl(const QString& host, int port, const QString& token) {
    QString url = base(host, port) + QStringLiteral("control");
    if (!token.isEmpty())
        url += QStringLiteral("#token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    return url;
}

RemoteReach ReachFor(bool enabled, const QString& bind, const QList<QHostAddress>& machine) {
    RemoteReach reach;
    if (!enabled)
        return reach;
    for (const QString& host : RemoteHosts(bind, machine))
        (IsLoopbackBind(host) ? reach.localHosts : reach.phoneHosts).append(host);
    if (!reach.phoneHosts.isEmpty())
        reach.access = PhoneAccess::Reachable;
    else
        reach.access = IsLoopbackBind(bind) ? PhoneAccess::ThisMachineOnly : PhoneAccess::NoNetwork;
    return reach;
}

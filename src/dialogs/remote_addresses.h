#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

// The hosts under which the pages can be reached when the server listens on
// bind: the bound address itself, or every address of the machine (given as
// machine, loopback last) when it listens on all of them.
QStringList RemoteHosts(const QString& bind, const QList<QHostAddress>& machine);

// The addresses of the machine's interfaces that are up.
QList<QHostAddress> MachineAddresses();

// "http://host:port/" and "http://host:port/control" (an IPv6 host in brackets).
QString ViewerUrl(const QString& host, int port);
QString ControlUrl(const QString& host, int port);

// Whether bind means this machine only.
bool IsLoopbackBind(const QString& bind);

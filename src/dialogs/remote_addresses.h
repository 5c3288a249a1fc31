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

// Why a phone gets no address to open, or that it gets some.
enum class PhoneAccess { Reachable, RemoteOff, ThisMachineOnly, NoNetwork };

// The hosts of RemoteHosts split into those a phone on the network can open
// and those only this machine's browser can (loopback).
struct RemoteReach {
    PhoneAccess access = PhoneAccess::RemoteOff;
    QStringList phoneHosts;
    QStringList localHosts;
};
RemoteReach ReachFor(bool enabled, const QString& bind, const QList<QHostAddress>& machine);

// "http://host:port/" and "http://host:port/control" (an IPv6 host in brackets).
// A token given goes after "#token=": the page takes it from there, and a
// fragment never leaves the phone in a request.
QString ViewerUrl(const QString& host, int port);
QString ControlUrl(const QString& host, int port, const QString& token = QString());

// Whether bind means this machine only.
bool IsLoopbackBind(const QString& bind);

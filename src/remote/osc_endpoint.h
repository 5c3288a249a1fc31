#pragma once

#include "run_status.h"

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

class RunControl;
class RundownControl;
struct RundownStatus;

// OSC over UDP: /horavox/start, /stop, /pause, /continue, /reset,
// /horavox/stage i, /adjust i, /message s run the commands of the command
// table; on every change /horavox/display s, /state s, /phase s,
// /overtime i and /locked i (1 while every command is refused) go to the
// feedback address. liblo reads and writes the OSC
// packets; the socket is Qt's, so it is bound to the chosen address and
// served by the event loop without a thread. OSC carries no token: anyone
// who can reach the port can control the run.
class OscEndpoint : public QObject {
    Q_OBJECT
public:
    explicit OscEndpoint(RunControl& control, QObject* parent = nullptr);

    bool open(const QHostAddress& address, quint16 port, QString* whyNot);
    void close();
    bool isOpen() const { return m_socket.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return m_socket.localPort(); }

    void setFeedback(const QHostAddress& address, quint16 port);
    void sendFeedback(const RunStatus& status);
    // The rundown (osc_rundown.cpp): /horavox/next, /previous and /load i; feedback /horavox/title s, /next s, /offset i.
    void setRundown(RundownControl* rundown) { m_rundown = rundown; }
    void sendRundownFeedback(const RundownStatus& status);

private:
    void readDatagrams();
    void handlePacket(QByteArray packet);
    bool handleRundownCommand(QByteArrayView name, void* message); // true: a rundown command (a lo_message)

    RunControl& m_control;
    RundownControl* m_rundown = nullptr;
    QUdpSocket m_socket;
    QHostAddress m_feedbackAddress;
    quint16 m_feedbackPort = 0;
};

// "host:port" with an IP address or "localhost" ("[::1]:9000" for IPv6);
// false for anything else.
bool parseOscFeedback(const QString& text, QHostAddress* address, quint16* port);

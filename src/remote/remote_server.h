#pragma once

#include "http_api.h"
#include "http_listener.h"
#include "osc_endpoint.h"
#include "rundown_control.h"
#include "remote_settings.h"
#include "run_status.h"
#include "token_backoff.h"
#include "websocket_hub.h"

#include <QObject>
#include <QStringList>

#include <optional>

class RunControl;

// Remote viewing and control: the HTTP API and pages, the WebSocket at /ws
// and OSC, all over one RunControl. Nothing listens until start() is given
// settings that are enabled.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        HttpLimits http;
        int idleMs = 10000; // a connection must complete a request within this time
        int headMs = 3000;  // and, once it has begun one, within this time
        int maxHttpConnections = 128;
        int maxHttpPerAddress = 16;
        int staleMs = 1000; // a connection this long without a request may make room for a newcomer
        int maxWebSocketClients = 64;
        qint64 maxWebSocketPending = 256 * 1024; // unsent bytes past which a WebSocket client is dropped
        TokenBackoff::Policy backoff;
        TokenBackoff::Clock clock; // the back-off's clock; the steady clock when empty
    };

    explicit RemoteServer(RunControl& control, QObject* parent = nullptr) : RemoteServer(control, Limits{}, parent) {}
    RemoteServer(RunControl& control, const Limits& limits, QObject* parent = nullptr);
    ~RemoteServer() override;

    // Stops what runs, then opens what the settings ask for. Returns texts
    // for the user: a token too weak to guard control (then nothing is
    // opened), each port that could not be opened (which port and why; the
    // rest runs all the same), and a warning when it listens beyond this
    // computer.
    QStringList start(const RemoteSettings& settings);
    void stop();
    // Where GET /api/log reads the run log from (503 without one).
    void setLogSource(LogSource source) { m_api.setLogSource(std::move(source)); }
    // The event's rundown: its routes, its part of the state and its OSC commands and feedback.
    void setRundown(RundownControl* rundown);

    quint16 httpPort() const { return m_http.port(); }
    quint16 oscPort() const { return m_osc.port(); }
    bool isListening() const { return m_http.isListening() || m_osc.isOpen(); }

private:
    void scheduleUpdate();
    void sendUpdate();

    RunControl& m_control;
    TokenBackoff m_backoff;
    HttpApi m_api;
    WebSocketHub m_hub;
    HttpListener m_http;
    OscEndpoint m_osc;
    bool m_updateScheduled = false;
    std::optional<RunStatus> m_lastSent;
    RundownControl* m_rundown = nullptr;
    std::optional<RundownStatus> m_lastRundown;
};

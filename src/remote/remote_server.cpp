#include "remote_server.h"

#include "remote_exposure.h"
#include "remote_token.h"
#include "run_control.h"
#include "status_json.h"

#include <QCoreApplication>
#include <QTimer>

RemoteServer::RemoteServer(RunControl& control, const Limits& limits, QObject* parent)
    : QObject(parent), m_control(control), m_backoff(limits.backoff, limits.clock), m_api(control, m_backoff),
      m_hub(control, m_backoff,
            WebSocketHub::Options{limits.maxWebSocketClients,
                                  WebSocketConnection::Limits{limits.http.maxBody, limits.maxWebSocketPending}}),
      m_http(
          HttpListener::Options{limits.http, HttpTimeouts{limits.idleMs, limits.headMs}, limits.maxHttpConnections,
                                limits.maxHttpPerAddress, limits.staleMs},
          [this](const HttpRequest& request) { return m_api.handle(request); },
          [this](const HttpRequest& request, HttpConnection& connection) -> std::optional<HttpReply> {
              const UpgradeCheck check = m_api.checkUpgrade(request);
              if (check.refusal)
                  return check.refusal;
              if (!m_hub.makeRoom(check.authorized))
                  return HttpReply::error(503, QStringLiteral("too many WebSocket clients"));
              QByteArray unread;
              QTcpSocket* socket = connection.takeSocket(&unread);
              m_hub.accept(socket, unread, check.key, check.authorized);
              return std::nullopt;
          }),
      m_osc(control) {
    m_hub.setStateSource([this] { return m_api.stateJson(); });
    connect(&m_control, &RunControl::changed, this, &RemoteServer::scheduleUpdate);
}

RemoteServer::~RemoteServer() {
    stop();
}

QStringList RemoteServer::start(const RemoteSettings& settings) {
    stop();
    if (!settings.enabled)
        return {};
    if (const QString problem = tokenProblem(settings.token); !problem.isEmpty())
        return {problem};
    m_backoff.clear();
    m_api.setAccess(settings.token, settings.viewerNeedsToken);
    m_hub.setToken(settings.token);

    QStringList problems;
    const QHostAddress address(settings.bind);
    if (address.isNull())
        return {QCoreApplication::translate("Remote", "远程控制的监听地址“%1”无效，未打开任何端口").arg(settings.bind)};

    QString why;
    if (!m_http.listen(address, quint16(settings.port), &why))
        problems << QCoreApplication::translate("Remote", "远程控制无法打开 HTTP 端口 %1（%2）：%3")
                        .arg(settings.port)
                        .arg(settings.bind, why);

    if (settings.oscPort > 0) {
        if (!m_osc.open(address, quint16(settings.oscPort), &why))
            problems << QCoreApplication::translate("Remote", "远程控制无法打开 OSC 端口 %1（%2）：%3")
                            .arg(settings.oscPort)
                            .arg(settings.bind, why);
        QHostAddress feedback;
        quint16 feedbackPort = 0;
        if (parseOscFeedback(settings.oscFeedback, &feedback, &feedbackPort))
            m_osc.setFeedback(feedback, feedbackPort);
        else if (!settings.oscFeedback.trimmed().isEmpty())
            problems << QCoreApplication::translate("Remote", "OSC 回传地址“%1”无效（应为 IP 地址:端口）")
                            .arg(settings.oscFeedback);
    }
    m_lastSent.reset();
    sendUpdate(); // the first feedback packet tells an OSC desk where the run stands
    if (const QString warning = exposureWarning(settings); !warning.isEmpty() && isListening())
        problems << warning;
    return problems;
}

void RemoteServer::setRundown(RundownControl* rundown) {
    m_rundown = rundown;
    m_api.setRundown(rundown);
    m_osc.setRundown(rundown);
    if (rundown)
        connect(rundown, &RundownControl::changed, this, &RemoteServer::scheduleUpdate);
}

void RemoteServer::stop() {
    m_http.close();
    m_hub.closeAll();
    m_osc.close();
    m_osc.setFeedback({}, 0);
}

// Several changes in one go (a tick that changes the read-out and the phase)
// go out as one update.
void RemoteServer::scheduleUpdate() {
    // Closed, nobody hears it: no pass of the event loop for it on every tick. start() sends the state anew.
    if (m_updateScheduled || !isListening())
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, &RemoteServer::sendUpdate);
}

void RemoteServer::sendUpdate() {
    m_updateScheduled = false;
    if (!isListening())
        return;
    const RunStatus status = m_control.status();
    const std::optional<RundownStatus> rundown = m_rundown ? m_rundown->status() : std::nullopt;
    if (m_lastSent && *m_lastSent == status && m_lastRundown == rundown)
        return;
    m_lastSent = status;
    m_lastRundown = rundown;
    if (m_hub.clientCount() > 0)
        m_hub.broadcast(m_api.stateJson());
    m_osc.sendFeedback(status);
    if (rundown)
        m_osc.sendRundownFeedback(*rundown);
}

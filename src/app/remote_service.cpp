#include "remote_service.h"

#include "settings.h"
#include "timer_window.h"
#include "window_commands.h"

#include <QTimer>

namespace {
constexpr int kHintMsecs = 8000;
}

RemoteService::RemoteService(Settings& settings, TimerEngine& engine, TimerWindow& window)
    : QObject(&window), m_settings(settings), m_window(window),
      m_control(engine, [&window] { return window.commands().settingsDialogOpen(); }), m_server(m_control) {}

void RemoteService::applySettings() {
    QStringList problems;
    // Without a stored token nobody could know it: control stays closed.
    if (!m_settings.ensureRemoteToken())
        problems << tr("远程控制的口令无法写入 js.ini，遥控命令暂不可用");
    const RemoteSettings settings = m_settings.remote();
    if (m_applied && *m_applied == settings && problems.isEmpty())
        return;
    m_applied = settings;
    problems << m_server.start(settings);
    if (problems.isEmpty())
        return;
    // At start the window is not on screen yet: the hint waits for the event loop.
    QTimer::singleShot(0, this, [this, text = problems.join(QLatin1Char('\n'))] {
        m_window.showHint(text, kHintMsecs);
    });
}

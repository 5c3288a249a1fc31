/*
 * Owns the timer window's commands as QActions: it creates them, binds each trigger to the engine
 * or the window through guarded handlers, and keeps their enabled states and captions in step with
 * the engine. The constructor must run first: it builds the actions, the hotkey service and
 * manager, then wires and captions them. Afterwards the engine's runStateChanged drives
 * showAvailable and stagesChanged drives showStages. Global hotkeys are registered after a short
 * delay, and the operator's console, when it sits on another screen, receives dialogs, hints and
 * menus instead of the stage window.
 */
#include "window_commands.h"

#include "guarded.h"
#include "hotkey_manager.h"
#include "hotkey_service.h"
#include "settings.h"
#include "timer_engine.h"
#include "timer_window.h"

#include <QAction>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

WindowCommands::WindowCommands(TimerWindow& window, const TimerWindowParts& parts)
    : QObject(&window), m_window(window), m_settings(parts.settings), m_engine(parts.engine) {
    // Start, stop, pause and the others begin without captions; retranslate and showAvailable fill
    // them in at the end of the constructor.
    m_start = makeAction("N_start", QString());
    m_stop = makeAction("N_stop", QString());
    m_pause = makeAction("N_pause", QString());
    m_addMinute = makeAction("N_addMinute", QString());
    m_subtractMinute = makeAction("N_subMinute", QString());
    m_adjustMode = makeAction("N_adjust", QString());
    m_adjustMode->setCheckable(true);
    m_smartAdjust = makeAction("N_smart", QString());
    m_buttonBar = makeAction("N_button", QString());
    m_buttonBar->setCheckable(true);
    m_buttonBar->setChecked(true);
    m_mute = makeAction("N_mute", QString());
    m_mute->setCheckable(true);
    // Checked until TimerWindow::showInitialState applies the stored mute setting.
    m_mute->setChecked(true);
    m_mute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    m_stageChoice = makeAction("N_group", QString());
    // Each stage action starts with a caption such as "3   Ctrl+3"; showStages later replaces it
    // with the stage's own name.
    static const char* const stageNames[8] = {"N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81"};
    for (int g = 1; g <= 8; ++g)
        m_stages[g - 1] = makeAction(stageNames[g - 1], QStringLiteral("%1   Ctrl+%1").arg(g));
    m_configure = makeAction("N_set", QString());
    m_configure->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_record = makeAction("N_record", QString());
    m_console = makeAction("N_console", QString());
    m_console->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    m_minimize = makeAction("N_mini", QString());
    m_about = makeAction("N_about", QString());
    m_help = makeAction("N_Help", QString());
    m_quit = makeAction("N_quit", QString());

    // The manager takes the service by reference, so the service has to exist first.
    m_hotkeyCommands = std::make_unique<HotkeyService>(*this, window);
    m_hotkeys = std::make_unique<HotkeyManager>(m_settings, parts.hotkeyGrabber, *m_hotkeyCommands);
    m_hotkeyDelay = new QTimer(this);
    // 1500 ms, single shot: scheduleHotkeys starts it, and registerHotkeys stops it, so a direct
    // call cancels any pending delayed one.
    m_hotkeyDelay->setInterval(1500);
    m_hotkeyDelay->setSingleShot(true);
    connect(m_hotkeyDelay, &QTimer::timeout, this, [this] { guarded(&m_window, [&] { registerHotkeys(); }); });

    wireActions();
    retranslate();
}

void WindowCommands::retranslate() {
    // Start and pause are left out here because their captions depend on the run state;
    // showAvailable sets them.
    const std::pair<QAction*, QString> captions[] = {
        {m_stop, tr("停止")},           {m_addMinute, tr("加一分钟")}, {m_subtractMinute, tr("减一分钟")},
        {m_adjustMode, tr("调整")},     {m_smartAdjust, tr("智能调整")}, {m_buttonBar, tr("按钮")},
        {m_mute, tr("静音")},           {m_stageChoice, tr("阶段选择")}, {m_configure, tr("设置")},
        {m_record, tr("记录")},         {m_console, tr("控制台")},     {m_minimize, tr("最小化")},
        {m_about, tr("关于")},          {m_help, tr("帮助")},          {m_quit, tr("退出")},
    };
    for (const auto& [action, caption] : captions)
        action->setText(caption);
    m_adjustMode->setToolTip(tr("允许调整位置与字体大小"));
    showAvailable(); // start/reset and pause/resume take the caption of what they do now
}

WindowCommands::~WindowCommands() = default;

QAction* WindowCommands::makeAction(const char* name, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

template <class F> void WindowCommands::onTriggered(QAction* action, F handler) {
    // The handler is copied into the connection, and every trigger runs inside guarded with the
    // window.
    connect(action, &QAction::triggered, this, [this, handler] { guarded(&m_window, handler); });
}

void WindowCommands::wireActions() {
    TimerEngine& e = m_engine;
    onTriggered(m_start, [&e] { e.start(); });
    onTriggered(m_stop, [&e] { e.stop(); });
    onTriggered(m_pause, [&e] { e.pauseOrResume(); });
    onTriggered(m_addMinute, [&e] { e.adjust(60); });
    onTriggered(m_subtractMinute, [&e] { e.adjust(-60); });
    // g is captured by value, so each of the eight actions selects its own stage, 1 to 8.
    for (int g = 1; g <= 8; ++g)
        onTriggered(m_stages[g - 1], [&e, g] { e.selectStage(g); });

    onTriggered(m_adjustMode, [this] {
        if (m_window.showMode() == ShowMode::TimeOnly) {
            // setChecked emits toggled but not triggered, so this undo does not call the handler
            // again.
            m_adjustMode->setChecked(!m_adjustMode->isChecked()); // the time-only window has no adjust mode
            return;
        }
        m_window.setAdjusting(m_adjustMode->isChecked());
    });
    onTriggered(m_smartAdjust, [this] { m_window.smartLayout(); });
    onTriggered(m_buttonBar, [this] {
        if (m_window.showMode() == ShowMode::TimeOnly) {
            // The time-only window has no button bar: undo the toggle the menu made.
            m_buttonBar->setChecked(!m_buttonBar->isChecked());
            return;
        }
        // The setting is stored before the bar is shown or hidden.
        m_settings.setButtonsShown(m_buttonBar->isChecked());
        m_window.setButtonBarVisible(m_buttonBar->isChecked());
    });
    onTriggered(m_mute, [this] {
        // The menu has already toggled the check mark.
        m_engine.setMuted(m_mute->isChecked());
        m_settings.setMuted(m_mute->isChecked());
        m_window.prepareStartSound();
    });
    onTriggered(m_configure, [this] { emit configureRequested(); });
    onTriggered(m_minimize, [this] { m_window.showMinimized(); });
    onTriggered(m_about, [this] { showAbout(); });
    onTriggered(m_help, [this] { emit helpRequested(); });
    onTriggered(m_record, [this] { emit recordRequested(); });
    onTriggered(m_console, [this] { emit consoleRequested(); });
    onTriggered(m_quit, [this] { m_window.close(); });

    connect(&e, &TimerEngine::runStateChanged, this, &WindowCommands::showAvailable);
    connect(&e, &TimerEngine::stagesChanged, this, &WindowCommands::showStages);
    connect(&e, &TimerEngine::startingRun, this, [this] {
        if (m_adjustMode->isChecked())
            m_adjustMode->trigger(); // leaves adjust mode
    });
}

void WindowCommands::showAvailable() {
    // Every enabled state comes from the engine's current AvailableCommands; nothing here keeps
    // state of its own.
    const AvailableCommands allowed = m_engine.commands();
    m_start->setEnabled(allowed.startItem());
    m_stop->setEnabled(allowed.stop);
    m_pause->setEnabled(allowed.pauseItem());
    m_configure->setEnabled(allowed.configure);
    for (QAction* a : {m_quit, m_about, m_help, m_adjustMode, m_smartAdjust})
        a->setEnabled(allowed.general);
    m_addMinute->setEnabled(allowed.adjust);
    m_subtractMinute->setEnabled(allowed.adjust);
    m_stageChoice->setEnabled(allowed.chooseStage);
    // One action does two jobs: start becomes reset when a reset is allowed, and pause becomes
    // resume while paused.
    m_start->setText(allowed.reset ? tr("清零") : tr("开始"));
    m_pause->setText(allowed.resume ? tr("继续") : tr("暂停"));
}

void WindowCommands::showStages() {
    const auto& stages = m_engine.stages();
    for (int g = 1; g <= 8; ++g) {
        // Entries 0 to 7 hold stages 1 to 8. An entry that is not offered is hidden.
        const StageEntry& stage = stages[g - 1];
        m_stages[g - 1]->setText(StageMenuCaption(g, stage.name));
        m_stages[g - 1]->setVisible(stage.offered);
        // Only stages 2 to 8 are disabled when not offered; stage 1 keeps its enabled state even
        // when hidden.
        if (g > 1) // stage 1 is always there
            m_stages[g - 1]->setEnabled(stage.offered);
    }
}

void WindowCommands::setOperatorWindow(QWidget* console, QWidget* hintAnchor) {
    m_operatorWindow = console;
    m_hintAnchor = hintAnchor;
}

QWidget* WindowCommands::operatorHintAnchor() const {
    // The hint anchor counts only while the console itself qualifies, so hints otherwise fall back
    // to the read-out.
    return operatorWindow() ? m_hintAnchor.data() : nullptr;
}

QWidget* WindowCommands::operatorWindow() const {
    QWidget* console = m_operatorWindow.data();
    // A console that is missing, hidden or minimised is ignored.
    if (!console || !console->isVisible() || console->isMinimized())
        return nullptr;
    // A console on the same screen as the stage window is ignored too, so callers fall back to the
    // window.
    return console->screen() != m_window.screen() ? console : nullptr;
}

QWidget& WindowCommands::dialogParent() const {
    QWidget* console = operatorWindow();
    // Dialogs open on the console when it qualifies, otherwise on the stage window.
    return console ? *console : static_cast<QWidget&>(m_window);
}

void WindowCommands::showAbout() {
    QMessageBox::about(&dialogParent(), tr("关于 Horavox"),
                       tr("<h3>Horavox %1</h3><p>演讲、会议、辩论与比赛计时器</p><p>设置文件：%2</p>")
                           .arg(QStringLiteral(HORAVOX_VERSION), m_settings.path().toHtmlEscaped()));
}

void WindowCommands::scheduleHotkeys() {
    // With hotkeys disabled the timer never starts, and nothing is registered.
    if (m_settings.hotkeys().enabled)
        m_hotkeyDelay->start();
}

void WindowCommands::registerHotkeys() {
    m_hotkeyDelay->stop();
    m_hotkeys->RegisterHotkeys();
}

void WindowCommands::unregisterHotkeys() {
    m_hotkeys->UnregisterHotkeys();
}

void WindowCommands::applyHotkeySettings() {
    // Does nothing unless m_hotkeysChanged is set. Otherwise it unregisters everything, then
    // registers again only if hotkeys are still enabled.
    if (!m_hotkeysChanged)
        return;
    unregisterHotkeys();
    if (m_settings.hotkeys().enabled)
        m_hotkeys->RegisterHotkeys();
}

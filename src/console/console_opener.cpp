#include "console_opener.h"

#include "console_screen.h"
#include "console_window.h"
#include "settings.h"
#include "settings_error.h"
#include "stage_output.h"
#include "stage_preview.h"
#include "timer_window.h"
#include "window_commands.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

ConsoleOpener::ConsoleOpener(Console& console, TimerWindow& stage, Settings& settings)
    : QObject(&console), m_console(console), m_stage(stage), m_settings(settings) {
    stage.commands().setOperatorWindow(&console, &console.preview());
    connect(&stage.commands(), &WindowCommands::consoleRequested, this, &ConsoleOpener::open);
    connect(&console, &Console::placementChanged, this, &ConsoleOpener::placementChanged);
    // The stage may move to the console's screen or away from it; screens come and go.
    connect(qApp, &QGuiApplication::screenAdded, this, &ConsoleOpener::placementChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, &ConsoleOpener::placementChanged);
    stage.installEventFilter(this);
}

bool ConsoleOpener::openAtStart() {
    const QList<ScreenInfo> screens = m_stage.output().screens();
    const QList<QScreen*> qscreens = QGuiApplication::screens();
    const int stageIndex = int(qscreens.indexOf(m_stage.output().targetScreen()));
    const int index = ConsoleStartScreen(screens, m_settings.console().screen, stageIndex);
    if (index < 0 || index >= qscreens.size())
        return false;
    placeOn(qscreens[index]);
    open();
    return true;
}

void ConsoleOpener::open() {
    if (!m_placed)
        placeOn(m_stage.screen());
    m_console.show();
    m_console.raise();
    m_console.activateWindow();
}

bool ConsoleOpener::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_stage && (event->type() == QEvent::Move || event->type() == QEvent::ScreenChangeInternal))
        placementChanged();
    return QObject::eventFilter(watched, event);
}

void ConsoleOpener::placeOn(QScreen* screen) {
    if (!screen)
        return;
    m_placed = true;
    m_console.winId(); // a native window, to put on that screen before it shows
    if (QWindow* window = m_console.windowHandle())
        window->setScreen(screen);
    const QRect room = screen->availableGeometry();
    const QSize size = m_console.size().boundedTo(room.size() - QSize(40, 60));
    QRect place(QPoint(0, 0), size);
    place.moveCenter(room.center());
    m_console.setGeometry(place);
}

void ConsoleOpener::placementChanged() {
    // The stage's button bar follows whether the console has a screen of its own.
    const bool audienceOnly = m_stage.commands().audienceOnly();
    if (audienceOnly != m_audienceOnly) {
        m_audienceOnly = audienceOnly;
        m_stage.setButtonBarVisible(m_stage.commands().buttonBar()->isChecked());
    }
    QScreen* screen = m_console.isVisible() ? m_console.screen() : nullptr;
    if (!screen || screen == m_storedScreen)
        return;
    m_storedScreen = screen;
    ConsoleSettings console = m_settings.console();
    console.screen = screen == QGuiApplication::primaryScreen() ? QString() : screen->name();
    try {
        m_settings.saveConsole(console);
    } catch (const IniWriteError&) {
        // The place is a convenience: a file that cannot be written keeps the last one.
    }
}

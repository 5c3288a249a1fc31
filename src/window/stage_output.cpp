// The screen the timer is shown on, and keeping its window within reach.
#include "stage_output.h"

#include "aa_label.h"
#include "guarded.h"
#include "reachable_geometry.h"
#include "settings.h"
#include "settings_defaults.h"
#include "window_surface.h"

#include <QAction>
#include <QEvent>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {

// Keeps only the screen rectangles, which ReachableGeometry takes as the places a window may
// occupy.
QList<QRect> geometries(const QList<ScreenInfo>& screens) {
    QList<QRect> rects;
    for (const ScreenInfo& s : screens)
        rects.append(s.geometry);
    return rects;
}

} // namespace

StageOutput::StageOutput(WindowSurface& window, const TimerEngine& engine, Settings& settings)
    : QObject(&window.widget()), m_window(window), m_engine(engine), m_settings(settings) {
    // It has no parent widget and is owned by the unique_ptr, so it stays a top-level object apart
    // from the window.
    m_probe = std::make_unique<AALabel>();
    m_probe->setObjectName(QStringLiteral("readoutProbe"));

    m_menu = new QMenu(&window.widget());
    m_menu->setObjectName(QStringLiteral("N_screen"));
    retranslate();
    connect(m_menu, &QMenu::aboutToShow, this, &StageOutput::rebuildMenu);
    // The menu is built now and again on every opening, so its checks follow screens plugged in
    // meanwhile.
    rebuildMenu();

    // Screens come and go in several steps (a monitor, then the primary one); act once they settle.
    m_screensSettle = new QTimer(this);
    m_screensSettle->setSingleShot(true);
    m_screensSettle->setInterval(50);
    connect(m_screensSettle, &QTimer::timeout, this, &StageOutput::screensChanged);
    // Each geometry change, addition, removal or primary change restarts the single-shot timer, so
    // a burst of signals ends in one screensChanged call, 50 ms after the last one.
    auto settle = [this] { m_screensSettle->start(); };
    auto watch = [this, settle](QScreen* screen) { connect(screen, &QScreen::geometryChanged, this, settle); };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    // A newly added screen gets its own geometry watch; the screens present at construction were
    // watched in the loop above.
    connect(qApp, &QGuiApplication::screenAdded, this, [watch, settle](QScreen* screen) {
        watch(screen);
        settle();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, settle);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, settle);
    // A note line that gets a text or loses it (its label resizes) may change the read-out's room.
    window.label(LabelId::Note).installEventFilter(this);
}

bool StageOutput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == &m_window.label(LabelId::Note))
        noteChanged();
    return false;
}

StageOutput::~StageOutput() = default;

void StageOutput::load() {
    m_output = m_settings.output();
    // Forgets the template of the last fit, so readoutTextChanged does not treat the read-out
    // under the new settings as already fitted.
    m_fittedTemplate.clear();
}

QList<ScreenInfo> StageOutput::screens() const {
    QList<ScreenInfo> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens())
        list.append({screen->name(), screen->geometry(), screen == primary});
    return list;
}

QScreen* StageOutput::targetScreen() const {
    const int index = ChosenScreenIndex(screens(), m_output.screen);
    // The index is into screens(), which lists QGuiApplication::screens() in the same order, so it
    // picks the same QScreen. A negative index leads targetGeometry to fall back to 1024×768 at
    // the origin.
    return index >= 0 ? QGuiApplication::screens().at(index) : nullptr;
}

QRect StageOutput::targetGeometry() const {
    QScreen* screen = targetScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect StageOutput::storedCustomGeometry() const {
    const QRect target = targetGeometry();
    const WindowSettings& stored = m_settings.window();
    const QSize fallback = defaults::customWindowSize(target.size());
    // A missing stored width or height takes the fallback derived from the target's size.
    const QSize size = SaneWindowSize(
        QSize(stored.customWidth.value_or(fallback.width()), stored.customHeight.value_or(fallback.height())),
        fallback);
    return QRect(QPoint(stored.customLeft, stored.customTop), size);
}

void StageOutput::placeWindow(ShowMode showMode) {
    QWidget& w = m_window.widget();
    const QRect target = targetGeometry();
    if (showMode == ShowMode::FullScreen) {
        if (w.windowState() & Qt::WindowFullScreen) {
            // The window is already full screen and covers the target, so it is left alone.
            if (w.geometry() == target)
                return;
            // A window manager moves a full-screen window only in the normal state.
            w.setWindowState(w.windowState() & ~Qt::WindowFullScreen);
        }
        if (QScreen* screen = targetScreen())
            w.setScreen(screen);
        // The geometry makes it cover the screen without a window manager too.
        w.setGeometry(target);
        // The full-screen state is set last, after the screen and the geometry, so it applies on
        // the target.
        w.setWindowState(w.windowState() | Qt::WindowFullScreen);
        return;
    }
    // Custom-size and time-only windows leave the full-screen state first; any other mode gets
    // nothing more.
    if (w.windowState() & Qt::WindowFullScreen)
        w.setWindowState(w.windowState() & ~Qt::WindowFullScreen);
    const QList<QRect> onScreens = geometries(screens());
    if (showMode == ShowMode::CustomSize) {
        w.setGeometry(ReachableGeometry(storedCustomGeometry(), onScreens, target));
    } else if (showMode == ShowMode::TimeOnly) {
        const WindowSettings& stored = m_settings.window();
        // Without a stored place the window is centred on the target: a 400×200 window on a
        // 1920×1080 screen at 0,0 goes to 760,440.
        const int left = stored.timeOnlyLeft.value_or(target.x() + (target.width() - w.width()) / 2);
        const int top = stored.timeOnlyTop.value_or(target.y() + (target.height() - w.height()) / 2);
        const QRect r = ReachableGeometry(QRect(QPoint(left, top), w.size()), onScreens, target);
        w.move(r.topLeft());
        // It resizes only when ReachableGeometry changed the size; otherwise the window is only
        // moved.
        if (r.size() != w.size())
            w.resize(r.size());
    }
}

void StageOutput::screensChanged() {
    // An open menu is rebuilt at once; a closed one is rebuilt on its next aboutToShow.
    if (m_menu->isVisible())
        rebuildMenu();
    const ShowMode mode = m_window.showMode();
    if (mode == ShowMode::TimeOnly) {
        placeWindow(ShowMode::TimeOnly);
        return;
    }
    if (mode != ShowMode::FullScreen && mode != ShowMode::CustomSize)
        return;
    m_window.relayout();
}

void StageOutput::chooseScreen(const QString& name) {
    QWidget& w = m_window.widget();
    const ShowMode mode = m_window.showMode();
    // from and to bracket the name change, because targetGeometry reads m_output.screen.
    const QRect from = targetGeometry();
    m_output.screen = name;
    const QRect to = targetGeometry();
    // A window with a place of its own keeps that place on the new screen.
    const bool ownPlace = mode == ShowMode::CustomSize ||
                          (mode == ShowMode::TimeOnly && m_settings.holdsKey(Settings::Key::TimeOnlyPlace));
    std::optional<QPoint> customPlace;
    std::optional<QPoint> timeOnlyPlace;
    if (ownPlace && from != to) {
        // The window shifts by the offset between the screens' top-left corners: at 100,100 on a
        // screen at 0,0, moving to a screen at 1920,0 gives 2020,100 before KeptOnScreen.
        const QRect moved = KeptOnScreen(w.geometry().translated(to.topLeft() - from.topLeft()), to);
        (mode == ShowMode::CustomSize ? customPlace : timeOnlyPlace) = moved.topLeft();
    }
    m_settings.saveScreen(name, customPlace, timeOnlyPlace);
    // screensChanged then places the window on the new target.
    screensChanged();
}

void StageOutput::retranslate() {
    m_menu->setTitle(tr("显示器"));
}

void StageOutput::rebuildMenu() {
    m_menu->clear();
    // clear removes the actions but not the action groups, which are children of the menu, so the
    // old groups are deleted here before a new one is made.
    qDeleteAll(m_menu->findChildren<QActionGroup*>());
    auto* group = new QActionGroup(m_menu);
    auto addChoice = [&](const QString& text, const QString& name, bool enabled) {
        QAction* action = m_menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(name == m_output.screen);
        action->setEnabled(enabled);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, name] { guarded(&m_window.widget(), [&] { chooseScreen(name); }); });
    };
    addChoice(tr("主屏幕"), QString(), true);
    m_menu->addSeparator();
    // A stored empty name counts as connected, so only a named screen that is absent gets the
    // disabled entry.
    bool connected = m_output.screen.isEmpty();
    for (const ScreenInfo& screen : screens()) {
        addChoice(ScreenListText(screen), screen.name, true);
        connected = connected || screen.name == m_output.screen;
    }
    // The stored choice stays visible while its screen is away; the timer is on the primary one meanwhile.
    if (!connected)
        addChoice(tr("%1（未连接）").arg(m_output.screen), m_output.screen, false);
}

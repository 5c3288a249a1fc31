#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <functional>

class QWindow;
struct xcb_connection_t;

// Keeps a stay-on-top window visible over full-screen windows on X11. Window
// managers stack a focused full-screen window (a slide show) above windows in
// the "above" state. Once a full-screen window covers this one, the window
// leaves the window manager's care (an override-redirect window, which no
// manager restacks) and is raised again whenever a managed window comes above
// it; a click on it still gives it the keyboard. Without X11 nothing happens.
class KeepAboveFullScreen : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Starts or stops keeping owner's window above. `window` gives owner's
    // top-level window as it stands (its native window may be made anew).
    static void Apply(QObject* owner, std::function<QWindow*()> window, bool on);

    ~KeepAboveFullScreen() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeepAboveFullScreen(QObject* owner, std::function<QWindow*()> window, xcb_connection_t* connection);

    void watchRoot();
    void check();
    void leaveWindowManager(QWindow* window);
    void mapAgainWhenFree();
    void returnToWindowManager();
    unsigned ourWindow() const;

    std::function<QWindow*()> m_window;
    xcb_connection_t* m_connection;
    unsigned m_root = 0;
    unsigned m_activeAtom = 0, m_stackingAtom = 0, m_clientsAtom = 0, m_stateAtom = 0, m_fullScreenAtom = 0, m_pidAtom = 0;
    unsigned m_bypassing = 0; // the native window taken from the window manager, 0 while managed
    bool m_waitingToMap = false;
    QTimer m_check;   // coalesces the root's events into one look at the stacking
    QTimer m_mapAnyway; // maps the window even if the window manager never lets it go
};

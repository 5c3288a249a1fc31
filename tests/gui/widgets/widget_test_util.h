/*
 * Shared helpers for the widget tests: a polling wait on the event loop, left clicks and
 * double-clicks sent straight to a widget, a colour comparison with a tolerance, and a QColor
 * printer for gtest failure messages.
 */
#pragma once

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <ostream>

// Runs the event loop until done() holds or timeoutMs passes; true when it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    // Checks done() before each round of event processing, so it returns at once if the condition
    // already holds. Events are processed in slices of up to 20 ms between checks.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A left click (or double-click) delivered straight to the widget.
inline void sendClick(QWidget* w, QPoint at = {2, 2}) {
    // sendEvent delivers synchronously and bypasses the window system, so it works on hidden
    // widgets. The release reports no buttons held, as after the last button goes up.
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

inline void sendDoubleClick(QWidget* w, QPoint at = {2, 2}) {
    sendClick(w, at);
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    // Follows the order of a real double-click: a full click, then a double-click press and its
    // release.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Colours equal within tol per channel (gradients round).
inline bool near(const QColor& a, const QColor& b, int tol = 2) {
    // Alpha is not compared, and tol defaults to 2 per channel.
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

// Defined inside Qt's namespace, so gtest finds it by argument-dependent lookup even when Qt is
// built in a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << c.name().toStdString();
}
QT_END_NAMESPACE

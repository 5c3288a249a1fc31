#pragma once

#include <QMouseEvent>
#include <QRect>

// Tells a click from a left-button press and release: the release must come
// over the widget after a left press on it.
class LeftClick {
public:
    // True for a left press (the widget accepts it and may report the press).
    bool press(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        event->accept();
        return true;
    }
    // True when the release completes a click inside rect.
    bool release(QMouseEvent* event, const QRect& rect) {
        const bool click = m_pressed && event->button() == Qt::LeftButton && rect.contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }
    void reset() { m_pressed = false; }

private:
    bool m_pressed = false;
};

#include "message_blink.h"

MessageBlink::MessageBlink(QWidget& noteLine, QObject* parent) : QObject(parent), m_line(&noteLine) {
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &MessageBlink::toggle);
}

MessageBlink::~MessageBlink() {
    restore();
}

void MessageBlink::setOn(bool on) {
    m_on = on;
    update();
}

void MessageBlink::setMessage(const QString& message) {
    m_hasMessage = !message.isEmpty();
    update();
}

void MessageBlink::update() {
    if (m_on && m_hasMessage) {
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    m_timer.stop();
    restore();
}

void MessageBlink::toggle() {
    if (!m_line)
        return;
    if (m_hidden) {
        restore();
    } else if (!m_line->isHidden()) { // a window mode without the note line has nothing to blink
        m_line->hide();
        m_hidden = true;
    }
}

void MessageBlink::restore() {
    if (m_hidden && m_line)
        m_line->show();
    m_hidden = false;
}

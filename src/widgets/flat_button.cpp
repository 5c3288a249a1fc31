#include "flat_button.h"

#include <QEnterEvent>
#include <QPainter>

QColor flatButtonFace(bool enabled, bool hovered, bool down) {
    // A faint blue-grey tint keeps the face visible on a white background too.
    if (!enabled)
        return QColor(232, 238, 246, 70);
    if (down)
        return QColor(200, 215, 235, 230);
    if (hovered)
        return QColor(250, 252, 255, 215);
    return QColor(232, 238, 246, 150);
}

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

FlatButton::FlatButton(const QString& caption, QWidget* parent) : FlatButton(parent) {
    setText(caption);
}

QSize FlatButton::sizeHint() const {
    const QFontMetrics fm(font());
    return {std::max(fm.horizontalAdvance(text()) + 20, 58), std::max(fm.height() + 10, 26)};
}

QSize FlatButton::minimumSizeHint() const {
    return sizeHint();
}

void FlatButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            m_hovered = false;
        update();
    }
    QAbstractButton::changeEvent(event);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    p.setPen(QPen(QColor(0, 0, 0, enabled ? 110 : 50), 1));
    p.setBrush(flatButtonFace(enabled, m_hovered, isDown()));
    p.drawRoundedRect(face, 3, 3);

    // A light inner edge keeps the face visible on dark backgrounds.
    p.setPen(QPen(QColor(255, 255, 255, enabled ? 160 : 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 2, 2);

    p.setPen(enabled ? QColor(0, 0, 0) : QColor(0, 0, 0, 110));
    p.setFont(font());
    const QRect textRect = isDown() ? rect().translated(1, 1) : rect();
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

#include "color_panel.h"

#include "platform_color.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {
    setFixedSize(32, 18);
    setFrameShape(QFrame::Box);
    setToolTip(tr("双击更改"));
    setFocusPolicy(Qt::StrongFocus);
}

void ColorPanel::setColor(qint32 colorValue) {
    if (m_color == colorValue)
        return;
    m_color = colorValue;
    update();
}

void ColorPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), colorFromValue(m_color));
    if (hasFocus()) {
        // A dotted frame in the colour's opposite shows where the keyboard is.
        const QColor face = colorFromValue(m_color);
        painter.setPen(QPen(QColor(255 - face.red(), 255 - face.green(), 255 - face.blue()), 1, Qt::DotLine));
        painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
    painter.end();
    QFrame::paintEvent(event);
}

void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(this);
    QFrame::mouseDoubleClickEvent(event);
}

void ColorPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            emit doubleClicked(this);
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

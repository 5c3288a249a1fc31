#include "color_panel.h"

#include "platform_color.h"

#include <QMouseEvent>
#include <QPainter>

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {
    setFixedSize(32, 18);
    setFrameShape(QFrame::Box);
    setToolTip(QStringLiteral("双击更改"));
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
    painter.end();
    QFrame::paintEvent(event);
}

void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(this);
    QFrame::mouseDoubleClickEvent(event);
}

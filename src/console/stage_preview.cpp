#include "stage_preview.h"

#include <QPainter>

StagePreview::StagePreview(QWidget& stage, QWidget* parent) : QWidget(parent), m_stage(&stage) {
    setObjectName(QStringLiteral("StagePreview"));
    setMinimumSize(240, 135);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pending.setSingleShot(true);
    m_pending.setInterval(kMinIntervalMs);
    connect(&m_pending, &QTimer::timeout, this, &StagePreview::refresh);
}

int StagePreview::heightForWidth(int width) const {
    const QSize stage = m_stage ? m_stage->size() : QSize(16, 9);
    return stage.isEmpty() ? width * 9 / 16 : width * stage.height() / stage.width();
}

void StagePreview::stageChanged() {
    // Changes that come together (a tick sets the read-out, the title and the note) make one picture.
    if (isVisible() && !m_pending.isActive())
        m_pending.start();
}

QRect StagePreview::pictureRect() const {
    if (!m_stage || m_stage->size().isEmpty())
        return {};
    QSize size = m_stage->size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(rect().center());
    return r;
}

void StagePreview::refresh() {
    m_pending.stop();
    const QRect target = pictureRect();
    if (!m_stage || target.isEmpty() || !isVisible())
        return;
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(target.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal scale = qreal(target.width()) / m_stage->width();
        painter.scale(scale, scale);
        m_stage->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    m_picture = picture;
    ++m_refreshCount;
    update();
}

void StagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect target = pictureRect();
    if (m_picture.isNull() || target.isEmpty())
        return;
    painter.drawPixmap(target, m_picture);
    painter.setPen(QColor(0x55, 0x5A, 0x66));
    painter.drawRect(target.adjusted(0, 0, -1, -1));
}

void StagePreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_pending.start(0); // what the stage shows now, once the layout has settled
}

void StagePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stageChanged();
}

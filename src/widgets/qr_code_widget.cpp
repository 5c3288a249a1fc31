/*
 * Draws the QR code of its text at a fixed size. The text is encoded again only when it changes,
 * and each paint renders whole pixels per module, centred.
 */
#include "qr_code_widget.h"

#include <QPainter>

QrCodeWidget::QrCodeWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QrCodeWidget::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    // A text that cannot be encoded leaves an empty matrix, which paints as plain white.
    m_matrix = EncodeQr(text).value_or(QrMatrix{});
    setAccessibleName(tr("二维码：") + text);
    update();
}

QSize QrCodeWidget::sizeHint() const {
    return {132, 132};
}

void QrCodeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_matrix.size == 0)
        return;
    // Whole pixels per module, at least one, centred; blurred module edges read badly.
    const int withQuietZone = m_matrix.size + 8;
    // The 8 adds the two 4-module quiet zones: at 132 pixels, a 25-module code gets 132 / 33 = 4
    // pixels a module and fills the widget exactly.
    const int module = std::max(1, std::min(width(), height()) / withQuietZone);
    const QImage image = RenderQr(m_matrix, module);
    painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
}

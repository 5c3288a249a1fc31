#pragma once

#include "qr_code.h"

#include <QWidget>

// Shows one text as a QR code, drawn with whole pixels per module so that a
// phone's camera reads it from the screen. Its accessible name is the text.
class QrCodeWidget : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeWidget(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The encoded modules, empty when the text could not be encoded.
    const QrMatrix& matrix() const { return m_matrix; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QrMatrix m_matrix;
};

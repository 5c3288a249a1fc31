#pragma once

#include <QLabel>

// A caption that reports double-clicks (the column headings with presets).
// One whose double-click does something is also a stop for the keyboard,
// where Space or Enter does the same.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void doubleClicked();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QAbstractButton>

// A flat push button for the button bar: a translucent face over whatever lies
// beneath it, so it reads well on any gradient or picture, lighter when the
// mouse is over it and darker while pressed; greyed out when disabled.
class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);
    explicit FlatButton(const QString& caption, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

// The face colour the button paints in a state, with its alpha; shared with the tests.
QColor flatButtonFace(bool enabled, bool hovered, bool down);

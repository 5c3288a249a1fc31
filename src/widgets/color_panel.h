#pragma once

#include <QFrame>

// A small flat panel whose face shows one stored colour value (0x00BBGGRR or a
// system colour). A double-click, or Space or Enter while it has the focus,
// asks for a new colour; the Tag tells the handler which phase and column the
// panel belongs to.
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);

    qint32 color() const { return m_color; }
    void setColor(qint32 colorValue);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void doubleClicked(ColorPanel* panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint32 m_color = 0;
    int m_tag = 0;
};

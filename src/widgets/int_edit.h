#pragma once

#include <QLineEdit>

// A whole-number edit. Shown with thousands separators and negatives in
// parentheses while it does not have the focus ("1,234", "(1,234)"); while it
// is edited it holds plain digits with an optional leading sign.
//
// It carries a lower and an upper bound, both 0 at first. While they are equal
// no bound is enforced; while they differ, leaving the edit for another control
// replaces a value outside them by the nearer bound before exited() is emitted.
// Raising the lower bound above the upper raises the upper with it, and
// lowering the upper below the lower lowers the lower.
class IntEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit IntEdit(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setMinValue(int value);
    void setMaxValue(int value);

    // The display form of a value: ",0;(,0)".
    static QString formatValue(int value);
    // Digits with an optional sign, or the display form; anything else is 0.
    // Values beyond the 32-bit range are held at its ends.
    static int parseValue(const QString& text);

signals:
    // The focus moved to another control of the same window (bounds already applied).
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void enforceBounds();

    int m_min = 0;
    int m_max = 0;
};

/*
 * Keeps a whole number in a line edit whose text switches between two forms as the focus moves.
 * focusInEvent rewrites the text as plain digits for editing. focusOutEvent writes the display
 * form, then applies the bounds and signals. value() always parses the current text, so both forms
 * read back to the same number, and setValue chooses the form by whether the edit has focus.
 */
#include "int_edit.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

#include <limits>

IntEdit::IntEdit(QWidget* parent) : QLineEdit(parent) {
    // Typing accepts a sign in front and digits; the display form is only ever set by the edit itself.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(^[+-]?\d{0,10}$)")), this));
    setValue(0);
}

QString IntEdit::formatValue(int value) {
    // The magnitude is taken in 64 bits because negating the smallest int overflows: -2147483648
    // becomes 2147483648 and shows as "(2,147,483,648)".
    const qint64 magnitude = value < 0 ? -qint64(value) : qint64(value);
    QString digits = QString::number(magnitude);
    // Commas are inserted from the right every three digits: "1234567" gets one at index 4, then
    // one at index 1, giving "1,234,567". The loop stops before index 0, so there is never a
    // leading comma.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

int IntEdit::parseValue(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    // A minus inside parentheses flips the sign back, so "(-5)" reads 5.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    // Commas are dropped wherever they stand, so "1,2" reads 12.
    t.remove(QLatin1Char(','));
    if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return 0;
    qint64 magnitude = 0;
    for (const QChar c : t) {
        // Any other character, such as an inner space, gives 0 rather than a partial number.
        if (!c.isDigit())
            return 0;
        magnitude = magnitude * 10 + c.digitValue();
        // Stopping just past the int maximum plus one keeps the 64-bit sum from overflowing on
        // long input. The extra 1 lets "-2147483648" come out exactly, and the clamps below handle
        // the rest.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            break;
    }
    const qint64 v = negative ? -magnitude : magnitude;
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

int IntEdit::value() const {
    return parseValue(text());
}

void IntEdit::setValue(int value) {
    setText(hasFocus() ? QString::number(value) : formatValue(value));
}

void IntEdit::setMinValue(int value) {
    m_min = value;
    // Keeps m_min <= m_max.
    if (m_min > m_max)
        m_max = m_min;
}

void IntEdit::setMaxValue(int value) {
    m_max = value;
    if (m_max < m_min)
        m_min = m_max;
}

void IntEdit::enforceBounds() {
    // Equal bounds, including the starting 0 and 0, mean no bounds.
    if (m_min == m_max)
        return;
    const int v = value();
    // With bounds 1 to 10, a text of "25" becomes 10.
    if (v < m_min)
        setValue(m_min);
    else if (v > m_max)
        setValue(m_max);
}

void IntEdit::focusInEvent(QFocusEvent* event) {
    // "(1,234)" becomes "-1234" before Qt handles the focus, so the validator sees the editable
    // form.
    setText(QString::number(value()));
    QLineEdit::focusInEvent(event);
}

void IntEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The display form returns on every loss of focus, even to another window; only the bounds and
    // exited() wait for a move within the window.
    setText(formatValue(value()));
    // Switching to another window (a message box, a file dialog) is not leaving the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    enforceBounds();
    emit exited();
}

/*
 * Builds a titled box of radio buttons from a string list, giving each button an id equal to its
 * index in the list and laying them out row by row in the given number of columns. A QButtonGroup
 * tracks which one is checked, and each newly checked id is re-emitted as itemIndexChanged. An
 * index without a button unchecks all, after which itemIndex returns -1.
 */
#include "radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        // Fills rows left to right; with three columns, item 4 goes to row 1, column 1. The
        // columns must be above zero, as both the division and the modulo use them.
        layout->addWidget(button, i / columns, i % columns);
    }
    // idToggled fires for the button turned off as well as the one turned on; only the latter
    // emits, so one change gives one signal.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit itemIndexChanged(id);
    });
}

// checkedId is -1 while no button is checked.
int RadioGroup::itemIndex() const {
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: uncheck all, which an exclusive group does not allow by itself.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    // Exclusivity comes back on once every button is off, so the next check again unchecks the
    // others.
    m_group->setExclusive(true);
}

int RadioGroup::count() const {
    return int(m_group->buttons().size());
}

QString RadioGroup::itemText(int index) const {
    QAbstractButton* button = m_group->button(index);
    return button ? button->text() : QString();
}

#include "rundown_list.h"

#include "rundown.h"
#include "rundown_format.h"

RundownList::RundownList(const Rundown& rundown, QWidget* parent) : QListWidget(parent), m_rundown(rundown) {
    setObjectName(QStringLiteral("RundownList"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true); // a long agenda scrolls without measuring every row
    for (auto signal : {&Rundown::changed, &Rundown::wasReset})
        connect(&rundown, signal, this, &RundownList::rebuild);
    connect(&rundown, &Rundown::currentChanged, this, &RundownList::rebuild);
    rebuild();
}

void RundownList::rebuild() {
    clear();
    const int current = m_rundown.current();
    for (int i = 0; i < m_rundown.count(); ++i) {
        const RundownItem& item = m_rundown.item(i);
        QString text = QStringLiteral("%1.  %2   %3").arg(i + 1, 2).arg(spanText(item.durationSeconds), 8).arg(item.title);
        if (!item.speaker.isEmpty())
            text += QStringLiteral(" · ") + item.speaker;
        auto* row = new QListWidgetItem(text, this);
        if (i == current) {
            row->setBackground(QColor(0x2E, 0x7D, 0x32));
            row->setForeground(Qt::white);
            QFont bold = font();
            bold.setBold(true);
            row->setFont(bold);
        } else if (i == current + 1) {
            row->setBackground(QColor(0x3A, 0x3F, 0x4B));
            row->setText(text + QStringLiteral("   ") + tr("（下一项）"));
        }
    }
    if (current >= 0 && current < count())
        scrollToItem(item(current), QAbstractItemView::PositionAtCenter);
}

/*
 * Gives each table column its editor and passes values between editor and model as plain text.
 * Mode and end action get combo boxes, stage a spin box, start and duration line edits with hints,
 * and the free-text columns the default editor with a length cap. setModelData hands the text to
 * the model's setData and emits editRefused when the model rejects it, so the editor can report
 * why. initStyleOption paints the current item's row and the row in m_nextRow.
 */
#include "rundown_item_delegate.h"

#include "rundown_fields.h"
#include "rundown_table_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

using Field = RundownTableModel::Field;

namespace {

QStringList modeNames() {
    QStringList names;
    // The combo lists names in this order, and setEditorData finds the stored name by its text, so
    // the model's display names must match these.
    for (const ItemCountMode mode : {ItemCountMode::Down, ItemCountMode::Up, ItemCountMode::Clock, ItemCountMode::ToEnd})
        names << countModeName(mode);
    return names;
}

QStringList endActionNames() {
    QStringList names;
    for (const EndAction action : {EndAction::None, EndAction::LoadNext, EndAction::StartNext})
        names << endActionName(action);
    return names;
}

QComboBox* makeChoice(QWidget* parent, const QStringList& names) {
    auto* combo = new QComboBox(parent);
    combo->addItems(names);
    return combo;
}

} // namespace

QWidget* RundownItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    switch (Field(index.column())) {
    case Field::Mode:
        return makeChoice(parent, modeNames());
    case Field::EndAction:
        return makeChoice(parent, endActionNames());
    case Field::Stage: {
        auto* spin = new QSpinBox(parent);
        // Limited to the stages the rundown allows; the spin box itself keeps values in this
        // range.
        spin->setRange(RundownLimits::firstStage, RundownLimits::lastStage);
        return spin;
    }
    case Field::Start: {
        auto* edit = new QLineEdit(parent);
        edit->setPlaceholderText(tr("接上一项"));
        edit->setToolTip(tr("计划开始时间 HH:MM；留空则接在上一项之后"));
        return edit;
    }
    case Field::Duration: {
        auto* edit = new QLineEdit(parent);
        edit->setPlaceholderText(tr("时:分:秒"));
        edit->setToolTip(tr("时:分:秒、分:秒或秒数，最长 99:59:59"));
        return edit;
    }
    case Field::Title:
    case Field::Speaker:
    case Field::Note:
        break;
    }
    // The free-text columns use the default editor; when it is a QLineEdit it gets the length cap.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setMaxLength(RundownLimits::maxTextLength * 2); // an emoji takes two of QLineEdit's units
    return editor;
}

void RundownItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(std::max(0, combo->findText(text)));
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(text.toInt());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void RundownItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        text = QString::number(spin->value());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    else
        return QStyledItemDelegate::setModelData(editor, model, index);
    // The model refuses text that does not fit the field, and the cell keeps its old value.
    if (!model->setData(index, text, Qt::EditRole))
        emit editRefused(index, text);
}

void RundownItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The current item wins over the next-row mark, and both use black text for contrast on their
    // light backgrounds.
    if (index.data(RundownTableModel::IsCurrentRole).toBool()) {
        option->font.setBold(true);
        option->backgroundBrush = QColor(255, 214, 102); // amber: the item on stage now
        option->palette.setColor(QPalette::Text, Qt::black);
    } else if (index.row() == m_nextRow) {
        option->backgroundBrush = QColor(205, 232, 255); // pale blue: the one after it
        option->palette.setColor(QPalette::Text, Qt::black);
    }
}

#pragma once

#include <QStyledItemDelegate>

// Draws and edits the cells of the rundown table: a list for the count mode
// and the end action, a spin box for the stage, line edits with a hint for
// the start and the duration; the loaded item's row stands out and the next
// one is tinted. Text the model refuses is reported, not silently dropped.
class RundownItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The row after the loaded one (or the first when none is loaded), tinted as next; -1 for none.
    void setNextRow(int row) { m_nextRow = row; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // The model refused text typed into the cell at index.
    void editRefused(const QModelIndex& index, const QString& text) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_nextRow = -1;
};

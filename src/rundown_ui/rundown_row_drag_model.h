#pragma once

#include <QIdentityProxyModel>

#include <functional>

// The rundown table with its rows draggable between one another. A drop asks
// the mover to move the item (the editor makes it an undoable command); the
// view never removes the dragged row itself.
class RundownRowDragModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using Mover = std::function<void(int from, int to)>; // to: the item's index afterwards

    explicit RundownRowDragModel(Mover mover, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    // Where the dragged row lands when dropped before row gap (rowCount(): at the end, -1 too).
    int destinationFor(int from, int gap) const;

private:
    Mover m_move;
};

#include "rundown_row_drag_model.h"

#include <QMimeData>

namespace {

const QString rowMimeType = QStringLiteral("application/x-horavox-rundown-row");

int draggedRow(const QMimeData* data) {
    if (!data || !data->hasFormat(rowMimeType))
        return -1;
    bool ok = false;
    const int row = data->data(rowMimeType).toInt(&ok);
    return ok ? row : -1;
}

} // namespace

RundownRowDragModel::RundownRowDragModel(Mover mover, QObject* parent)
    : QIdentityProxyModel(parent), m_move(std::move(mover)) {}

Qt::ItemFlags RundownRowDragModel::flags(const QModelIndex& index) const {
    // Drops land between rows only (the root accepts them), never onto an item.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QIdentityProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList RundownRowDragModel::mimeTypes() const {
    return {rowMimeType};
}

QMimeData* RundownRowDragModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty())
        return nullptr;
    // One row moves at a time: the first one dragged.
    auto* data = new QMimeData;
    data->setData(rowMimeType, QByteArray::number(indexes.first().row()));
    return data;
}

bool RundownRowDragModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                          const QModelIndex& parent) const {
    const int from = draggedRow(data);
    return action == Qt::MoveAction && !parent.isValid() && from >= 0 && from < rowCount();
}

bool RundownRowDragModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                       const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const int from = draggedRow(data);
    const int to = destinationFor(from, row);
    if (to != from)
        m_move(from, to);
    // The move is done here: returning false keeps the view from removing the dragged row as well.
    return false;
}

int RundownRowDragModel::destinationFor(int from, int gap) const {
    const int rows = rowCount();
    if (gap < 0 || gap > rows)
        gap = rows;
    return gap > from ? gap - 1 : gap;
}

/*
 * Shows the rundown's items as a flat Qt table, one row per item and one column per field, and
 * writes cell edits back. The constructor forwards each insert, remove, move, reset and change
 * signal of the rundown to the model's matching begin and end calls, so attached views stay in
 * step; the rundown must emit each "about to" signal before its matching "done" signal. data gives
 * every field as text, and setData parses that text back through withField, handing only a
 * changed, valid item to m_commit, which calls setItem on the rundown.
 */
#include "rundown_table_model.h"

#include "rundown.h"
#include "rundown_fields.h"

#include <QCoreApplication>

namespace {

// The text a cell shows and is edited from; an item without a planned start shows an empty cell,
// which withField reads back as clearing the start.
QString fieldText(const RundownItem& item, RundownTableModel::Field field) {
    using Field = RundownTableModel::Field;
    switch (field) {
    case Field::Title:
        return item.title;
    case Field::Speaker:
        return item.speaker;
    case Field::Start:
        return item.plannedStart ? startText(*item.plannedStart) : QString();
    case Field::Duration:
        return durationText(item.durationSeconds);
    case Field::Mode:
        return countModeName(item.mode);
    case Field::Stage:
        return QString::number(item.stage);
    case Field::Note:
        return item.note;
    case Field::EndAction:
        return endActionName(item.endAction);
    }
    // A column number that names no field, cast to Field by data, gives empty text.
    return {};
}

} // namespace

RundownTableModel::RundownTableModel(Rundown& rundown, QObject* parent)
    : QAbstractTableModel(parent), m_rundown(rundown),
      m_commit([this](int row, const RundownItem& item) { m_rundown.setItem(row, item); }) {
    connect(&rundown, &Rundown::itemsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&rundown, &Rundown::itemsInserted, this, [this] { endInsertRows(); });
    connect(&rundown, &Rundown::itemsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&rundown, &Rundown::itemsRemoved, this, [this] { endRemoveRows(); });
    // Moving row 2 down to 5 passes destination 6 to beginMoveRows; moving row 5 up to 2 passes 2.
    connect(&rundown, &Rundown::itemAboutToBeMoved, this, [this](int from, int to) {
        // Qt counts the destination before the move: one further down when moving down.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(&rundown, &Rundown::itemMoved, this, [this] { endMoveRows(); });
    connect(&rundown, &Rundown::aboutToBeReset, this, [this] { beginResetModel(); });
    connect(&rundown, &Rundown::wasReset, this, [this] { endResetModel(); });
    connect(&rundown, &Rundown::itemChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, fieldCount - 1)); });
    // Remembered so that the first currentChanged can also refresh the row that was current before
    // it.
    m_lastCurrent = rundown.current();
    connect(&rundown, &Rundown::currentChanged, this, [this](int row) {
        // Both the row that stops being current and the one that becomes current are refreshed,
        // for IsCurrentRole only; -1 or a row no longer in the table is skipped.
        for (const int changed : {m_lastCurrent, row})
            if (changed >= 0 && changed < rowCount())
                emit dataChanged(index(changed, 0), index(changed, fieldCount - 1), {IsCurrentRole});
        m_lastCurrent = row;
    });
}

int RundownTableModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows, so no item has children.
    return parent.isValid() ? 0 : m_rundown.count();
}

int RundownTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fieldCount;
}

QVariant RundownTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_rundown.isValidIndex(index.row()))
        return {};
    const RundownItem& item = m_rundown.item(index.row());
    const auto field = Field(index.column());
    // Display and edit give the same text, so an editor opens on what the cell shows.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fieldText(item, field);
    case IsCurrentRole:
        return index.row() == m_rundown.current();
    default:
        return {};
    }
}

QVariant RundownTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1; // items count from 1, as the remote API does
    // QT_TRANSLATE_NOOP only marks the names for translation; the lookup happens at each call
    // below, in the "Rundown" context. The order must follow the Field enum.
    static const char* const names[fieldCount] = {
        QT_TRANSLATE_NOOP("Rundown", "标题"),     QT_TRANSLATE_NOOP("Rundown", "演讲人"),
        QT_TRANSLATE_NOOP("Rundown", "开始"),     QT_TRANSLATE_NOOP("Rundown", "时长"),
        QT_TRANSLATE_NOOP("Rundown", "计时方式"), QT_TRANSLATE_NOOP("Rundown", "阶段"),
        QT_TRANSLATE_NOOP("Rundown", "备注"),     QT_TRANSLATE_NOOP("Rundown", "结束后")};
    if (section < 0 || section >= fieldCount)
        return {};
    return QCoreApplication::translate("Rundown", names[section]);
}

Qt::ItemFlags RundownTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every cell accepts edits here; a bad value is refused later, in setData.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RundownTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !m_rundown.isValidIndex(index.row()))
        return false;
    const RundownItem& old = m_rundown.item(index.row());
    const auto edited = withField(old, Field(index.column()), value.toString());
    if (!edited)
        return false;
    // Text that gives back the same item is accepted without a commit, so the rundown sees no
    // change.
    if (*edited != old)
        m_commit(index.row(), *edited);
    return true;
}

std::optional<RundownItem> RundownTableModel::withField(const RundownItem& item, Field field, const QString& text) {
    RundownItem edited = item;
    // Title, speaker and note keep the text as typed, spaces included; the other fields are parsed
    // from the trimmed text.
    const QString trimmed = text.trimmed();
    switch (field) {
    case Field::Title:
        edited.title = text;
        break;
    case Field::Speaker:
        edited.speaker = text;
        break;
    case Field::Note:
        edited.note = text;
        break;
    case Field::Start:
        if (trimmed.isEmpty()) {
            edited.plannedStart.reset();
        } else {
            edited.plannedStart = startFromText(trimmed);
            if (!edited.plannedStart)
                return std::nullopt;
        }
        break;
    case Field::Duration: {
        const auto seconds = durationFromText(trimmed);
        // The limit is checked before the value is narrowed to int.
        if (!seconds || *seconds > RundownLimits::maxDurationSeconds)
            return std::nullopt;
        edited.durationSeconds = int(*seconds);
        break;
    }
    case Field::Mode: {
        const auto mode = countModeFromText(trimmed);
        if (!mode)
            return std::nullopt;
        edited.mode = *mode;
        break;
    }
    case Field::Stage: {
        // For example " 3 " is trimmed to "3" and gives stage 3; text that is not a whole number
        // refuses the edit.
        bool ok = false;
        edited.stage = trimmed.toInt(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    case Field::EndAction: {
        const auto action = endActionFromText(trimmed);
        if (!action)
            return std::nullopt;
        edited.endAction = *action;
        break;
    }
    }
    // The edited item as a whole must give an empty problem text; otherwise setData returns false
    // and the row keeps its old value.
    if (!itemProblem(edited).isEmpty())
        return std::nullopt;
    return edited;
}

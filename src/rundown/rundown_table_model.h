#pragma once

#include "rundown_item.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>

class Rundown;

// The rundown as a table for the console: one row per item, one column per
// field, editable in place. Display texts are as the console shows them;
// the edit role gives and takes the typed text ("09:30", "5:00", "倒计时").
// An edit goes through the committer, so the console can make it an undoable
// command; by default it changes the rundown directly.
class RundownTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field { Title, Speaker, Start, Duration, Mode, Stage, Note, EndAction };
    static constexpr int fieldCount = 8;
    enum Role { IsCurrentRole = Qt::UserRole + 1 };
    using Committer = std::function<void(int row, const RundownItem& item)>;

    explicit RundownTableModel(Rundown& rundown, QObject* parent = nullptr);

    void setCommitter(Committer committer) { m_commit = std::move(committer); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The item with one field set from typed text; nothing when the text does not fit the field.
    static std::optional<RundownItem> withField(const RundownItem& item, Field field, const QString& text);

private:
    Rundown& m_rundown;
    Committer m_commit;
    int m_lastCurrent = -1;
};

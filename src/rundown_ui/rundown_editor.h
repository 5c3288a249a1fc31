#pragma once

#include "rundown_edits.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMessageBox;
class QTableView;
class QUndoStack;
class Rundown;
class RundownItemDelegate;
class RundownRowDragModel;
class RundownRunner;
class RundownTableModel;

// The rundown as the operator edits it: a table with inline editing, the
// commands to add, duplicate, delete and move items (buttons, shortcuts and
// dragging rows), undo and redo, rows pasted from a spreadsheet, CSV import
// and export, and loading an item as the runner allows. The loaded item is
// highlighted and the next one marked. An edit that cannot be made is
// refused with its reason in a message box, and the rundown stays as it was.
class RundownEditor : public QWidget {
    Q_OBJECT
public:
    enum class Command {
        Add,
        Duplicate,
        Remove,
        MoveUp,
        MoveDown,
        Undo,
        Redo,
        Paste,
        ImportCsv,
        ExportCsv,
        Load,
    };
    static constexpr int commandCount = 11;

    // runner may be null: the editor then only edits (no loading).
    RundownEditor(Rundown& rundown, RundownRunner* runner, QWidget* parent = nullptr);

    QAction* action(Command command) const { return m_actions[std::size_t(command)]; }
    QUndoStack* undoStack() const { return m_stack; }
    QTableView* table() const { return m_table; }

    // The commands, on the selected rows (the current row when none is selected).
    void addItem();
    void duplicateSelection();
    void removeSelection();
    void moveSelection(int step);
    void pasteText(const QString& text); // tab-separated rows, inserted after the selection
    void loadSelected();
    bool importCsvFile(const QString& path); // false when refused; the rundown is then unchanged
    bool exportCsvFile(const QString& path);

signals:
    void problemReported(const QString& text);

private:
    void buildActions();
    void buildLayout();
    void updateState(); // actions, the now/next line and the next row's mark
    void report(const QString& text);
    void reportEditRefused(int row, int column, const QString& text);
    bool apply(const QString& problem); // reports a refusal; true when the edit was made
    void selectRows(int first, int last);
    std::pair<int, int> selectedBlock() const; // (-1, -1) for none
    void chooseImportFile();
    void chooseExportFile();

    Rundown& m_rundown;
    RundownRunner* m_runner = nullptr;
    QUndoStack* m_stack = nullptr;
    RundownEdits m_edits;
    RundownTableModel* m_model = nullptr;
    RundownRowDragModel* m_dragModel = nullptr;
    RundownItemDelegate* m_delegate = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_nowNext = nullptr;
    QMessageBox* m_problemBox = nullptr;
    std::array<QAction*, commandCount> m_actions{};
};

/*
 * Shared setup for the rundown editor tests. titled and titledItems build items that carry only a
 * title and a duration (300 s unless given). EditorTest owns a Rundown, a RundownRunner over that
 * rundown and the engine fixture's engine and clock, and a RundownEditor over both, and it keeps
 * every message from problemReported in order. SetUp applies jsMode=1 settings before the editor
 * is shown, and TearDown closes any message boxes that refusals left open. The helpers read
 * titles, cells, the undo stack and actions straight from the editor and its table.
 */
#pragma once

#include "engine_fixture.h"
#include "rundown.h"
#include "rundown_editor.h"
#include "rundown_runner.h"
#include "rundown_table_model.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <memory>

inline RundownItem titled(const QString& title, int seconds = 300) {
    RundownItem item;
    item.title = title;
    item.durationSeconds = seconds;
    return item;
}

inline std::vector<RundownItem> titledItems(const QStringList& titles) {
    std::vector<RundownItem> items;
    for (const QString& title : titles)
        items.push_back(titled(title));
    return items;
}

// An editor over a rundown on the real engine (fake clock and sound), shown offscreen.
class EditorTest : public ::testing::Test, public EngineFixture {
protected:
    using Command = RundownEditor::Command;
    using Field = RundownTableModel::Field;

    // Settings are written and applied before any test fills the rundown or drives the editor.
    void SetUp() override {
        writeIni("[SYSTEM]\njsMode=1\n");
        applySettings();
        // Problems are collected in the order they are reported, so lastProblem is always the most
        // recent one.
        QObject::connect(editor.get(), &RundownEditor::problemReported,
                         [this](const QString& text) { problems << text; });
        editor->resize(1000, 500);
        editor->show();
    }
    void TearDown() override {
        // A refusal leaves its message box open; close it so the next test starts clean.
        for (QMessageBox* box : editor->findChildren<QMessageBox*>())
            box->close();
    }

    // Because this is an ASSERT in a void helper, a failed replaceAll ends only fill, and the test
    // goes on with whatever the rundown then holds.
    void fill(const QStringList& titles) { ASSERT_TRUE(rundown.replaceAll(titledItems(titles))); }

    QStringList titles() const {
        QStringList out;
        for (const RundownItem& item : rundown.items())
            out << item.title;
        return out;
    }
    // Reads the cell's default-role data as text, which is what the table displays.
    QString cell(int row, Field field) const {
        return table()->model()->index(row, int(field)).data().toString();
    }
    QTableView* table() const { return editor->table(); }
    QUndoStack* stack() const { return editor->undoStack(); }
    QAction* action(Command command) const { return editor->action(command); }

    // Rows first..last selected, as a click and a shift-click would.
    void select(int first, int last) {
        QItemSelectionModel* selection = table()->selectionModel();
        // NoUpdate makes `first` the current index without touching the selection, so it becomes
        // the anchor a shift-click extends from.
        selection->setCurrentIndex(table()->model()->index(first, 0), QItemSelectionModel::NoUpdate);
        // The Rows flag widens the range from column 0 to whole rows.
        selection->select(QItemSelection(table()->model()->index(first, 0), table()->model()->index(last, 0)),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // It returns an empty string when nothing was reported, so startsWith or contains checks fail
    // instead of reading past the end.
    QString lastProblem() const { return problems.isEmpty() ? QString() : problems.back(); }

    // The declaration order matters: the runner takes the rundown and the editor takes both, so
    // they are built in this order and destroyed in reverse, with the editor going first.
    Rundown rundown;
    RundownRunner runner{rundown, engine, clock};
    std::unique_ptr<RundownEditor> editor = std::make_unique<RundownEditor>(rundown, &runner);
    QStringList problems;
};

#pragma once

#include "rundown_item.h"

#include <QUndoCommand>

#include <vector>

class Rundown;

// The console's edits of the rundown as commands for a QUndoStack. Each does
// its edit on redo (also when pushed) and the reverse on undo; one that the
// rundown refuses (an invalid item, too many items) makes itself obsolete, so
// the stack drops it.

class InsertItemsCommand : public QUndoCommand {
public:
    InsertItemsCommand(Rundown& rundown, int at, std::vector<RundownItem> items, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    Rundown& m_rundown;
    int m_at;
    std::vector<RundownItem> m_items;
};

// A copy of the item right after it.
InsertItemsCommand* makeDuplicateCommand(Rundown& rundown, int index);

class RemoveItemsCommand : public QUndoCommand {
public:
    RemoveItemsCommand(Rundown& rundown, int first, int count, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    Rundown& m_rundown;
    int m_first;
    int m_count;
    std::vector<RundownItem> m_removed;
    int m_currentBefore = -1;
};

class MoveItemCommand : public QUndoCommand {
public:
    MoveItemCommand(Rundown& rundown, int from, int to, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    Rundown& m_rundown;
    int m_from;
    int m_to;
};

class EditItemCommand : public QUndoCommand {
public:
    EditItemCommand(Rundown& rundown, int index, RundownItem item, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    Rundown& m_rundown;
    int m_index;
    RundownItem m_after;
    RundownItem m_before;
};

// An import or a paste over everything.
class ReplaceAllCommand : public QUndoCommand {
public:
    ReplaceAllCommand(Rundown& rundown, std::vector<RundownItem> items, int current, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    Rundown& m_rundown;
    std::vector<RundownItem> m_after;
    int m_currentAfter;
    std::vector<RundownItem> m_before;
    int m_currentBefore = -1;
};

#pragma once

#include "rundown_item.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class QUndoStack;
class Rundown;
class RundownRunner;

// The editor's changes to the rundown as undoable commands, each checked
// first: one that would remove the item on stage while it runs, or grow the
// rundown past its limit, is refused with the reason (an empty text means
// done). Rows are 0-based; first..last is an inclusive block.
class RundownEdits {
    Q_DECLARE_TR_FUNCTIONS(RundownEdits)

public:
    RundownEdits(Rundown& rundown, QUndoStack& stack, const RundownRunner* runner)
        : m_rundown(rundown), m_stack(stack), m_runner(runner) {}

    QString insert(int at, const std::vector<RundownItem>& items);
    QString duplicate(int first, int last); // the copies right after the block
    QString remove(int first, int last);
    QString moveBlock(int first, int last, int step); // step -1: up one row, +1: down one row
    QString move(int from, int to);
    QString edit(int row, const RundownItem& item);
    QString replaceAll(const std::vector<RundownItem>& items); // an import

    static RundownItem newItem();

private:
    QString room(std::size_t added) const;
    int runningItem() const;

    Rundown& m_rundown;
    QUndoStack& m_stack;
    const RundownRunner* m_runner;
};

/*
 * Undoable commands that change the rundown: each constructor only records its arguments and
 * builds the text shown on the undo stack, redo makes the change and undo reverses it. Insert,
 * move and edit let the rundown decide and mark themselves obsolete when it reports failure, while
 * remove checks its own range first. Remove, edit and replace-all take their before state on every
 * redo, so undo puts back what was there when the command last ran. Each undo assumes the matching
 * redo succeeded.
 */
#include "rundown_commands.h"

#include "rundown.h"

#include <QCoreApplication>

namespace {

// The texts of this file, under their translation context.
struct Text {
    // Gives this file a tr() under the Rundown translation context, so these texts are translated
    // together with the rundown's own.
    Q_DECLARE_TR_FUNCTIONS(Rundown)
};

} // namespace

// One item gets the plain text; three items, for example, give "添加 3 个议程项".
InsertItemsCommand::InsertItemsCommand(Rundown& rundown, int at, std::vector<RundownItem> items, QUndoCommand* parent)
    : QUndoCommand(items.size() == 1 ? Text::tr("添加议程项") : Text::tr("添加 %1 个议程项").arg(items.size()), parent),
      m_rundown(rundown), m_at(at), m_items(std::move(items)) {}

void InsertItemsCommand::redo() {
    // Runs when the command is pushed; a refused insert becomes obsolete instead of staying
    // undoable.
    setObsolete(!m_rundown.insertItems(m_at, m_items));
}

void InsertItemsCommand::undo() {
    // Removes as many items as were inserted, starting where they went in.
    m_rundown.removeItems(m_at, int(m_items.size()));
}

InsertItemsCommand* makeDuplicateCommand(Rundown& rundown, int index) {
    // An invalid index leaves the copy empty.
    std::vector<RundownItem> copy;
    if (rundown.isValidIndex(index))
        copy.push_back(rundown.item(index));
    auto* command = new InsertItemsCommand(rundown, index + 1, std::move(copy));
    // Replaces the insert text, so the stack shows a duplicate rather than an add.
    command->setText(Text::tr("复制议程项"));
    return command;
}

RemoveItemsCommand::RemoveItemsCommand(Rundown& rundown, int first, int count, QUndoCommand* parent)
    : QUndoCommand(count == 1 ? Text::tr("删除议程项") : Text::tr("删除 %1 个议程项").arg(count), parent),
      m_rundown(rundown), m_first(first), m_count(count) {}

void RemoveItemsCommand::redo() {
    // Example: first 3 and count 2 on a four-item rundown gives 5 > 4, so nothing is removed and
    // the command is dropped.
    if (m_count <= 0 || m_first < 0 || m_first + m_count > m_rundown.count()) {
        setObsolete(true);
        return;
    }
    // The removed items and the current index are saved before removal, so undo can reinsert them
    // and restore the loaded item, whose index removal may change.
    m_removed.assign(m_rundown.items().begin() + m_first, m_rundown.items().begin() + m_first + m_count);
    m_currentBefore = m_rundown.current();
    m_rundown.removeItems(m_first, m_count);
}

void RemoveItemsCommand::undo() {
    m_rundown.insertItems(m_first, m_removed);
    // Set after the reinsert, since the saved index refers to the full list.
    m_rundown.setCurrent(m_currentBefore);
}

MoveItemCommand::MoveItemCommand(Rundown& rundown, int from, int to, QUndoCommand* parent)
    : QUndoCommand(Text::tr("移动议程项"), parent), m_rundown(rundown), m_from(from), m_to(to) {}

void MoveItemCommand::redo() {
    setObsolete(!m_rundown.move(m_from, m_to));
}

void MoveItemCommand::undo() {
    // Moving the item back from its new place to its old one reverses the move.
    m_rundown.move(m_to, m_from);
}

EditItemCommand::EditItemCommand(Rundown& rundown, int index, RundownItem item, QUndoCommand* parent)
    : QUndoCommand(Text::tr("修改议程项"), parent), m_rundown(rundown), m_index(index), m_after(std::move(item)) {}

void EditItemCommand::redo() {
    if (!m_rundown.isValidIndex(m_index)) {
        setObsolete(true);
        return;
    }
    // The before state is read on each redo, so a redo after undo restores the latest item rather
    // than an older copy.
    m_before = m_rundown.item(m_index);
    setObsolete(!m_rundown.setItem(m_index, m_after));
}

void EditItemCommand::undo() {
    m_rundown.setItem(m_index, m_before);
}

ReplaceAllCommand::ReplaceAllCommand(Rundown& rundown, std::vector<RundownItem> items, int current,
                                     QUndoCommand* parent)
    : QUndoCommand(Text::tr("替换议程"), parent), m_rundown(rundown), m_after(std::move(items)),
      m_currentAfter(current) {}

void ReplaceAllCommand::redo() {
    // The whole list and current index are saved so undo can return to them in one replace.
    m_before = m_rundown.items();
    m_currentBefore = m_rundown.current();
    setObsolete(!m_rundown.replaceAll(m_after, m_currentAfter));
}

void ReplaceAllCommand::undo() {
    m_rundown.replaceAll(m_before, m_currentBefore);
}

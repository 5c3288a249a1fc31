/*
 * Checks each change the editor asks for and, when it passes, pushes the matching command onto the
 * undo stack, which runs it at once. Every method returns an empty text both when the change was
 * pushed and when the request was out of range or changed nothing, and a translated reason only
 * when it refused; the editor treats only a non-empty text as a refusal. When there is a runner,
 * it is asked which item is timing, so that removing a block or replacing the list cannot drop
 * that item.
 */
#include "rundown_edits.h"

#include "rundown.h"
#include "rundown_commands.h"
#include "rundown_runner.h"

#include <QUndoStack>

#include <algorithm>

RundownItem RundownEdits::newItem() {
    RundownItem item;
    item.title = tr("新议程项");
    return item;
}

int RundownEdits::runningItem() const {
    return m_runner ? m_runner->runningItem() : -1;
}

QString RundownEdits::room(std::size_t added) const {
    // Counts are compared as size_t so a large batch cannot overflow int; the check fails when the
    // current count plus the added items exceeds maxItems.
    if (std::size_t(m_rundown.count()) + added > std::size_t(RundownLimits::maxItems))
        return tr("议程最多 %1 项，现有 %2 项").arg(RundownLimits::maxItems).arg(m_rundown.count());
    return {};
}

QString RundownEdits::insert(int at, const std::vector<RundownItem>& items) {
    if (items.empty())
        return {};
    if (QString problem = room(items.size()); !problem.isEmpty())
        return problem;
    // The first item that fails stops the insert; its number is counted from 1 within the batch,
    // not the rundown.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (QString problem = itemProblem(items[i]); !problem.isEmpty())
            return tr("第 %1 项：%2").arg(i + 1).arg(problem);
    // The insert position is clamped, so -1 becomes 0 and a row past the end becomes the count.
    m_stack.push(new InsertItemsCommand(m_rundown, std::clamp(at, 0, m_rundown.count()), items));
    return {};
}

QString RundownEdits::duplicate(int first, int last) {
    if (!m_rundown.isValidIndex(first) || !m_rundown.isValidIndex(last) || first > last)
        return {};
    // One item goes through makeDuplicateCommand, which gives the command its duplicate text; a
    // longer block goes through insert, which also checks room and each item.
    if (first == last) {
        if (QString problem = room(1); !problem.isEmpty())
            return problem;
        m_stack.push(makeDuplicateCommand(m_rundown, first));
        return {};
    }
    const auto& items = m_rundown.items();
    return insert(last + 1, std::vector<RundownItem>(items.begin() + first, items.begin() + last + 1));
}

QString RundownEdits::remove(int first, int last) {
    if (!m_rundown.isValidIndex(first) || !m_rundown.isValidIndex(last) || first > last)
        return {};
    const int running = runningItem();
    // Refused when the timing item lies anywhere inside the block, ends included.
    if (running >= first && running <= last)
        return tr("第 %1 项正在计时，不能删除；请先停止计时").arg(running + 1);
    m_stack.push(new RemoveItemsCommand(m_rundown, first, last - first + 1));
    return {};
}

QString RundownEdits::moveBlock(int first, int last, int step) {
    if (!m_rundown.isValidIndex(first) || !m_rundown.isValidIndex(last) || first > last)
        return {};
    // Moving a block one row is moving its neighbour to its other side.
    if (step < 0 && first > 0)
        return move(first - 1, last);
    if (step > 0 && last + 1 < m_rundown.count())
        return move(last + 1, first);
    return {};
}

QString RundownEdits::move(int from, int to) {
    // Moving a row onto itself is a no-op and pushes nothing.
    if (from == to || !m_rundown.isValidIndex(from) || !m_rundown.isValidIndex(to))
        return {};
    m_stack.push(new MoveItemCommand(m_rundown, from, to));
    return {};
}

QString RundownEdits::edit(int row, const RundownItem& item) {
    if (!m_rundown.isValidIndex(row))
        return {};
    if (QString problem = itemProblem(item); !problem.isEmpty())
        return problem;
    m_stack.push(new EditItemCommand(m_rundown, row, item));
    return {};
}

QString RundownEdits::replaceAll(const std::vector<RundownItem>& items) {
    if (items.size() > std::size_t(RundownLimits::maxItems))
        return tr("议程最多 %1 项").arg(RundownLimits::maxItems);
    // The item on stage stays current where the new list has it unchanged; while it runs it must be there.
    int current = -1;
    if (m_rundown.isValidIndex(m_rundown.current())) {
        // Items are compared by value, and the first equal item in the new list becomes current.
        const auto found = std::find(items.begin(), items.end(), m_rundown.item(m_rundown.current()));
        if (found != items.end())
            current = int(found - items.begin());
    }
    const int running = runningItem();
    // While an item is timing, a new list without it is refused, as a current of -1 would leave
    // nothing loaded.
    if (running >= 0 && current < 0)
        return tr("正在计时的第 %1 项不在新的议程中；请先停止计时").arg(running + 1);
    m_stack.push(new ReplaceAllCommand(m_rundown, items, current));
    return {};
}

/*
 * Builds the operator's rundown widget: a table view over a drag proxy of the table model, a row
 * of action buttons and a now/next label. Every change goes through m_edits, which checks it and
 * pushes a command onto this editor's undo stack; apply turns a returned reason into a warning
 * box, and the caller then reselects the rows the edit produced. Signals from the rundown, the
 * table's selection and the runner all lead to updateState, which enables the actions, rewrites
 * the now/next line and tells the delegate which row is next. m_edits is built after m_stack
 * because it takes the stack and is declared after it.
 */
#include "rundown_editor.h"

#include "rundown.h"
#include "rundown_commands.h"
#include "rundown_csv.h"
#include "rundown_item_delegate.h"
#include "rundown_row_drag_model.h"
#include "rundown_runner.h"
#include "rundown_table_model.h"
#include "timer_engine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QSaveFile>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

using Field = RundownTableModel::Field;

// Titles may run to thousands of characters; the now/next line shows their start.
QString shortTitle(const QString& title) {
    // Example: a 50-character title shows its first 40 characters and an ellipsis; 40 or fewer are
    // shown whole.
    constexpr int shown = 40;
    return title.size() > shown ? title.left(shown) + QChar(0x2026) : title;
}

// None gives an empty text, which clears the Load action's status tip in updateState.
QString loadRefusalText(LoadRefusal refusal) {
    switch (refusal) {
    case LoadRefusal::None:
        return {};
    case LoadRefusal::RunActive:
        return RundownEditor::tr("计时进行中，不能载入其他项；请先停止计时");
    case LoadRefusal::NoSuchItem:
        return RundownEditor::tr("请先选择要载入的议程项");
    case LoadRefusal::NoNextItem:
        return RundownEditor::tr("没有下一项");
    case LoadRefusal::NoPreviousItem:
        return RundownEditor::tr("没有上一项");
    }
    // Reached only for a value outside the listed cases.
    return {};
}

} // namespace

RundownEditor::RundownEditor(Rundown& rundown, RundownRunner* runner, QWidget* parent)
    : QWidget(parent), m_rundown(rundown), m_runner(runner), m_stack(new QUndoStack(this)),
      m_edits(rundown, *m_stack, runner) {
    m_model = new RundownTableModel(rundown, this);
    // Inline cell edits become undoable commands through m_edits, and a refused one is reported.
    m_model->setCommitter([this](int row, const RundownItem& item) { apply(m_edits.edit(row, item)); });
    // The drag proxy reports a dropped row as from/to; when the move is made the row is selected
    // at its new place.
    m_dragModel = new RundownRowDragModel([this](int from, int to) {
        if (apply(m_edits.move(from, to)))
            selectRows(to, to);
    }, this);
    m_dragModel->setSourceModel(m_model);
    m_delegate = new RundownItemDelegate(this);
    // The delegate signals when the model rejected typed text; the row and column tell which
    // reason to give.
    connect(m_delegate, &RundownItemDelegate::editRefused, this,
            [this](const QModelIndex& index, const QString& text) { reportEditRefused(index.row(), index.column(), text); });

    // Actions come first because the buttons show them, and the layout before the connections
    // below because m_table is created there.
    buildActions();
    buildLayout();

    connect(&rundown, &Rundown::changed, this, &RundownEditor::updateState);
    connect(&rundown, &Rundown::currentChanged, this, &RundownEditor::updateState);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RundownEditor::updateState);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RundownEditor::updateState);
    if (m_runner) {
        connect(m_runner, &RundownRunner::loaded, this, &RundownEditor::updateState);
        connect(&m_runner->engine(), &TimerEngine::runStateChanged, this, &RundownEditor::updateState);
    }
    // Sets the actions and the now/next line for the rundown as it is at construction.
    updateState();
}

void RundownEditor::buildActions() {
    // Each action is added to the widget, stored by its Command value for action(), and with
    // WidgetWithChildrenShortcut its keys work only while focus is inside this editor.
    const auto make = [this](Command command, const QString& text, const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        m_actions[std::size_t(command)] = action;
        return action;
    };
    make(Command::Add, tr("添加"), {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_N)},
         &RundownEditor::addItem);
    make(Command::Duplicate, tr("复制"), {QKeySequence(Qt::CTRL | Qt::Key_D)}, &RundownEditor::duplicateSelection);
    make(Command::Remove, tr("删除"), {QKeySequence(Qt::Key_Delete)}, &RundownEditor::removeSelection);
    make(Command::MoveUp, tr("上移"), {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { moveSelection(-1); });
    make(Command::MoveDown, tr("下移"), {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { moveSelection(1); });
    make(Command::Undo, tr("撤销"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { m_stack->undo(); });
    make(Command::Redo, tr("重做"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         [this] { m_stack->redo(); });
    make(Command::Paste, tr("粘贴"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
         [this] { pasteText(QApplication::clipboard()->text()); });
    make(Command::ImportCsv, tr("导入 CSV…"), {}, &RundownEditor::chooseImportFile);
    make(Command::ExportCsv, tr("导出 CSV…"), {}, &RundownEditor::chooseExportFile);
    make(Command::Load, tr("载入"), {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         &RundownEditor::loadSelected);
    // Stays off until updateState finds the runner allows a load.
    action(Command::Load)->setEnabled(false);
    // Undo and Redo follow the stack from here on; they start disabled because the stack starts
    // empty.
    connect(m_stack, &QUndoStack::canUndoChanged, action(Command::Undo), &QAction::setEnabled);
    connect(m_stack, &QUndoStack::canRedoChanged, action(Command::Redo), &QAction::setEnabled);
    action(Command::Undo)->setEnabled(false);
    action(Command::Redo)->setEnabled(false);
    // Only actions with a key get one in their tooltip, showing the first key, for example "添加
    // (Ins)".
    for (QAction* a : m_actions)
        if (!a->shortcut().isEmpty())
            a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), a->shortcut().toString(QKeySequence::NativeText)));
}

void RundownEditor::buildLayout() {
    auto* buttons = new QHBoxLayout;
    for (const Command command : {Command::Load, Command::Add, Command::Duplicate, Command::Remove, Command::MoveUp,
                                  Command::MoveDown, Command::Undo, Command::Redo, Command::Paste, Command::ImportCsv,
                                  Command::ExportCsv}) {
        // Without a runner there is no Load button; the action and its shortcut still exist, and
        // loadSelected then does nothing.
        if (command == Command::Load && !m_runner)
            continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action(command));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    m_nowNext = new QLabel(this);
    m_nowNext->setTextFormat(Qt::PlainText);

    m_table = new QTableView(this);
    // The view shows the drag proxy, and this file builds its indexes there with rundown row
    // numbers.
    m_table->setModel(m_dragModel);
    m_table->setItemDelegate(m_delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single contiguous block, so the selection always fits the first..last pair that
    // selectedBlock returns.
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab leaves the table for the buttons; arrows move between cells and Tab moves on while editing.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDropIndicatorShown(true);
    m_table->setDragDropOverwriteMode(false);
    m_table->setDragDropMode(QAbstractItemView::InternalMove);
    m_table->setDefaultDropAction(Qt::MoveAction);
    // Fixed row heights and column widths: nothing measures every row, so thousands of items scroll at once.
    QHeaderView* rows = m_table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is the font height plus 8 pixels.
    rows->setDefaultSectionSize(fontMetrics().height() + 8);
    rows->setToolTip(tr("双击行号载入该项"));
    // Double-clicking a row number selects that row and loads it.
    connect(rows, &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        selectRows(row, row);
        loadSelected();
    });
    QHeaderView* columns = m_table->horizontalHeader();
    columns->setStretchLastSection(false);
    // Column widths are counted in the width of one wide character, so the Title column starts at
    // 16 such widths.
    const int em = fontMetrics().horizontalAdvance(QChar(0x4E2D));
    const std::array<int, RundownTableModel::fieldCount> widths{16, 6, 5, 6, 7, 4, 10, 7};
    for (int column = 0; column < RundownTableModel::fieldCount; ++column)
        columns->resizeSection(column, widths[std::size_t(column)] * em);
    // The title column takes all width the other columns leave.
    columns->setSectionResizeMode(int(Field::Title), QHeaderView::Stretch);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_nowNext);
    layout->addWidget(m_table, 1);
    // Focus given to the editor goes to the table, where its shortcuts apply.
    setFocusProxy(m_table);
}

std::pair<int, int> RundownEditor::selectedBlock() const {
    // Rows are taken from the minimum and maximum of the selected rows: rows 4, 2 and 3 give (2,
    // 4).
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        // With nothing selected the current cell's row counts as a one-row block.
        const int row = m_table->currentIndex().row();
        return row >= 0 ? std::pair{row, row} : std::pair{-1, -1};
    }
    int first = rows.front().row();
    int last = first;
    for (const QModelIndex& index : rows) {
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    return {first, last};
}

void RundownEditor::selectRows(int first, int last) {
    // Invalid rows are ignored, such as a selection asked for after the last item was removed.
    if (!m_rundown.isValidIndex(first) || !m_rundown.isValidIndex(last))
        return;
    // Keeps the column the cursor was in, or the first when there is none.
    const int column = std::max(0, m_table->currentIndex().column());
    QItemSelectionModel* selection = m_table->selectionModel();
    // NoUpdate moves the cursor without changing the selection; the next call then selects the
    // whole rows.
    selection->setCurrentIndex(m_dragModel->index(first, column), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(m_dragModel->index(first, 0), m_dragModel->index(last, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(m_dragModel->index(first, column));
}

void RundownEditor::addItem() {
    const auto [first, last] = selectedBlock();
    // A new item goes after the selected block, or at the end when nothing is selected.
    const int at = last >= 0 ? last + 1 : m_rundown.count();
    if (!apply(m_edits.insert(at, {RundownEdits::newItem()})))
        return;
    selectRows(at, at);
    // The new item's title is what the operator types next.
    m_table->setCurrentIndex(m_dragModel->index(at, int(Field::Title)));
    m_table->edit(m_dragModel->index(at, int(Field::Title)));
}

void RundownEditor::duplicateSelection() {
    const auto [first, last] = selectedBlock();
    // Example: block 2..4 puts its copies at 5..7, that is last + 1 through last + 1 + (4 − 2).
    if (first >= 0 && apply(m_edits.duplicate(first, last)))
        selectRows(last + 1, last + 1 + (last - first));
}

void RundownEditor::removeSelection() {
    const auto [first, last] = selectedBlock();
    if (first < 0 || !apply(m_edits.remove(first, last)))
        return;
    // The row that took the first removed place is selected, or the last remaining one when the
    // block was at the end; an emptied rundown gives -1, which selectRows ignores.
    const int next = std::min(first, m_rundown.count() - 1);
    selectRows(next, next);
}

void RundownEditor::moveSelection(int step) {
    const auto [first, last] = selectedBlock();
    // A block already at the top or bottom has nowhere to go; the matching actions are disabled
    // too.
    if (first < 0 || (step < 0 && first == 0) || (step > 0 && last + 1 >= m_rundown.count()))
        return;
    if (apply(m_edits.moveBlock(first, last, step)))
        selectRows(first + step, last + step);
}

void RundownEditor::pasteText(const QString& text) {
    // A blank clipboard is ignored without a message.
    if (text.trimmed().isEmpty())
        return;
    // All pasted text is parsed before anything changes, so a parse error leaves the rundown as it
    // was.
    const RundownTableResult pasted = pasteRundownRows(text);
    if (pasted.error) {
        report(tr("粘贴失败，议程未改变。%1").arg(pasted.error->message()));
        return;
    }
    const auto [first, last] = selectedBlock();
    const int at = last >= 0 ? last + 1 : m_rundown.count();
    // Pasted rows go after the selected block, like a new item, and are then selected together.
    if (apply(m_edits.insert(at, pasted.items)))
        selectRows(at, at + int(pasted.items.size()) - 1);
}

void RundownEditor::loadSelected() {
    if (!m_runner)
        return;
    // The first row of the selected block, or -1 with nothing selected; the runner decides whether
    // it can be loaded.
    const int row = selectedBlock().first;
    if (const LoadRefusal refusal = m_runner->load(row); refusal != LoadRefusal::None)
        report(loadRefusalText(refusal));
}

bool RundownEditor::importCsvFile(const QString& path) {
    // Far more than 10,000 items of long text; anything larger is not a rundown.
    constexpr qint64 largestFile = 512LL * 1024 * 1024;
    QFile file(path);
    // The size is read before opening; a file that is too large is not read at all.
    if (file.size() > largestFile) {
        report(tr("导入失败，议程未改变。文件太大"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report(tr("导入失败，议程未改变。无法读取 %1：%2").arg(path, file.errorString()));
        return false;
    }
    // The whole file is read and parsed before the rundown is touched.
    const RundownTableResult imported = importRundownCsv(file.readAll());
    if (imported.error) {
        report(tr("导入失败，议程未改变。%1").arg(imported.error->message()));
        return false;
    }
    // An import replaces the whole list as one undoable command, which m_edits may still refuse.
    return apply(m_edits.replaceAll(imported.items));
}

bool RundownEditor::exportCsvFile(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(exportRundownCsv(m_rundown.items())) < 0 || !file.commit()) {
        report(tr("导出失败：%1").arg(file.errorString()));
        return false;
    }
    return true;
}

void RundownEditor::chooseImportFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("导入议程"), QString(), tr("CSV 文件 (*.csv *.txt);;所有文件 (*)"));
    if (!path.isEmpty())
        importCsvFile(path);
}

void RundownEditor::chooseExportFile() {
    QString path = QFileDialog::getSaveFileName(this, tr("导出议程"), tr("议程.csv"), tr("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    // A name typed without the extension gets ".csv" appended.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QLatin1String(".csv");
    exportCsvFile(path);
}

bool RundownEditor::apply(const QString& problem) {
    // An empty text from m_edits means the edit was pushed.
    if (problem.isEmpty())
        return true;
    report(problem);
    return false;
}

void RundownEditor::reportEditRefused(int row, int column, const QString& text) {
    if (!m_rundown.isValidIndex(row))
        return;
    QString reason;
    // The column selects the reason: start and duration texts failed to parse, so their reason is
    // the format they need.
    switch (Field(column)) {
    case Field::Start:
        reason = tr("开始时间须为 HH:MM（00:00 到 23:59），或留空以接在上一项之后");
        break;
    case Field::Duration:
        reason = tr("时长须为 0:00:00 到 99:59:59 之间的时:分:秒、分:秒或秒数");
        break;
    default: {
        // For the other columns the refused text is put into a copy of the item so itemProblem can
        // say what is wrong with it; Title and Speaker set their own field, any other column sets
        // the note.
        RundownItem edited = m_rundown.item(row);
        (column == int(Field::Title) ? edited.title : column == int(Field::Speaker) ? edited.speaker : edited.note) =
            text;
        reason = itemProblem(edited);
        break;
    }
    }
    // Rows are shown counted from 1.
    report(tr("第 %1 项没有修改：%2").arg(row + 1).arg(reason));
}

void RundownEditor::report(const QString& text) {
    // One box is made on the first report and reused, so a later report replaces the text of one
    // still open.
    if (!m_problemBox) {
        m_problemBox = new QMessageBox(QMessageBox::Warning, tr("议程"), QString(), QMessageBox::Ok, this);
        m_problemBox->setTextFormat(Qt::PlainText);
    }
    m_problemBox->setText(text);
    m_problemBox->open(); // window-modal, without a nested event loop: the run goes on behind it
    // Also sent as a signal, so code outside the editor can receive each reported problem.
    emit problemReported(text);
}

void RundownEditor::updateState() {
    const auto [first, last] = selectedBlock();
    const bool selected = first >= 0;
    action(Command::Duplicate)->setEnabled(selected);
    action(Command::Remove)->setEnabled(selected);
    action(Command::MoveUp)->setEnabled(selected && first > 0);
    // Move down needs a row below the block.
    action(Command::MoveDown)->setEnabled(selected && last + 1 < m_rundown.count());
    action(Command::ExportCsv)->setEnabled(m_rundown.count() > 0);
    if (m_runner) {
        // The runner's reason for refusing the selected row becomes the Load action's status tip,
        // empty when the load is allowed.
        const LoadRefusal refusal = m_runner->canLoad(first);
        action(Command::Load)->setEnabled(refusal == LoadRefusal::None);
        action(Command::Load)->setStatusTip(loadRefusalText(refusal));
    }

    const int current = m_rundown.current();
    // With no current item (current is -1), next is row 0 of a non-empty rundown, so the first row
    // is marked.
    const int next = current + 1 < m_rundown.count() ? current + 1 : -1;
    m_delegate->setNextRow(next);
    const auto describe = [this](int row) {
        // Each entry reads as its 1-based number and shortened title.
        return tr("%1. %2").arg(row + 1).arg(shortTitle(m_rundown.item(row).title));
    };
    QString line = m_rundown.isValidIndex(current) ? tr("当前：%1").arg(describe(current)) : tr("当前：无");
    // The timing note appears while the runner reports an item running.
    if (m_runner && m_runner->runningItem() >= 0)
        line += tr("（计时中）");
    line += QStringLiteral("    ") + (next >= 0 ? tr("下一项：%1").arg(describe(next)) : tr("下一项：无"));
    m_nowNext->setText(line);
    // Repaints the rows so the delegate's current and next highlights follow the change.
    m_table->viewport()->update();
}

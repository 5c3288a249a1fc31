#include "rundown_csv.h"

#include "rundown_fields.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Rundown)
};

enum class Column { Title, Speaker, Start, Duration, Mode, Stage, Note, EndAction };

struct ColumnName {
    Column column;
    const char* key;
    const char* name;
};

// Also the order of the columns of an export and of rows pasted without a header.
const std::array<ColumnName, 8> columns{{
    {Column::Title, "title", QT_TRANSLATE_NOOP("Rundown", "标题")},
    {Column::Speaker, "speaker", QT_TRANSLATE_NOOP("Rundown", "演讲人")},
    {Column::Start, "start", QT_TRANSLATE_NOOP("Rundown", "开始")},
    {Column::Duration, "duration", QT_TRANSLATE_NOOP("Rundown", "时长")},
    {Column::Mode, "mode", QT_TRANSLATE_NOOP("Rundown", "计时方式")},
    {Column::Stage, "stage", QT_TRANSLATE_NOOP("Rundown", "阶段")},
    {Column::Note, "note", QT_TRANSLATE_NOOP("Rundown", "备注")},
    {Column::EndAction, "endAction", QT_TRANSLATE_NOOP("Rundown", "结束后")},
}};

std::optional<Column> columnNamed(const QString& text) {
    const QString wanted = text.trimmed();
    for (const ColumnName& c : columns)
        if (wanted.compare(QLatin1String(c.key), Qt::CaseInsensitive) == 0 || wanted == QString::fromUtf8(c.name) ||
            wanted == Text::tr(c.name))
            return c.column;
    return std::nullopt;
}

struct Record {
    int line = 0;
    QStringList cells;
};

struct Records {
    std::vector<Record> rows;
    std::optional<RundownTableError> error;
};

// An empty line, or a row of empty cells as spreadsheets write blank rows.
bool isBlank(const Record& record) {
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](const QString& c) { return c.trimmed().isEmpty(); });
}

// Splits text into rows of cells as spreadsheets quote them: a quoted cell may
// hold the separator, line breaks and doubled quotes. Blank lines are skipped.
Records splitRecords(const QString& text, QChar separator) {
    Records out;
    Record record{1, {}};
    QString cell;
    int line = 1;
    bool quoted = false;     // inside a quoted cell
    bool afterQuote = false; // a quoted cell has just closed
    int quoteLine = 0;
    const auto endRecord = [&] {
        record.cells.append(cell);
        cell.clear();
        if (!isBlank(record))
            out.rows.push_back(std::move(record));
        record = Record{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
                afterQuote = true;
            } else {
                if (c == u'\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == separator) {
            record.cells.append(cell);
            cell.clear();
            afterQuote = false;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRecord();
            afterQuote = false;
        } else if (afterQuote && c.isSpace()) {
            // spaces after a closing quote are nothing
        } else if (afterQuote) {
            out.error = RundownTableError{line, Text::tr("引号后还有文字（引号内的引号须写成两个）")};
            return out;
        } else if (c == u'"') {
            if (!cell.trimmed().isEmpty()) {
                out.error = RundownTableError{line, Text::tr("文字中间有引号（引号内的引号须写成两个）")};
                return out;
            }
            cell.clear();
            quoted = true;
            quoteLine = line;
        } else {
            cell += c;
        }
    }
    if (quoted) {
        out.error = RundownTableError{quoteLine, Text::tr("引号没有结束")};
        return out;
    }
    if (!cell.isEmpty() || !record.cells.isEmpty())
        endRecord();
    return out;
}

// Which column each cell of a header row names; nothing when one is not a column name.
std::optional<std::vector<Column>> headerColumns(const Record& header, QString* problem) {
    std::vector<Column> result;
    for (const QString& cell : header.cells) {
        const auto column = columnNamed(cell);
        if (!column) {
            *problem = Text::tr("未知的列“%1”").arg(cell.trimmed().left(40));
            return std::nullopt;
        }
        if (std::find(result.begin(), result.end(), *column) != result.end()) {
            *problem = Text::tr("列“%1”出现了两次").arg(cell.trimmed().left(40));
            return std::nullopt;
        }
        result.push_back(*column);
    }
    return result;
}

bool readCell(Column column, const QString& raw, RundownItem* item, QString* problem) {
    const QString cell = raw.trimmed();
    switch (column) {
    case Column::Title:
        item->title = raw;
        return true;
    case Column::Speaker:
        item->speaker = raw;
        return true;
    case Column::Note:
        item->note = raw;
        return true;
    case Column::Start:
        if (cell.isEmpty())
            return true;
        item->plannedStart = startFromText(cell);
        if (!item->plannedStart)
            *problem = Text::tr("开始时间“%1”不是 HH:MM").arg(cell.left(20));
        return item->plannedStart.has_value();
    case Column::Duration: {
        if (cell.isEmpty())
            return true;
        const auto seconds = durationFromText(cell);
        if (!seconds || *seconds > RundownLimits::maxDurationSeconds) {
            *problem = Text::tr("时长“%1”须为 0 到 99:59:59 之间的秒数、分:秒或时:分:秒").arg(cell.left(20));
            return false;
        }
        item->durationSeconds = int(*seconds);
        return true;
    }
    case Column::Mode: {
        if (cell.isEmpty())
            return true;
        const auto mode = countModeFromText(cell);
        if (!mode)
            *problem = Text::tr("未知的计时方式“%1”").arg(cell.left(20));
        item->mode = mode.value_or(item->mode);
        return mode.has_value();
    }
    case Column::Stage: {
        if (cell.isEmpty())
            return true;
        bool ok = false;
        const int stage = cell.toInt(&ok);
        if (!ok || stage < RundownLimits::firstStage || stage > RundownLimits::lastStage) {
            *problem = Text::tr("阶段须在 1 到 8 之间");
            return false;
        }
        item->stage = stage;
        return true;
    }
    case Column::EndAction: {
        if (cell.isEmpty())
            return true;
        const auto action = endActionFromText(cell);
        if (!action)
            *problem = Text::tr("未知的结束动作“%1”").arg(cell.left(20));
        item->endAction = action.value_or(item->endAction);
        return action.has_value();
    }
    }
    return false;
}

RundownTableResult failure(int line, const QString& reason) {
    return {{}, RundownTableError{line, reason}};
}

// The rows after the header as items; a row may be short only when allowShort.
RundownTableResult itemsFromRows(const std::vector<Record>& rows, std::size_t first, const std::vector<Column>& layout,
                                 bool allowShort) {
    RundownTableResult result;
    if (rows.size() - first > std::size_t(RundownLimits::maxItems))
        return failure(rows[first + std::size_t(RundownLimits::maxItems)].line,
                       Text::tr("议程最多 %1 项").arg(RundownLimits::maxItems));
    result.items.reserve(rows.size() - first);
    for (std::size_t r = first; r < rows.size(); ++r) {
        const Record& row = rows[r];
        const qsizetype expected = qsizetype(layout.size());
        if (row.cells.size() > expected || (!allowShort && row.cells.size() < expected))
            return failure(row.line, Text::tr("有 %1 列，应为 %2 列").arg(row.cells.size()).arg(expected));
        RundownItem item;
        QString problem;
        for (qsizetype c = 0; c < row.cells.size(); ++c)
            if (!readCell(layout[std::size_t(c)], row.cells[c], &item, &problem))
                return failure(row.line, problem);
        problem = itemProblem(item);
        if (!problem.isEmpty())
            return failure(row.line, problem);
        result.items.push_back(std::move(item));
    }
    return result;
}

// The line of the first byte sequence that is not UTF-8, or 0 when all of it is.
int firstLineNotUtf8(QByteArrayView bytes) {
    int line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(decoder(bytes.sliced(start, end - start)));
        if (decoder.hasError())
            return line;
        ++line;
        start = end + 1;
    }
    return 0;
}

QString csvCell(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r') &&
        !text.contains(u'\t'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString RundownTableError::message() const {
    return Text::tr("第 %1 行：%2").arg(line).arg(reason);
}

RundownTableResult importRundownCsv(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(view);
    if (decoder.hasError())
        return failure(firstLineNotUtf8(view),
                       Text::tr("不是 UTF-8 文字（也许是 GBK）；请在表格软件中另存为 UTF-8 的 CSV"));
    // The header decides the separator: a spreadsheet's tab-separated export has a tab there.
    const QString firstLine = text.left(text.indexOf(u'\n'));
    const Records records = splitRecords(text, firstLine.contains(u'\t') ? u'\t' : u',');
    if (records.error)
        return {{}, records.error};
    if (records.rows.empty())
        return failure(1, Text::tr("没有标题行"));
    QString problem;
    const auto layout = headerColumns(records.rows.front(), &problem);
    if (!layout)
        return failure(records.rows.front().line, problem);
    if (std::find(layout->begin(), layout->end(), Column::Title) == layout->end())
        return failure(records.rows.front().line, Text::tr("缺少“title”（标题）列"));
    return itemsFromRows(records.rows, 1, *layout, false);
}

RundownTableResult pasteRundownRows(const QString& text) {
    const Records records = splitRecords(text, u'\t');
    if (records.error)
        return {{}, records.error};
    if (records.rows.empty())
        return {};
    QString problem;
    if (const auto layout = headerColumns(records.rows.front(), &problem))
        return itemsFromRows(records.rows, 1, *layout, true);
    std::vector<Column> layout;
    layout.reserve(columns.size());
    for (const ColumnName& c : columns)
        layout.push_back(c.column);
    return itemsFromRows(records.rows, 0, layout, true);
}

QByteArray exportRundownCsv(const std::vector<RundownItem>& items) {
    QStringList header;
    for (const ColumnName& c : columns)
        header.append(QLatin1String(c.key));
    QString text = header.join(u',') + QStringLiteral("\r\n");
    for (const RundownItem& item : items) {
        const QStringList cells{csvCell(item.title),
                                csvCell(item.speaker),
                                item.plannedStart ? startText(*item.plannedStart) : QString(),
                                durationText(item.durationSeconds),
                                countModeKey(item.mode),
                                QString::number(item.stage),
                                csvCell(item.note),
                                endActionKey(item.endAction)};
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

#pragma once

#include "rundown_item.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The rundown as a table, for spreadsheets. Columns, named in the header row
// by their rundown.json key or their console name, in any order:
//   title 标题, speaker 演讲人, start 开始, duration 时长, mode 计时方式,
//   stage 阶段, note 备注, endAction 结束后
// title is required; absent columns and empty cells take the defaults.
// Durations are seconds, M:SS or H:MM:SS; modes and end actions their key or
// console name. A bad row fails the whole table: nothing is half imported.

struct RundownTableError {
    int line = 0; // counted from 1, as an editor shows the file; a quoted cell may span lines
    QString reason;
    QString message() const; // "第 4 行：…"
};

struct RundownTableResult {
    std::vector<RundownItem> items;
    std::optional<RundownTableError> error; // set: items is empty
};

// A CSV file: UTF-8 (a BOM is accepted), a header row, commas or tabs
// (whichever the header row uses), cells quoted as spreadsheets write them.
RundownTableResult importRundownCsv(const QByteArray& bytes);

// Rows pasted from a spreadsheet: tab-separated, with or without a header
// row; without one the columns are in the order above and trailing ones may be left out.
RundownTableResult pasteRundownRows(const QString& text);

// UTF-8 with a BOM (so spreadsheets read the Chinese right), the keys as
// header, CRLF line ends.
QByteArray exportRundownCsv(const std::vector<RundownItem>& items);

#pragma once

#include "rundown_item.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// The rundown as JSON, shared by rundown.json and the remote API:
//   {"items": [{"title": "", "speaker": "", "start": "HH:MM" or "", "duration": seconds,
//               "mode": "down"|"up"|"clock"|"to-end", "stage": 1..8, "note": "",
//               "endAction": "none"|"load-next"|"start-next"}, ...],
//    "current": i}
// current counts from 1, as the console shows the items; 0 (or absent) when
// none is loaded. Absent fields and null take their defaults; unknown ones are ignored.
// rundown.json also gives each item its "id" (see Rundown); an id that is not
// one is passed over as absent, so a file edited by hand still loads.

struct RundownDocument {
    std::vector<RundownItem> items;
    std::vector<QString> ids; // one per item, empty where the item had none
    int current = -1; // counted from 0 here; -1: none
};

struct RundownParseError {
    int index = -1; // the first bad item, counted from 0; -1: the document as a whole
    QString reason;
    QString message() const; // "第 3 项：阶段须在 1 到 8 之间", or the reason alone
};

struct RundownParseResult {
    RundownDocument document;
    std::optional<RundownParseError> error; // set: document is empty
};

RundownParseResult parseRundownJson(const QByteArray& json);
QJsonObject rundownItemToJson(const RundownItem& item);
// ids: the items' ids, written as "id"; none when empty (the remote API).
QJsonObject rundownToJson(const std::vector<RundownItem>& items, int current, const std::vector<QString>& ids = {});
// Indented, ends with a newline.
QByteArray rundownJsonBytes(const std::vector<RundownItem>& items, int current, const std::vector<QString>& ids = {});

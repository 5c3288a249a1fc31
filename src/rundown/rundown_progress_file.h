#pragma once

#include "rundown_item.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Rundown;

// When the items of the rundown actually ran, as kept across a restart in
// rundown-progress.json beside rundown.json:
//   {"saved": "2024-03-01T09:12:00Z",
//    "items": [{"id": "…", "started": "2024-03-01T09:03:00Z", "ended": "2024-03-01T09:13:00Z"}, ...]}
// Only items that have run are listed, under the ids rundown.json gives them;
// "ended" is absent while an item runs. Times are UTC, to the second.

struct SavedItemProgress {
    QString id;
    ItemProgress progress;

    bool operator==(const SavedItemProgress&) const = default;
};

struct ProgressDocument {
    QDateTime saved; // when it was written
    std::vector<SavedItemProgress> items;
};

// Progress written longer ago than this (or, with a clock put back, as far
// ahead) belongs to another day's event and is not applied.
inline constexpr qint64 progressKeptSeconds = 24 * 3600;

// The progress of rundown's items at saved.
ProgressDocument progressOf(const Rundown& rundown, const QDateTime& saved);
QByteArray progressJsonBytes(const ProgressDocument& document);
// The document, or none with the reason in *reason.
std::optional<ProgressDocument> parseProgressJson(const QByteArray& json, QString* reason);

// Whether progress saved then may be applied now.
bool isProgressRecent(const QDateTime& saved, const QDateTime& now);

// Gives each item of rundown whose id the document names the times it had;
// the others keep theirs. Returns how many items took times.
int applyProgress(Rundown& rundown, const ProgressDocument& document);

// rundown-progress.json beside rundown.json.
QString progressFileBeside(const QString& rundownFile);

// What reading the progress file found.
struct ProgressLoadReport {
    std::optional<ProgressDocument> document; // the file read whole
    bool found = false;                       // there was a file
    bool tooOld = false;                      // read, but not recent: not to be applied
    QString problem;                          // empty when all is well; otherwise for the user
    QString keptAsidePath;                    // where a damaged file was moved, if it was
};

// Reads path. A file that cannot be parsed is moved aside (as rundown.json
// is) and the report says so; a missing file is no progress.
ProgressLoadReport loadProgressFile(const QString& path, const QDateTime& now);

// Writes the document atomically: a crash leaves the old or the new file.
bool saveProgressFile(const QString& path, const ProgressDocument& document);

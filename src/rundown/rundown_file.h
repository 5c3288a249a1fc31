#pragma once

#include "rundown_json.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class Clock;
class Rundown;

// What reading rundown.json found.
struct RundownLoadReport {
    RundownDocument document; // empty unless the file was read whole
    bool found = false;       // there was a file
    QString problem;          // empty when all is well; otherwise for the user
    QString keptAsidePath;    // where a damaged file was moved, if it was
};

// rundown.json in the folder of the settings file.
QString rundownFileBeside(const QString& settingsFile);

// The name a damaged file is moved to: "<path>.bad-<yyyyMMdd-HHmmss>".
QString keptAsideName(const QString& path, const QDateTime& when);

// Moves a damaged file aside under keptAsideName() (a number added should
// that name be taken); the name used, or an empty text when it could not be moved.
QString moveFileAside(const QString& path, const QDateTime& now);

// Reads path. A file that cannot be parsed is moved aside under
// keptAsideName() (a number added should that name be taken), never left to
// be overwritten; the report says so. A missing file is an empty rundown.
RundownLoadReport loadRundownFile(const QString& path, const QDateTime& now);

// Writes the whole rundown atomically: a crash leaves the old or the new file.
bool saveRundownFile(const QString& path, const std::vector<RundownItem>& items, int current,
                     const std::vector<QString>& ids = {});

// Keeps a Rundown and its file in step: load() once, then every change of
// the items or of the current item is written at once, with the items' ids.
// A file whose items had no ids (written before ids were kept) is written
// again at once with the ids they were given. After a load that
// could not put a damaged or unreadable file aside, nothing is written, so
// the file is never overwritten silently.
class RundownStore : public QObject {
    Q_OBJECT
public:
    RundownStore(Rundown& rundown, const QString& path, const Clock& clock, QObject* parent = nullptr);

    RundownLoadReport load();
    bool save();
    bool canSave() const { return m_canSave; }
    const QString& path() const { return m_path; }

signals:
    // load() found a file it could not use (damaged: moved aside; unreadable:
    // left alone), in words for the user; the program must tell them.
    void loadProblem(const QString& message);
    void saveFailed(const QString& message);

private:
    Rundown& m_rundown;
    QString m_path;
    const Clock& m_clock;
    bool m_canSave = true;
    bool m_loading = false;
};

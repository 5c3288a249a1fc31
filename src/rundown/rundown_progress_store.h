#pragma once

#include "rundown_progress_file.h"

#include <QJsonArray>
#include <QObject>
#include <QString>

class Clock;
class Rundown;

// Keeps the rundown's progress (when its items actually ran) in its file, so
// that the schedule figures survive a restart. load() once, after the items
// are loaded: recent progress is given back to the items whose ids it names.
// From then on every change of the progress, and every edit of the items that
// drops an item's progress, is written at once. Nothing is written before
// load(), so the times on disk cannot be overwritten before they are read;
// nor after a load that could not put a damaged or unreadable file aside.
// Progress saved more than progressKeptSeconds from now is not applied.
class RundownProgressStore : public QObject {
    Q_OBJECT
public:
    RundownProgressStore(Rundown& rundown, const QString& path, const Clock& clock, QObject* parent = nullptr);

    ProgressLoadReport load();
    bool save();
    const QString& path() const { return m_path; }

signals:
    void loadProblem(const QString& message); // damaged (moved aside) or unreadable (left alone)
    void saveFailed(const QString& message);

private:
    void saveIfChanged();

    Rundown& m_rundown;
    QString m_path;
    const Clock& m_clock;
    bool m_loaded = false;
    bool m_canSave = true;
    QByteArray m_written; // the items part last written: an edit that changes no times writes nothing
};

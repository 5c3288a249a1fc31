#pragma once

#include "run_status.h"
#include "status_json.h"

#include <QObject>

// What the remote server drives and observes: the run's commands with the
// same rules as the menu, its status, and a signal on every change. The
// program implements it over the timing engine; tests use a fake.
class RunControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual RunStatus status() const = 0;

    // Each command returns false, changing nothing, when the menu would not
    // allow it now.
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool pause() = 0;
    virtual bool resume() = 0; // "continue"
    virtual bool reset() = 0;
    virtual bool selectStage(int number) = 0;         // 1..8, when Ctrl+number could choose it
    virtual bool adjust(int seconds) = 0;             // while running or paused
    virtual bool setMessage(const QString& text) = 0; // empty clears
    // Why every command is refused just now, when that is not the run's state (status().lock); empty otherwise.
    QString refusal() const { return lockRefusal(status().lock); }

signals:
    // Anything in status() may have changed: read-out, phase, note, message, stage, state, colours.
    void changed();
};

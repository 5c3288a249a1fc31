#pragma once

#include <QObject>

class QSocketNotifier;
class TimerWindow;

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in a
// terminal) into a Qt signal delivered by the event loop, through a pipe the
// handler writes to. Create it before anything else installs handlers of its
// own: the sound system leaves a handler that is already set alone.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

// Ends the program when a termination signal arrives, at any time: the
// window's closing steps run (hotkeys released, positions saved in adjust
// mode) without the refusal a user's close request gets during a run, and the
// event loop ends, leaving any dialog that is open.
void closeOnTerminationSignals(TerminationSignals& termination, TimerWindow& window);

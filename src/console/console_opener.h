#pragma once

#include <QObject>
#include <QPointer>

class Console;
class QScreen;
class Settings;
class TimerWindow;

// Opens the console: at start on the operator's screen when the stage output
// is on another one, and on the 控制台 command beside the timer window.
// Remembers the screen it was last on, and keeps the stage window showing
// only what the audience should see while the console has a screen of its own.
class ConsoleOpener : public QObject {
    Q_OBJECT
public:
    ConsoleOpener(Console& console, TimerWindow& stage, Settings& settings);

    // After the timer window is shown: opens the console when the screens differ; true when it did.
    bool openAtStart();
    // Shows and raises the console.
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOn(QScreen* screen);
    void placementChanged();

    Console& m_console;
    TimerWindow& m_stage;
    Settings& m_settings;
    QPointer<QScreen> m_storedScreen; // the console's screen as last stored
    bool m_placed = false;            // the console has been given a place once
    bool m_audienceOnly = false;
};

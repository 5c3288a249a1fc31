#pragma once

#include <QObject>
#include <QString>

class AALabel;
class Clock;
class QTimer;
class QWidget;
class Rundown;
struct ScheduleFigures;

// The rundown's schedule on one small line of the stage window: how far the
// event runs behind or ahead of its plan, and the planned and projected end
// ("+3:20 落后 · 计划结束 17:30 · 预计结束 17:34"). It shows while it is
// wanted (a setting, and a window that shows more than the time) and the
// rundown has items; the window places it and lets the read-out make room.
class ScheduleLine : public QObject {
    Q_OBJECT
public:
    ScheduleLine(QWidget& window, const Rundown& rundown, const Clock& clock);

    void setWanted(bool wanted);
    bool shown() const;
    AALabel& label() const { return *m_label; }
    // The note line's look at `pointSize`, centred in the window with its bottom at `bottom`.
    void place(const AALabel& note, int pointSize, int bottom);
    // The text again from the rundown at the clock's present time.
    void refresh();

    // The line's text for these figures of a rundown with items.
    static QString text(const ScheduleFigures& figures);

signals:
    // The line came or went: the read-out's room changed.
    void shownChanged();

private:
    void follow(); // shown or hidden, and the second timer, as wanted

    QWidget& m_window;
    const Rundown& m_rundown;
    const Clock& m_clock;
    AALabel* m_label = nullptr;
    QTimer* m_seconds = nullptr; // a late item's offset grows by the second
    bool m_wanted = false;
};

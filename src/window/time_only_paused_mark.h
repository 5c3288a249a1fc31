#pragma once

#include <QObject>

class AALabel;
class QWidget;

// The paused state of the time-only window, which has no note line: the word
// "已暂停" small and amber on a strip under the read-out, which the window
// grows by while the run is paused and gives back when it goes on or stops.
class TimeOnlyPausedMark : public QObject {
    Q_OBJECT
public:
    // The window and its read-out, which stands at its top.
    TimeOnlyPausedMark(QWidget& window, AALabel& readOut);

    // Shows the mark (the window grows) or takes it away (the window shrinks back).
    void setShown(bool shown);
    bool shown() const;
    AALabel& label() const { return *m_mark; }

private:
    QWidget& m_window;
    AALabel& m_readOut;
    AALabel* m_mark = nullptr;
};

#pragma once

#include "run_types.h"

#include <QObject>

class AALabel;
class QWidget;

// The word "已暂停" on the note line while a run is paused, in a colour of its
// own, so that the audience and the speaker see that the time stands still.
// It sits where the note starts, or after the note's text when there is one,
// and never over the read-out; gone as soon as the run goes on.
class PausedMark : public QObject {
    Q_OBJECT
public:
    // The note line it follows; both belong to the window.
    PausedMark(QWidget& window, AALabel& note);

    void showRunState(RunState state);
    bool shown() const;
    AALabel& label() const { return *m_mark; }

    // The colour of the word, as a stored colour value (blue-green-red): amber.
    static constexpr qint32 kColor = 0x00B0FF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget& m_window;
    AALabel& m_note;
    AALabel* m_mark = nullptr;
    bool m_paused = false;
};

/*
 * Shows a second label beside the note line while the run is paused, and hides it otherwise.
 * showRunState records the run state, and eventFilter reacts when the note moves, resizes, shows
 * or hides. Both end in follow, which copies the note's font and effect, applies kColor, and
 * places the mark either at the note's left edge or past its text.
 */
#include "paused_mark.h"

#include "aa_label.h"

#include <QEvent>

PausedMark::PausedMark(QWidget& window, AALabel& note) : QObject(&window), m_window(window), m_note(note) {
    m_mark = new AALabel(&window);
    m_mark->setObjectName(QStringLiteral("pausedMark"));
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach what lies below, as without it
    m_mark->setCaption(tr("已暂停"));
    m_mark->hide();
    m_note.installEventFilter(this);
}

void PausedMark::showRunState(RunState state) {
    m_paused = state == RunState::Paused;
    follow();
}

bool PausedMark::shown() const {
    return m_mark->isVisibleTo(&m_window);
}

bool PausedMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_note) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    // Returning false leaves every event to the note; the filter only watches.
    return false;
}

void PausedMark::follow() {
    const bool wanted = m_paused && m_note.isVisibleTo(&m_window);
    if (!wanted) {
        m_mark->hide();
        return;
    }
    // The note's font and effects, in a colour of its own.
    if (m_mark->labelFont() != m_note.labelFont())
        m_mark->setLabelFont(m_note.labelFont());
    if (!(m_mark->effect() == m_note.effect()))
        m_mark->setEffect(m_note.effect());
    if (m_mark->fontColor() != kColor)
        m_mark->setFontColor(kColor);
    const bool noteShowsText = !m_note.caption().trimmed().isEmpty();
    // For a note 40 pixels high at x 100 and 300 wide, text puts the mark at 100 + 300 + 20 = 420;
    // with no text it sits at 100.
    const int spacing = m_note.height() / 2;
    const int left = noteShowsText ? m_note.x() + m_note.width() + spacing : m_note.x();
    m_mark->move(left, m_note.y());
    m_mark->show();
    m_mark->raise();
}

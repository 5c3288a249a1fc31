/*
 * Keeps one centred line of schedule figures in the window, computed from the rundown at the
 * clock's present time. follow shows or hides the line from the wanted flag and whether the
 * rundown has items, and it starts or stops a one-second timer to match. refresh rebuilds the
 * caption on each tick and whenever the current item or the progress changes. place gives the line
 * the note's look at a chosen size, and shownChanged fires only when the visibility actually
 * flips.
 */
#include "schedule_line.h"

#include "aa_label.h"
#include "clock.h"
#include "rundown.h"
#include "rundown_format.h"
#include "rundown_schedule.h"

#include <QTimer>
#include <QWidget>

ScheduleLine::ScheduleLine(QWidget& window, const Rundown& rundown, const Clock& clock)
    : QObject(&window), m_window(window), m_rundown(rundown), m_clock(clock) {
    m_label = new AALabel(&window);
    m_label->setObjectName(QStringLiteral("scheduleLine"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach what lies below, as without it
    m_label->hide();
    m_seconds = new QTimer(this);
    m_seconds->setInterval(1000);
    connect(m_seconds, &QTimer::timeout, this, &ScheduleLine::refresh);
    // A content change or a reset can add the first item or remove the last one, so each
    // re-decides visibility rather than just refreshing.
    for (auto signal : {&Rundown::changed, &Rundown::wasReset})
        connect(&rundown, signal, this, &ScheduleLine::follow);
    connect(&rundown, &Rundown::currentChanged, this, &ScheduleLine::refresh);
    connect(&rundown, &Rundown::progressChanged, this, &ScheduleLine::refresh);
}

void ScheduleLine::setWanted(bool wanted) {
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    follow();
}

bool ScheduleLine::shown() const {
    return m_label->isVisibleTo(&m_window);
}

QString ScheduleLine::text(const ScheduleFigures& figures) {
    const QString ends = tr("计划结束 %1 · 预计结束 %2")
                             .arg(figures.plannedEnd ? timeOfDayText(*figures.plannedEnd) : QStringLiteral("—"),
                                  figures.projectedEnd ? timeOfDayText(*figures.projectedEnd) : QStringLiteral("—"));
    // A missing planned or projected end shows as a dash, and the offset text always comes first.
    return offsetText(figures.offsetSeconds) + QStringLiteral(" · ") + ends;
}

void ScheduleLine::refresh() {
    // An empty rundown keeps its old caption; follow hides the line in that case.
    if (m_rundown.count() == 0)
        return;
    m_label->setCaption(text(computeSchedule(m_rundown, m_clock.now())));
    // The label is re-centred at its new width: in a 1000-pixel window a 300-wide label goes to x
    // 350, and a 320-wide one to x 340.
    m_label->move((m_window.width() - m_label->width()) / 2, m_label->y()); // a longer figure stays centred
}

void ScheduleLine::follow() {
    const bool show = m_wanted && m_rundown.count() > 0;
    // refresh runs before setVisible, so the line never appears with a stale caption.
    if (show)
        refresh();
    if (show)
        m_seconds->start();
    else
        m_seconds->stop();
    // Returning here when the visibility is unchanged keeps shownChanged from firing on every
    // rundown change.
    if (show == shown())
        return;
    m_label->setVisible(show);
    emit shownChanged();
}

void ScheduleLine::place(const AALabel& note, int pointSize, int bottom) {
    QFont font = note.labelFont();
    // The size is clamped to at least 1, because a scaled size can round to zero, which QFont does
    // not accept.
    font.setPointSize(std::max(1, pointSize));
    if (m_label->labelFont() != font)
        m_label->setLabelFont(font);
    if (!(m_label->effect() == note.effect()))
        m_label->setEffect(note.effect());
    if (m_label->fontColor() != note.fontColor())
        m_label->setFontColor(note.fontColor());
    // The label is bottom-aligned: with bottom 1000 and a label 40 high, its top goes to 960.
    m_label->move((m_window.width() - m_label->width()) / 2, bottom - m_label->height());
    m_label->raise();
}

// The read-out that fills the window: its font size is chosen here, from
// outside the label, and the elements the file does not place make way for it.
#include "aa_label.h"
#include "gif_animator.h"
#include "label_font.h"
#include "readout_fit.h"
#include "schedule_line.h"
#include "settings.h"
#include "stage_output.h"
#include "timer_engine.h"
#include "window_surface.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// The window height at which the titles, the note and the stage name show the file's sizes.
constexpr int kScaleReferenceHeight = 1080;
// The labels' boxes hold room for their shadows already; a few pixels between them are enough.
constexpr int kGap = 4;
// The schedule line is a smaller companion of the note line.
constexpr double kScheduleLineShare = 2.0 / 3.0;

// Moves a label the way every programmatic move is done: with its effect transparency off meanwhile.
void moveLabel(AALabel* label, int left, int top) {
    const bool wasTransparent = label->effectTransparent();
    label->setEffectTransparent(false);
    label->move(left, top);
    label->setEffectTransparent(wasTransparent);
}

// A text as long as the read-out's, with a zero for each digit and a colon for a blinking blank.
QString shapeOf(const QString& caption) {
    QString shape = caption;
    for (QChar& c : shape) {
        if (c.isDigit())
            c = QLatin1Char('0');
        else if (c == QLatin1Char(' '))
            c = QLatin1Char(':');
    }
    return shape;
}

} // namespace

bool StageOutput::fitting() const {
    const ShowMode mode = m_window.showMode();
    return m_output.autoFit && (mode == ShowMode::FullScreen || mode == ShowMode::CustomSize);
}

QSize StageOutput::measure(const AALabel& model, const QString& caption, int pointSize) const {
    QFont font = model.labelFont();
    font.setPointSize(pointSize);
    m_probe->setHugsDigits(model.hugsDigits());
    if (!(m_probe->effect() == model.effect()))
        m_probe->setEffect(model.effect());
    m_probe->setLabelFont(font);
    m_probe->setCaption(caption);
    return m_probe->sizeHint();
}

ReadoutBox StageOutput::measureText(const AALabel& model, const QString& caption, int pointSize) const {
    const QSize box = measure(model, caption, pointSize);
    return {box, m_probe->inkRect().width()}; // the digits fill the share, not their advance
}

QString StageOutput::currentTemplate() const {
    const TimingState& s = m_engine.state();
    const qint64 standard = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    QString templ = WidestReadoutTemplate(int(s.mode), s.readOutLayout, standard, m_output.overSign);
    // A text longer than the layout's widest (a run beyond its standard time) is fitted as it is.
    const QString shown = shapeOf(m_engine.snapshot().readOut);
    if (shown.size() > templ.size())
        templ = shown;
    return templ;
}

void StageOutput::fitReadout() {
    fitReadout(m_settings.window().layouts[std::clamp(int(m_window.showMode()), 0, 2)]);
}

double StageOutput::labelScale() const {
    // A full-screen window takes the screen's height, whether or not the window system has resized it yet.
    const int height = m_window.showMode() == ShowMode::FullScreen ? targetGeometry().height()
                                                                    : m_window.widget().height();
    return fitting() && height > 0 ? height / double(kScaleReferenceHeight) : 1.0;
}

void StageOutput::showFileSize(AALabel& label, int points) {
    ShowAtSize(label, std::max(1, int(std::lround(points * labelScale()))), points);
}

int StageOutput::storedSizeOf(const AALabel& label) const {
    const QVariant stored = label.property("storedPointSize");
    if (!stored.isValid())
        return label.labelFont().pointSize();
    const int shown = label.labelFont().pointSize();
    if (label.property("shownPointSize").toInt() == shown)
        return stored.toInt();
    return std::max(1, int(std::lround(shown / labelScale()))); // changed in adjust mode
}

void StageOutput::scaleLabels() {
    if (!fitting())
        return;
    for (LabelId id : {LabelId::Title1, LabelId::Title2, LabelId::Note, LabelId::Stage}) {
        AALabel& label = m_window.label(id);
        const QVariant stored = label.property("storedPointSize");
        if (!stored.isValid())
            showFileSize(label, label.labelFont().pointSize()); // as loaded from the file
        else if (label.property("shownPointSize").toInt() == label.labelFont().pointSize())
            showFileSize(label, stored.toInt());
    }
}

int StageOutput::placeScheduleLine() {
    ScheduleLine* line = m_window.scheduleLine();
    if (!line || !line->shown())
        return 0;
    const int points = int(std::lround(m_settings.labelStyle(LabelId::Note).fontSize * kScheduleLineShare * labelScale()));
    // A little more air above the button bar than between labels.
    line->place(m_window.label(LabelId::Note), points, m_window.readOutBottomLimit() - 2 * kGap);
    return line->label().height() + 2 * kGap;
}

void StageOutput::fitReadout(const LabelLayout& placed) {
    if (m_fitting)
        return;
    shapeReadout();
    if (!fitting()) {
        placeScheduleLine(); // under a read-out of the stored size and place
        return;
    }
    m_fitting = true;
    ++m_fitCount;
    scaleLabels();
    const int scheduleRoom = placeScheduleLine();
    QWidget& w = m_window.widget();
    AALabel* const title1 = &m_window.label(LabelId::Title1);
    AALabel* const title2 = &m_window.label(LabelId::Title2);
    AALabel* const stageName = &m_window.label(LabelId::Stage);
    AALabel* const note = &m_window.label(LabelId::Note);
    AALabel* const readOut = &m_window.label(LabelId::ReadOut);
    const int W = w.width();
    const int gap = kGap;

    // Elements without a stored place close up at the top: the titles, then the stage name. Stored
    // places taken on a smaller screen move down as far as the larger titles above them need.
    if (!placed.title1Top)
        moveLabel(title1, title1->x(), gap);
    int titlesBottom = title1->y() + title1->height();
    if (!placed.title2Top || title2->y() < titlesBottom + gap)
        moveLabel(title2, title2->x(), std::max(titlesBottom + gap, 5));
    if (title2->isVisibleTo(&w))
        titlesBottom = std::max(titlesBottom, title2->y() + title2->height());
    if (stageName->isVisibleTo(&w) && (!placed.stageTop || stageName->y() < titlesBottom + gap))
        moveLabel(stageName, stageName->x(), titlesBottom + gap);
    // Titles centred in the file stay centred at their scaled width.
    const TitleSettings& titles = m_settings.titles();
    if (titles.centerFirst)
        m_window.centerHorizontally(*title1);
    if (titles.centerSecond)
        m_window.centerHorizontally(*title2);

    QList<QRect> obstacles;
    for (QWidget* element : {static_cast<QWidget*>(title1), static_cast<QWidget*>(title2),
                             static_cast<QWidget*>(stageName), static_cast<QWidget*>(&m_window.picture())})
        if (element->isVisibleTo(&w))
            obstacles.append(element->geometry());
    // A note line that shows something (or the paused mark) gets a whole line; an empty one takes no room.
    if (!m_window.adjusting()) // in adjust mode nothing jumps: the placeholder's room is made on leaving
        m_fittedNoteRoom = noteRoomWanted();
    const QString sample = QStringLiteral("提示文字"); // not a text: measured the same in every language
    const int noteHeight = m_fittedNoteRoom ? measure(*note, sample, note->labelFont().pointSize()).height() : 0;
    const bool notePlaced = placed.noteTop.has_value();
    if (notePlaced && m_fittedNoteRoom)
        obstacles.append(QRect(note->x(), note->y(), std::max(1, W - note->x()), noteHeight));

    ReadoutFitInput in;
    in.window = w.size();
    in.fitPercent = m_output.fitPercent;
    in.obstacles = obstacles;
    in.gap = gap;
    // The bar's room is kept while adjust mode hides it, so that nothing jumps meanwhile.
    in.bottomLimit = m_window.readOutBottomLimit() - scheduleRoom;
    if (!notePlaced && m_fittedNoteRoom)
        in.bottomLimit -= noteHeight + gap; // the note goes under the read-out
    else if (notePlaced && m_fittedNoteRoom)
        in.standsOn = note->y(); // a note stored under the read-out keeps it where it was fitted

    const QString templ = currentTemplate();
    const QFontMetricsF metrics(readOut->labelFont());
    const QString widest = WithWidestDigit(templ, [&](QChar digit) { return metrics.horizontalAdvance(digit); });
    // The share of the width is the digits' own; their shadow reaches beyond them.
    const ReadoutFit fit = FitReadout(in, [&](int size) { return measureText(*readOut, widest, size); });

    ShowAtSize(*readOut, fit.pointSize, m_settings.labelStyle(LabelId::ReadOut).fontSize);
    moveLabel(readOut, readOut->x(), fit.rect.y());
    m_window.centerReadOut();
    if (!notePlaced)
        moveLabel(note, note->x(), fit.rect.y() + fit.rect.height() + gap);
    m_fittedTemplate = templ;
    m_fitting = false;
}

void StageOutput::shapeReadout() {
    m_window.label(LabelId::ReadOut).setHugsDigits(fitting());
}

bool StageOutput::noteRoomWanted() const {
    const AALabel& note = m_window.label(LabelId::Note);
    return note.isVisibleTo(&m_window.widget()) &&
           (!note.caption().trimmed().isEmpty() || m_engine.runState() == RunState::Paused);
}

void StageOutput::noteChanged() {
    // In adjust mode the labels stay where the user put them; the placeholder's room is made on leaving.
    if (fitting() && !m_noteFitsHeld && !m_window.adjusting() && noteRoomWanted() != m_fittedNoteRoom)
        fitReadout();
}

void StageOutput::readoutTextChanged() {
    QWidget& w = m_window.widget();
    const AALabel& readOut = m_window.label(LabelId::ReadOut);
    if (m_window.showMode() == ShowMode::TimeOnly) {
        // The time-only window grows to a longer text (an overtime mark), so that nothing is cut off.
        const QSize grown = w.size().expandedTo(readOut.size());
        if (grown != w.size()) {
            w.resize(grown);
            m_window.centerReadOut();
        }
        return;
    }
    if (fitting() && currentTemplate() != m_fittedTemplate)
        fitReadout();
}

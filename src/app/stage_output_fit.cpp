// The read-out that fills the window: its font size is chosen here, from
// outside the label, and the elements the file does not place make way for it.
#include "aa_label.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "readout_fit.h"
#include "settings.h"
#include "stage_output.h"
#include "tfrmmain.h"
#include "timer_engine.h"

#include <QAction>

#include <QFontMetricsF>

#include <algorithm>

namespace {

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
    return m_output.autoFit &&
           (m_window.show_mode == ShowMode::FullScreen || m_window.show_mode == ShowMode::CustomSize);
}

QSize StageOutput::measure(const AALabel& model, const QString& caption, int pointSize) const {
    QFont font = model.labelFont();
    font.setPointSize(pointSize);
    if (!(m_probe->effect() == model.effect()))
        m_probe->setEffect(model.effect());
    m_probe->setLabelFont(font);
    m_probe->setCaption(caption);
    return m_probe->sizeHint();
}

QString StageOutput::currentTemplate() const {
    const TimingState& s = m_window.engine().state();
    const qint64 standard = TotalSeconds(s.std_h, s.std_m, s.std_s);
    QString templ = WidestReadoutTemplate(int(s.js_mode), s.show_type, standard, m_output.overSign);
    // A text longer than the layout's widest (a run beyond its standard time) is fitted as it is.
    const QString shown = shapeOf(m_window.engine().snapshot().readOut);
    if (shown.size() > templ.size())
        templ = shown;
    return templ;
}

void StageOutput::fitReadout() {
    if (!fitting() || m_fitting)
        return;
    m_fitting = true;
    ++m_fitCount;
    Tfrmmain& w = m_window;
    const int W = w.width();
    const int H = w.height();
    const LabelLayout& placed = m_settings.window().layouts[std::clamp(int(w.show_mode), 0, 2)];
    // The labels' boxes hold room for their shadows already; a few pixels between them are enough.
    const int gap = 4;

    // Elements without a stored place close up at the top: the titles, then the stage name.
    if (!placed.title1Top)
        moveLabel(w.title1, w.title1->x(), gap);
    int titlesBottom = w.title1->y() + w.title1->height();
    if (!placed.title2Top)
        moveLabel(w.Title2, w.Title2->x(), std::max(titlesBottom + gap, 5));
    if (w.Title2->isVisibleTo(&w))
        titlesBottom = std::max(titlesBottom, w.Title2->y() + w.Title2->height());
    if (w.lblGroup->isVisibleTo(&w) && !placed.stageTop)
        moveLabel(w.lblGroup, w.lblGroup->x(), titlesBottom + gap);

    QList<QRect> obstacles;
    for (QWidget* element : {static_cast<QWidget*>(w.title1), static_cast<QWidget*>(w.Title2),
                             static_cast<QWidget*>(w.lblGroup), static_cast<QWidget*>(w.GIFAnimator)})
        if (element->isVisibleTo(&w))
            obstacles.append(element->geometry());
    // The note changes its text with the phases: keep a whole line of it free.
    const int noteHeight = measure(*w.lblnote, QStringLiteral("提示文字"), w.lblnote->labelFont().pointSize()).height();
    const bool notePlaced = placed.noteTop.has_value();
    if (notePlaced)
        obstacles.append(QRect(w.lblnote->x(), w.lblnote->y(), std::max(1, W - w.lblnote->x()), noteHeight));

    ReadoutFitInput in;
    in.window = w.size();
    in.fitPercent = m_output.fitPercent;
    in.obstacles = obstacles;
    in.gap = gap;
    // The bar's room is kept while adjust mode hides it, so that nothing jumps meanwhile.
    in.bottomLimit = w.N_button->isChecked() ? w.cmdstart->y() : H;
    if (!notePlaced)
        in.bottomLimit -= noteHeight + gap; // the note goes under the read-out

    const QString templ = currentTemplate();
    const QFontMetricsF metrics(w.lbl->labelFont());
    const QString widest = WithWidestDigit(templ, [&](QChar digit) { return metrics.horizontalAdvance(digit); });
    const ReadoutFit fit = FitReadout(in, [&](int size) { return measure(*w.lbl, widest, size); });

    QFont font = w.lbl->labelFont();
    if (font.pointSize() != fit.pointSize) {
        font.setPointSize(fit.pointSize);
        w.lbl->setLabelFont(font);
    }
    moveLabel(w.lbl, w.lbl->x(), fit.rect.y());
    w.CenterTimeLabel();
    if (!notePlaced)
        moveLabel(w.lblnote, w.lblnote->x(), fit.rect.y() + fit.rect.height() + gap);
    m_fittedTemplate = templ;
    m_fitting = false;
}

void StageOutput::readoutTextChanged() {
    Tfrmmain& w = m_window;
    if (w.show_mode == ShowMode::TimeOnly) {
        // The time-only window grows to a longer text (an overtime mark), so that nothing is cut off.
        const QSize grown = w.size().expandedTo(w.lbl->size());
        if (grown != w.size()) {
            w.resize(grown);
            w.CenterTimeLabel();
        }
        return;
    }
    if (fitting() && currentTemplate() != m_fittedTemplate)
        fitReadout();
}

void StageOutput::restoreStoredReadoutSize() {
    if (!fitting())
        return;
    QFont font = m_window.lbl->labelFont();
    font.setPointSize(std::max(1, m_settings.readOutStoredFontSize()));
    m_window.lbl->setLabelFont(font);
    m_window.CenterTimeLabel();
    m_fittedTemplate.clear();
}

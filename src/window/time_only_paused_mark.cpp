#include "time_only_paused_mark.h"

#include "aa_label.h"
#include "paused_mark.h"

#include <algorithm>

namespace {

// The word is a third of the digits' size: readable, and the window grows little.
constexpr int kSizeDivisor = 3;
constexpr int kSmallestPoints = 9;

} // namespace

TimeOnlyPausedMark::TimeOnlyPausedMark(QWidget& window, AALabel& readOut)
    : QObject(&window), m_window(window), m_readOut(readOut) {
    m_mark = new AALabel(&window);
    m_mark->setObjectName(QStringLiteral("timeOnlyPausedMark"));
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents); // a double click still reaches the window
    m_mark->setCaption(tr("已暂停"));
    m_mark->setFontColor(PausedMark::kColor);
    // A dark shadow keeps the amber word readable on a light background too.
    LabelEffect effect;
    effect.shadow = true;
    effect.shadowAlpha = 90;
    effect.shadowBlur = 40;
    effect.shadowColor = 0x202020;
    effect.shadowOffsetX = 1;
    effect.shadowOffsetY = 1;
    m_mark->setEffect(effect);
    m_mark->hide();
}

bool TimeOnlyPausedMark::shown() const {
    return m_mark->isVisibleTo(&m_window);
}

void TimeOnlyPausedMark::setShown(bool shown) {
    const int readOutBottom = m_readOut.y() + m_readOut.height();
    if (!shown) {
        if (!this->shown())
            return;
        m_mark->hide();
        m_window.resize(m_window.width(), readOutBottom);
        return;
    }
    QFont font = m_readOut.labelFont();
    font.setPointSize(std::max(kSmallestPoints, font.pointSize() / kSizeDivisor));
    font.setBold(true);
    if (m_mark->labelFont() != font)
        m_mark->setLabelFont(font);
    m_window.resize(std::max(m_window.width(), m_mark->width()), readOutBottom + m_mark->height());
    m_mark->move((m_window.width() - m_mark->width()) / 2, readOutBottom);
    m_mark->show();
    m_mark->raise();
}

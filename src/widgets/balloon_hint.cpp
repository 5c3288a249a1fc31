/*
 * Builds a tooltip-style note window with a bold header and a close button above a wrapped
 * plain-text body, masked and painted as a rounded box with a triangular tail. showAt fills the
 * labels, sizes the window to its layout, places it with place(), shows it and starts a
 * single-shot timer. The timer, the close button and cancel() all end in hide(), and hideEvent
 * stops the timer and emits closed. place() sets m_tailUp and m_tailX, which outline() reads, so
 * the mask and the painting follow the last placement.
 */
#include "balloon_hint.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kTail = 12;  // height of the pointer
constexpr int kRadius = 8; // corner radius
constexpr int kMaxTextWidth = 420;

// The hotkey failure text separates its lines with LF CR; show each break once.
QString normalisedLines(QString text) {
    // Pairs are folded first so that CR LF or LF CR becomes one break; a lone CR left over then
    // becomes one too. Example: "a\n\rb" gives "a\nb", not two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

BalloonHint::BalloonHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    m_header = new QLabel(this);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setMaximumWidth(kMaxTextWidth);
    m_text->setTextFormat(Qt::PlainText);
    m_header->setTextFormat(Qt::PlainText);

    m_close = new QToolButton(this);
    m_close->setText(QStringLiteral("×"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setAccessibleName(tr("关闭"));
    connect(m_close, &QToolButton::clicked, this, &BalloonHint::cancel);

    auto* grid = new QGridLayout(this);
    // The top and bottom margins each include kTail, leaving a band on both edges for the tail
    // whichever way place() points it.
    grid->setContentsMargins(12, 8 + kTail, 8, 10 + kTail);
    grid->setHorizontalSpacing(12);
    grid->addWidget(m_header, 0, 0);
    grid->addWidget(m_close, 0, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_text, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_hideTimer, &QTimer::timeout, this, &BalloonHint::cancel);
}

QString BalloonHint::header() const {
    return m_header->text();
}

QString BalloonHint::text() const {
    return m_text->text();
}

int BalloonHint::remainingTime() const {
    return isVisible() ? m_hideTimer.remainingTime() : -1;
}

void BalloonHint::showAt(QWidget* target, const QString& header, const QString& text, int msecs) {
    m_target = target;
    m_header->setText(header);
    m_text->setText(normalisedLines(text));
    // As wide as the longest line, up to a limit; longer lines wrap.
    int natural = 0;
    const QFontMetrics fm(m_text->font());
    for (const QString& line : m_text->text().split(QLatin1Char('\n')))
        natural = std::max(natural, fm.horizontalAdvance(line) + 4);
    m_text->setMinimumWidth(std::min(natural, kMaxTextWidth));
    setAccessibleName(header + QLatin1Char('\n') + m_text->text());
    setWindowTitle(header); // lets window lists and tests find the balloon
    layout()->activate();
    adjustSize();
    place();
    show();
    raise();
    // A negative time is taken as 0, which hides the note as soon as the event loop runs the
    // timer.
    m_hideTimer.start(std::max(msecs, 0));
}

void BalloonHint::cancel() {
    m_hideTimer.stop();
    hide();
}

void BalloonHint::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stopping here too covers hides not made through cancel(), and closed is emitted for every
    // hide, the timer's included.
    m_hideTimer.stop();
    emit closed();
}

// Below the target's centre when there is room on its screen, otherwise above it.
void BalloonHint::place() {
    QPoint tip;
    QScreen* screen = nullptr;
    if (m_target && m_target->isVisible()) {
        const QRect r(m_target->mapToGlobal(QPoint(0, 0)), m_target->size());
        screen = m_target->screen();
        tip = QPoint(r.center().x(), r.bottom());
        const QRect avail = screen ? screen->availableGeometry() : QRect();
        // The note goes below when its whole height fits above the available area's bottom; with
        // no screen it goes below.
        m_tailUp = !screen || tip.y() + height() <= avail.bottom();
        if (!m_tailUp)
            tip.setY(r.top());
    } else {
        screen = QGuiApplication::primaryScreen();
        tip = screen ? screen->availableGeometry().center() : QPoint(0, 0);
        m_tailUp = true;
    }

    // 30 matches the default m_tailX, so the tail sits 30 pixels in from the left edge unless the
    // screen edge pushes the note over.
    int left = tip.x() - 30;
    if (screen) {
        const QRect avail = screen->availableGeometry();
        // The upper bound never drops below avail.left(), which keeps std::clamp's range valid for
        // a note wider than the screen.
        left = std::clamp(left, avail.left(), std::max(avail.left(), avail.right() - width()));
    }
    // The tail stays kRadius + kTail from either side so it misses the rounded corners, and then
    // no longer points exactly at the tip. Example: tip.x 10 on a screen from 0 gives left 0 and
    // m_tailX 20.
    m_tailX = std::clamp(tip.x() - left, kRadius + kTail, std::max(kRadius + kTail, width() - kRadius - kTail));
    move(left, m_tailUp ? tip.y() : tip.y() - height());
    // Masking to the outline leaves the corners and the unused tail band out of the window.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

QPainterPath BalloonHint::outline() const {
    // Half-pixel offsets put the 1-pixel pen on whole pixels; the body leaves kTail rows free
    // above and below it for the tail.
    const QRectF body(0.5, kTail + 0.5, width() - 1.0, height() - 2.0 * kTail - 1.0);
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    QPainterPath tail;
    if (m_tailUp) {
        // The tail's base reaches 1 pixel into the body so that their union has no seam.
        tail.moveTo(m_tailX - kTail / 2.0, body.top() + 1);
        tail.lineTo(m_tailX, 0.5);
        tail.lineTo(m_tailX + kTail / 2.0, body.top() + 1);
    } else {
        tail.moveTo(m_tailX - kTail / 2.0, body.bottom() - 1);
        tail.lineTo(m_tailX, height() - 0.5);
        tail.lineTo(m_tailX + kTail / 2.0, body.bottom() - 1);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void BalloonHint::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // outline() depends on width and height, so the mask is rebuilt after every resize.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x76, 0x76, 0x76), 1));
    p.setBrush(palette().color(QPalette::Window));
    p.drawPath(outline());
}

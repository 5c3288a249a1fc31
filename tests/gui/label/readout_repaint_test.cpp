// A running count down on a 3840x2160 window: what a tick repaints is the
// area whose pixels changed, never the whole screen.
#include "background_widget.h"
#include "label_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

constexpr QSize kScreen(3840, 2160);

// Collects what the window and its children repaint, in window coordinates.
class RepaintRecorder : public QObject {
public:
    explicit RepaintRecorder(QWidget& window) : m_window(window) {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    QRegion area;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            area += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&m_window, QPoint(0, 0)));
        }
        return false;
    }

private:
    QWidget& m_window;
};

qint64 pixelsOf(const QRegion& region) {
    qint64 n = 0;
    for (const QRect& r : region)
        n += qint64(r.width()) * r.height();
    return n;
}

// The pixels that differ between two pictures of one size: their bounding box
// and how many of them lie outside a given area.
struct Difference {
    QRect box;
    qint64 outside = 0;
};
Difference differing(const QImage& a, const QImage& b, const QRegion& area) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (la[x] == lb[x])
                continue;
            d.box |= QRect(x, y, 1, 1);
            if (!area.contains(QPoint(x, y)))
                ++d.outside;
        }
    }
    return d;
}

struct Tick {
    const char* name;
    const char* before;
    const char* after;
    bool shadow;
    double mostOfReadOut; // the largest share of the read-out's area the tick may repaint
    bool hugsDigits = false; // a box as tall as the digits, as a fitted read-out's
};
void PrintTo(const Tick& t, std::ostream* os) {
    *os << t.name;
}

// The read-out as a new user sees it at 4K: a gradient behind digits almost as
// wide as the screen, the separator's blank laid out as wide as the colon.
class ReadOut4k : public LabelTest {
protected:
    ReadOut4k() {
        window.resize(kScreen);
        background = new BackgroundWidget(&window);
        readOut = new AALabel(&window);
        QFont font = readOut->labelFont();
        font.setPointSize(640);
        readOut->setLabelFont(font);
        readOut->setFontColor(kRedValue);
        readOut->setBlankWidthOf(u':');
    }
    void showCaption(const QString& caption) {
        readOut->setCaption(caption);
        readOut->move((kScreen.width() - readOut->width()) / 2, (kScreen.height() - readOut->height()) / 2);
    }
    QImage screenShot() { return window.screen()->grabWindow(window.winId()).toImage(); }
    // The largest difference of a channel between the screen and the label's
    // own picture blended over the background by Qt, and how many pixels of
    // the screen differ from the background alone.
    std::pair<int, qint64> differenceFromExpected() {
        const QImage shown = screenShot().convertToFormat(QImage::Format_RGB32);
        QImage ground(kScreen, QImage::Format_RGB32);
        background->render(&ground);
        QImage expected = ground.copy();
        {
            QPainter p(&expected);
            p.drawImage(readOut->pos(), readOut->renderedImage());
        }
        int worst = 0;
        qint64 text = 0;
        for (int y = 0; y < kScreen.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            const auto* g = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
            for (int x = 0; x < kScreen.width(); ++x) {
                worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                  std::abs(qBlue(a[x]) - qBlue(b[x]))});
                text += a[x] != g[x] ? 1 : 0;
            }
        }
        return {worst, text};
    }
    void showWindow() {
        window.show();
        QElapsedTimer clock;
        clock.start();
        while (!window.isVisible() && clock.elapsed() < 5000)
            QApplication::processEvents();
        QApplication::processEvents();
    }

    QWidget window;
    BackgroundWidget* background = nullptr;
    AALabel* readOut = nullptr;
};

class ReadOutRepaint4k : public ReadOut4k, public ::testing::WithParamInterface<Tick> {};

struct Look {
    const char* name;
    LabelEffect effect;
};
void PrintTo(const Look& l, std::ostream* os) {
    *os << l.name;
}
LabelEffect withShadow() {
    LabelEffect e;
    e.shadow = true;
    return e;
}
LabelEffect halfOpaqueWithShadow() {
    LabelEffect e = withShadow();
    e.alpha = 50;
    return e;
}

// A half-transparent green over whatever lies under it.
class Tint : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 160, 0, 128)); }
};

// A read-out too large to keep is composed straight over the screen's pixels.
class ReadOutLook4k : public ReadOut4k, public ::testing::WithParamInterface<Look> {};

} // namespace

TEST_P(ReadOutRepaint4k, RepaintsWhatChangedNotTheScreen) {
    const Tick& tick = GetParam();
    LabelEffect effect;
    effect.shadow = tick.shadow;
    readOut->setEffect(effect);
    readOut->setHugsDigits(tick.hugsDigits);
    showCaption(QString::fromLatin1(tick.before));
    showWindow();
    ASSERT_GT(readOut->width(), kScreen.width() * 3 / 4) << "the read-out fills most of the screen's width";
    const QImage before = screenShot();

    RepaintRecorder recorder(window);
    showCaption(QString::fromLatin1(tick.after));
    QApplication::processEvents();
    const QImage after = screenShot();

    const Difference difference = differing(before, after, recorder.area);
    const QRect changed = difference.box;
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(difference.outside, 0) << "changed pixels that were not repainted";
    const qint64 screen = qint64(kScreen.width()) * kScreen.height();
    EXPECT_LT(pixelsOf(recorder.area), screen / 4) << "repainted " << pixelsOf(recorder.area) << " of " << screen;
    EXPECT_LT(pixelsOf(recorder.area), 3 * qint64(changed.width()) * changed.height())
        << "repainted far more than what changed";
    const qint64 readOutArea = qint64(readOut->width()) * readOut->height();
    EXPECT_LE(pixelsOf(recorder.area), qint64(tick.mostOfReadOut * readOutArea))
        << "repainted " << pixelsOf(recorder.area) << " of the read-out's " << readOutArea;
}

// A blink changes two separators, a new second one figure and the separators,
// a new minute three figures and the separators; the shadow reaches beyond each.
INSTANTIATE_TEST_SUITE_P(CountDown, ReadOutRepaint4k,
                         ::testing::Values(Tick{"NewSecond", "00:59:59", "00:59:58", false, 0.3},
                                           Tick{"SeparatorBlinks", "00:59:58", "00 59 58", false, 0.2},
                                           Tick{"NewMinute", "00:59:00", "00:58:59", false, 0.55},
                                           Tick{"NewSecondWithShadow", "00 59 59", "00:59:58", true, 0.45},
                                           Tick{"SeparatorBlinksWithShadow", "00:59:58", "00 59 58", true, 0.3},
                                           Tick{"NewMinuteWithShadow", "00 59 00", "00:58:59", true, 0.7},
                                           Tick{"NewSecondHuggingTheDigits", "00 59 59", "00:59:58", true, 0.45, true},
                                           Tick{"SeparatorBlinksHuggingTheDigits", "00:59:58", "00 59 58", true, 0.3,
                                                true}));

TEST_P(ReadOutLook4k, ShowsItsPictureOverTheBackground) {
    readOut->setEffect(GetParam().effect);
    showCaption(QStringLiteral("00:59:58"));
    showWindow();
    const auto [worst, text] = differenceFromExpected();
    EXPECT_LE(worst, 2) << "the largest difference of a channel, of 255";
    EXPECT_GT(text, qint64(readOut->width()) * readOut->height() / 10) << "the read-out is on the screen";
}

// The separators' areas come back every second and are copied back from the
// screen of a second before; what shows must be what composing shows, also
// after a neighbouring figure and the background under them changed.
TEST_P(ReadOutLook4k, SeparatorsCopiedBackShowWhatComposingShows) {
    background->setShowGradient(true); // the pixels under the separators change with the colours below
    readOut->setEffect(GetParam().effect);
    showCaption(QStringLiteral("00:59:58"));
    showWindow();
    const auto tick = [&](const char* caption) {
        showCaption(QString::fromLatin1(caption));
        QApplication::processEvents();
    };
    for (const char* caption : {"00 59 58", "00:59:57", "00 59 57", "00:59:56", "00 59 56"})
        tick(caption);
    EXPECT_GT(readOut->restoredAreaCount(), 0) << "a separator's area came back and was copied";
    EXPECT_GT(background->groundLeftOut(), 0) << "the background left out what was copied over it";
    EXPECT_LE(differenceFromExpected().first, 2) << "separators copied back";

    tick("00:59:55");
    tick("00 59 50"); // the tens of the seconds, the separator's neighbour, stays; a new figure beside it
    EXPECT_LE(differenceFromExpected().first, 2) << "beside a new figure";

    background->setGradientColors(kGreenValue, kBlueValue);
    QApplication::processEvents();
    tick("00:59:49");
    tick("00 59 49"); // the first separator's neighbours were seen in this state over the old background
    EXPECT_LE(differenceFromExpected().first, 2) << "over a new background";
}

// A widget between the background and the read-out draws under a separator:
// the background must draw there, and the separator be composed over both.
TEST_F(ReadOut4k, SeparatorOverAnotherWidgetShowsThatWidget) {
    readOut->setEffect(withShadow());
    showCaption(QStringLiteral("00:59:58"));
    auto* between = new Tint(&window);
    between->stackUnder(readOut);
    showWindow();
    const auto tick = [&](const char* caption) {
        showCaption(QString::fromLatin1(caption));
        QApplication::processEvents();
    };
    for (const char* caption : {"00 59 58", "00:59:57", "00 59 57", "00:59:56"})
        tick(caption);
    const auto leftOutOver = [&](const std::initializer_list<const char*>& captions) {
        const qint64 before = background->groundLeftOut();
        for (const char* caption : captions)
            tick(caption);
        return background->groundLeftOut() - before;
    };
    const qint64 bothSeparators = leftOutOver({"00 59 56", "00:59:55", "00 59 55", "00:59:54"});
    EXPECT_GT(bothSeparators, 0) << "the separators are left out";
    // Under the first separator from now on.
    between->setGeometry(QRect(readOut->pos(), QSize(readOut->width() * 3 / 8, readOut->height())));
    QApplication::processEvents();
    tick("00 59 54");
    tick("00:59:53");
    const qint64 secondSeparator = leftOutOver({"00 59 53", "00:59:52", "00 59 52", "00:59:51"});
    EXPECT_GT(secondSeparator, 0) << "the second separator is still left out";
    EXPECT_LT(secondSeparator, bothSeparators * 3 / 4) << "the first is not";

    QImage expected(kScreen, QImage::Format_RGB32);
    background->render(&expected);
    between->render(&expected, between->pos(), QRegion(), QWidget::DrawChildren);
    {
        QPainter p(&expected);
        p.drawImage(readOut->pos(), readOut->renderedImage());
    }
    const QImage shown = screenShot().convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < kScreen.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < kScreen.width(); ++x)
            worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x]))});
    }
    EXPECT_LE(worst, 2) << "the largest difference of a channel, of 255";
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadOutLook4k,
                         ::testing::Values(Look{"Plain", LabelEffect()}, Look{"Shadow", withShadow()},
                                           Look{"HalfOpaqueWithShadow", halfOpaqueWithShadow()}));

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

// A read-out too large to keep is composed straight over the screen's pixels.
class ReadOutLook4k : public ReadOut4k, public ::testing::WithParamInterface<Look> {};

} // namespace

TEST_P(ReadOutRepaint4k, RepaintsWhatChangedNotTheScreen) {
    const Tick& tick = GetParam();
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
    EXPECT_LT(pixelsOf(recorder.area), screen / 8) << "repainted " << pixelsOf(recorder.area) << " of " << screen;
    EXPECT_LT(pixelsOf(recorder.area), 3 * qint64(changed.width()) * changed.height())
        << "repainted far more than what changed";
}

INSTANTIATE_TEST_SUITE_P(CountDown, ReadOutRepaint4k,
                         ::testing::Values(Tick{"NewSecond", "00:59:59", "00:59:58"},
                                           Tick{"SeparatorBlinks", "00:59:58", "00 59 58"},
                                           Tick{"NewMinute", "00:59:00", "00:58:59"}));

TEST_P(ReadOutLook4k, ShowsItsPictureOverTheBackground) {
    readOut->setEffect(GetParam().effect);
    showCaption(QStringLiteral("00:59:58"));
    showWindow();
    const QImage shown = screenShot().convertToFormat(QImage::Format_RGB32);

    // The background alone, and the label's picture blended over it by Qt.
    QImage ground(kScreen, QImage::Format_RGB32);
    background->render(&ground);
    QImage expected = ground.copy();
    {
        QPainter p(&expected);
        p.drawImage(readOut->pos(), readOut->renderedImage());
    }
    int worst = 0;
    qint64 text = 0; // pixels where the read-out shows over the background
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
    EXPECT_LE(worst, 2) << "the largest difference of a channel, of 255";
    EXPECT_GT(text, qint64(readOut->width()) * readOut->height() / 10) << "the read-out is on the screen";
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadOutLook4k,
                         ::testing::Values(Look{"Plain", LabelEffect()}, Look{"Shadow", withShadow()},
                                           Look{"HalfOpaqueWithShadow", halfOpaqueWithShadow()}));

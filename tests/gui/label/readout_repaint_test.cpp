// A running count down on a 3840x2160 window: what a tick repaints is the
// area whose pixels changed, never the whole screen.
#include "background_widget.h"
#include "label_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScreen>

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
class ReadOutRepaint4k : public LabelTest, public ::testing::WithParamInterface<Tick> {
protected:
    ReadOutRepaint4k() {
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

    QWidget window;
    BackgroundWidget* background = nullptr;
    AALabel* readOut = nullptr;
};

} // namespace

TEST_P(ReadOutRepaint4k, RepaintsWhatChangedNotTheScreen) {
    const Tick& tick = GetParam();
    showCaption(QString::fromLatin1(tick.before));
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!window.isVisible() && clock.elapsed() < 5000)
        QApplication::processEvents();
    QApplication::processEvents();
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

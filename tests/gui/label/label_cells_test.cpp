// A new caption drawn into the picture of the last one, where its glyphs
// differ, gives the very pixels of the caption drawn whole.
#include "aa_label.h"
#include "label_test_support.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <ostream>

namespace {

// One named look for the label, whether it should redraw by glyph, and its point size.
struct Look {
    const char* name;
    LabelEffect effect;
    bool byCells; // whether a new caption only changes the glyphs that differ
    // 36 points unless a look sets it; read_out_large uses 150.
    int pointSize = 36;
};
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name;
}

// Starts from a default LabelEffect and applies change, so each look sets only what differs.
LabelEffect with(const std::function<void(LabelEffect&)>& change) {
    LabelEffect e;
    change(e);
    return e;
}

// A 24×16 picture in coloured quarters: yellow, with dark cyan at top left and magenta at bottom
// right. Tiling and stretching therefore put visibly different colours under the text.
QImage checkerPicture() {
    QImage picture(24, 16, QImage::Format_RGB32);
    QPainter p(&picture);
    p.fillRect(0, 0, 24, 16, Qt::yellow);
    p.fillRect(0, 0, 12, 8, Qt::darkCyan);
    p.fillRect(12, 8, 12, 8, Qt::magenta);
    return picture;
}

// Red to blue, with style picking the direction; the look names give 0 to 5.
LabelEffect gradient(int style) {
    return with([style](LabelEffect& e) {
        e.gradual = true;
        e.gradualStartColor = kRedValue;
        e.gradualEndColor = kBlueValue;
        e.gradualStyle = style;
    });
}

// Looks that only recolour or soften the text are expected to redraw by glyph. Rotated, mirrored,
// upside-down and noisy text are drawn whole every time.
const Look kLooks[] = {
    {"plain", LabelEffect(), true},
    {"shadow", with([](LabelEffect& e) { e.shadow = true; }), true},
    {"wide_shadow", with([](LabelEffect& e) {
         e.shadow = true;
         e.shadowBlur = 100;
         e.shadowOffsetX = 9;
         e.shadowOffsetY = -6;
     }),
     true},
    {"blur", with([](LabelEffect& e) { e.blur = 30; }), true},
    {"gradient_left_right", gradient(0), true},
    {"gradient_right_left", gradient(1), true},
    {"gradient_top_bottom", gradient(2), true},
    {"gradient_bottom_top", gradient(3), true},
    {"gradient_centre_sides", gradient(4), true},
    {"gradient_centre_top_bottom", gradient(5), true},
    {"texture_tiled", with([](LabelEffect& e) {
         e.texture = true;
         e.texturePicture = checkerPicture();
     }),
     true},
    {"texture_stretched", with([](LabelEffect& e) {
         e.texture = true;
         e.textureMode = 1;
         e.texturePicture = checkerPicture();
     }),
     true},
    {"outline", with([](LabelEffect& e) { e.outline = true; }), true},
    {"half_opaque", with([](LabelEffect& e) { e.alpha = 60; }), true},
    {"read_out", with([](LabelEffect& e) {
         e.shadow = true;
         e.blur = 10;
         e.gradual = true;
         e.gradualStartColor = 0x0000FF;
         e.gradualEndColor = 0x00FFFF;
     }),
     true},
    // Large enough for runs of pixels inside the strokes that the text covers fully.
    {"read_out_large", with([](LabelEffect& e) {
         e.shadow = true;
         e.blur = 10;
         e.gradual = true;
         e.gradualStartColor = 0x0000FF;
         e.gradualEndColor = 0x00FFFF;
     }),
     true, 150},
    {"rotated", with([](LabelEffect& e) { e.angle = 30; }), false},
    {"mirrored", with([](LabelEffect& e) {
         e.horzMirror = true;
         e.shadow = true;
     }),
     false},
    {"upside_down", with([](LabelEffect& e) { e.vertMirror = true; }), false},
    {"noise", with([](LabelEffect& e) { e.noise = 40; }), false},
};

// Every digit, the separator in both states, and a text wider than the others.
const char* const kCaptions[] = {"00:00:00", "00 00 00",  "01:23:45", "01 23 45", "67:89:10",
                                 "67 89 11", "100:00:00", "99:59:59", "99 59 58", "00:00:00"};

class LabelCells : public LabelTest, public ::testing::WithParamInterface<Look> {
protected:
    // Both labels get the same font, colour and effect, so their pictures can be compared pixel
    // for pixel.
    static void setUp(AALabel& label) {
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(GetParam().pointSize);
        label.setLabelFont(font);
        label.setFontColor(kGreenValue);
        label.setEffect(GetParam().effect);
    }
};

// The running label draws each caption over the picture of the one before. A fresh label draws it
// from nothing, and the two must be equal.
TEST_P(LabelCells, NewCaptionEqualsTheWholeCaption) {
    AALabel running;
    setUp(running);
    int whole = 0;
    for (const char* caption : kCaptions) {
        running.setCaption(QString::fromLatin1(caption));
        // copy() gives a picture of its own that the next caption cannot touch.
        const QImage drawn = running.renderedImage().copy();
        // Overwritten on each caption, so after the loop it holds the final count.
        whole = running.wholeRenderCount();

        AALabel fresh;
        setUp(fresh);
        fresh.setCaption(QString::fromLatin1(caption));
        const QImage expected = fresh.renderedImage();
        ASSERT_EQ(drawn.size(), expected.size()) << caption;
        EXPECT_TRUE(drawn == expected) << caption;
    }
    // The ten captions include a wider text, so a few whole renders are expected even when drawing
    // by glyph.
    if (GetParam().byCells) {
        // Only the wider text and the first caption are drawn whole.
        EXPECT_LE(whole, 3);
    } else {
        // A look that is not drawn by glyph must draw every render whole.
        EXPECT_EQ(whole, running.renderCount());
    }
}

// Each case is named after its look.
INSTANTIATE_TEST_SUITE_P(Looks, LabelCells, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

// A label that remembers what it was asked to repaint.
class RepaintedLabel : public AALabel {
public:
    // The union of every area the label was asked to paint.
    QRegion repainted;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The area is noted before painting, so it is kept even if painting is skipped.
        repainted += event->region();
        AALabel::paintEvent(event);
    }
};

class LabelRepaint : public LabelTest {
protected:
    // What the label repaints after `change`, shown on screen.
    QRegion repaintedAfter(const std::function<void()>& change) {
        // Pending paints, such as those from show(), are delivered first, so the recorded area
        // only comes from change.
        QCoreApplication::processEvents();
        label.repainted = QRegion();
        change();
        // Updates are queued, so events must be processed before the area is read.
        QCoreApplication::processEvents();
        return label.repainted;
    }

    // A shadowed caption at 36 points, shown, so that changes cause real paint events.
    void SetUp() override {
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(36);
        label.setLabelFont(font);
        LabelEffect e;
        e.shadow = true;
        label.setEffect(e);
        label.setCaption(QStringLiteral("00:10:59"));
        label.show();
    }

    RepaintedLabel label;
};

TEST_F(LabelRepaint, NewCaptionRepaintsOnlyAroundTheGlyphsThatChanged) {
    // Only the last figure changes, so the first figure's column at x=2 must not be repainted.
    const QRegion repainted = repaintedAfter([&] { label.setCaption(QStringLiteral("00:10:58")); });
    EXPECT_FALSE(repainted.isEmpty());
    EXPECT_FALSE(repainted.contains(QPoint(2, label.height() / 2))) << "the first figure stays";
}

TEST_F(LabelRepaint, NewLookRepaintsTheWholeLabel) {
    const QRect whole = label.rect();
    // A colour change touches every glyph, so the whole rectangle must be repainted.
    EXPECT_EQ(repaintedAfter([&] { label.setFontColor(kRedValue); }), QRegion(whole)) << "colour";
    LabelEffect e = label.effect();
    e.shadowColor = kBlueValue;
    EXPECT_EQ(repaintedAfter([&] { label.setEffect(e); }), QRegion(whole)) << "shadow colour";
    // A new colour together with a new caption still needs the whole label.
    EXPECT_EQ(repaintedAfter([&] {
                  label.setFontColor(kGreenValue);
                  label.setCaption(QStringLiteral("00:10:57"));
              }),
              QRegion(whole))
        << "colour and caption at once";
}

TEST_F(LabelRepaint, AnAreaOfSeveralRectanglesShowsWhatAWholeRepaintShows) {
    // The first and the last figure change: two areas apart from each other.
    const QRegion repainted = repaintedAfter([&] { label.setCaption(QStringLiteral("10:10:58")); });
    // The first and the last figure change, so the area is at least two rectangles and is not the
    // whole label.
    ASSERT_GE(repainted.rectCount(), 2);
    ASSERT_NE(repainted, QRegion(label.rect()));
    QScreen* screen = label.screen();
    // The screen after the partial repaint must equal the screen after a full repaint.
    const QImage byParts = screen->grabWindow(label.winId()).toImage();
    label.repaint();
    EXPECT_EQ(byParts, screen->grabWindow(label.winId()).toImage());
}

} // namespace

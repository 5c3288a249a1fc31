/*
 * Checks GlyphMasks and GlyphOutlines from aa_label_glyphs.h. GlyphMasks::draw fills a text mask
 * and a wider shadow mask glyph by glyph. The parameterised test compares both masks with the
 * whole text: it is laid out by GlyphOutlines, stroked when outlined, filled with antialiasing and
 * blurred once, and its shadow is that result blurred with the shadow radius, margin and percent.
 * Other tests check what draw redraws: nothing for a repeated caption, one glyph for a changed
 * figure, everything for a new style. They also check that GlyphOutlines shapes a text once per
 * font and returns what a fresh instance or QFontMetricsF gives.
 */
#include "aa_label_glyphs.h"
#include "blur.h"
#include "label_test_support.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <ostream>

namespace {

// Large glyphs give long edges, so rounding differences show.
constexpr int kPixelSize = 120;

// A single flag makes the font both bold and italic.
QFont glyphFont(bool boldItalic = false) {
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(kPixelSize);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

QImage emptyMask(const QSize& size) {
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    return mask;
}

// The whole text drawn at once and blurred, the way a turned label is drawn
// (a bold font without a bold face is emboldened either way).
QImage wholeTextMask(const QString& text, const QFont& font, QPointF baseline, const GlyphStyle& style,
                     const QSize& size) {
    // Each glyph's path is moved to the baseline plus its own origin and merged, so the text is
    // filled in one go.
    GlyphOutlines outlines;
    QPainterPath path;
    for (const PlacedGlyph& glyph : outlines.layout(text, font))
        path.addPath(outlines.path(glyph).translated(baseline + glyph.origin));
    // When outlineWidth is positive, the mask is the round-joined stroke around the glyphs, not
    // their fill.
    if (style.outlineWidth > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(style.outlineWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        path = stroker.createStroke(path);
    }
    QImage mask = emptyMask(size);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, Qt::black);
    p.end();
    // No margin, so the result keeps the size of the mask it is compared with.
    return blurredMask(mask, style.blurRadius);
}

struct Difference {
    int most = 0;
    double mean = 0;
};

// Both images must be the same size; differences are whole levels of 255.
Difference differenceOf(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int e = std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]);
            d.most = std::max(d.most, e);
            d.mean += e;
        }
    d.mean /= double(a.width()) * a.height();
    return d;
}

struct GlyphCase {
    const char* name;
    GlyphStyle style;
    int most; // glyphs fall on a quarter-pixel grid: an unblurred edge may differ
    bool boldItalic = false;
};
void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << c.name;
}

class GlyphMasksTest : public LabelTest, public ::testing::WithParamInterface<GlyphCase> {};

// Adding up the blurred glyphs gives the blur of the whole text, and the
// shadow of the glyphs the shadow of the whole text.
TEST_P(GlyphMasksTest, AddUpToTheWholeText) {
    const GlyphStyle style = GetParam().style;
    const QString text = QStringLiteral("10:58 计时");
    const QFont font = glyphFont(GetParam().boldItalic);
    const QSize size(760, 200);
    // A fractional baseline puts the glyphs off the pixel grid, where per-glyph and whole-text
    // placement can differ.
    const QPointF baseline(40.3, 140.6);
    QImage mask = emptyMask(size);
    // The shadow mask is larger by the reach on each side, so the blur has room; the reference
    // shadow is blurred with the same margin.
    const int reach = blurReach(style.shadowRadius);
    QImage shadow = emptyMask(size + QSize(2 * reach, 2 * reach));
    GlyphMasks glyphs;
    glyphs.draw(text, font, baseline, style, mask, &shadow);

    const QImage whole = wholeTextMask(text, font, baseline, style, size);
    const Difference d = differenceOf(mask, whole);
    EXPECT_LE(d.most, GetParam().most);
    // A mean below half a level means that only a few edge pixels may differ.
    EXPECT_LT(d.mean, 0.5);
    const Difference s = differenceOf(shadow, blurredMask(whole, style.shadowRadius, reach, style.shadowPercent));
    EXPECT_LE(s.most, GetParam().most);
    EXPECT_LT(s.mean, 0.5);
}

// The allowed largest difference shrinks as the blur grows, from 64 when sharp to 8 for the
// strongest blur, since blurring smooths the edge differences.
INSTANTIATE_TEST_SUITE_P(Styles, GlyphMasksTest,
                         ::testing::Values(GlyphCase{"sharp", {0, 0, true, 0, 100}, 64},
                                           GlyphCase{"blurred", {0, 3, true, 12, 70}, 12},
                                           GlyphCase{"strongly blurred", {0, 12, true, 24, 100}, 8},
                                           GlyphCase{"outlined", {4, 2, true, 5, 100}, 24},
                                           GlyphCase{"bold italic", {0, 3, true, 12, 70}, 12, true}));

TEST_F(LabelTest, GlyphMasksOfANewCaptionDrawOnlyItsNewGlyphs) {
    const GlyphStyle style{0, 3, true, 12, 70};
    QImage mask = emptyMask(QSize(600, 200));
    QImage shadow = emptyMask(QSize(600 + 2 * blurReach(12), 200 + 2 * blurReach(12)));
    GlyphMasks glyphs;
    glyphs.draw(QStringLiteral("00:10:59"), glyphFont(), QPointF(10, 140), style, mask, &shadow);
    // The first draw of a caption must draw at least five glyphs.
    const int first = glyphs.drawnGlyphs();
    EXPECT_GE(first, 5);
    glyphs.draw(QStringLiteral("00:10:59"), glyphFont(), QPointF(10, 140), style, mask, &shadow);
    // The same caption, font, place and style draws no glyph again.
    EXPECT_EQ(glyphs.drawnGlyphs(), first);
    glyphs.draw(QStringLiteral("00:10:58"), glyphFont(), QPointF(10, 140), style, mask, &shadow);
    // Only the last figure changes, from 9 to 8, so exactly one glyph is drawn.
    EXPECT_EQ(glyphs.drawnGlyphs(), first + 1);

    GlyphStyle stronger = style;
    stronger.blurRadius = 6;
    glyphs.draw(QStringLiteral("00:10:58"), glyphFont(), QPointF(10, 140), stronger, mask, &shadow);
    // A different blur radius makes the earlier glyph masks unusable, so at least five glyphs are
    // drawn again.
    EXPECT_GE(glyphs.drawnGlyphs(), first + 1 + 5) << "other effects draw the glyphs afresh";
}

// A blink asks again for the text with the colon: it is not shaped again,
// and what comes back equals a fresh layout; another font shapes afresh.
TEST_F(LabelTest, GlyphOutlinesShapeARecentTextOnce) {
    GlyphOutlines outlines;
    const QString colon = QStringLiteral("00:59:30");
    const QString blank = QStringLiteral("00 59 30");
    const QList<PlacedGlyph> first = outlines.layout(colon, glyphFont());
    const qreal width = outlines.advance(colon, glyphFont());
    outlines.layout(blank, glyphFont());
    // A new text and font counts once for layout and once for advance, so two calls on colon and
    // one on blank make three.
    EXPECT_EQ(outlines.shapedTexts(), 3);

    EXPECT_EQ(outlines.layout(colon, glyphFont()), first);
    EXPECT_EQ(outlines.advance(colon, glyphFont()), width);
    // Asking again for colon uses what was kept and shapes nothing.
    EXPECT_EQ(outlines.shapedTexts(), 3);
    GlyphOutlines fresh;
    EXPECT_EQ(fresh.layout(colon, glyphFont()), first);
    // The kept advance equals the one QFontMetricsF measures.
    EXPECT_EQ(width, QFontMetricsF(glyphFont()).horizontalAdvance(colon));

    const QList<PlacedGlyph> bold = outlines.layout(colon, glyphFont(true));
    // A bold italic font is a new key, so layout and advance each shape once more.
    EXPECT_EQ(outlines.shapedTexts(), 4);
    EXPECT_EQ(bold, fresh.layout(colon, glyphFont(true)));
    EXPECT_NE(outlines.advance(colon, glyphFont(true)), 0);
    EXPECT_EQ(outlines.shapedTexts(), 5);
}

} // namespace

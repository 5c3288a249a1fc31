#include "aa_label.h"
#include "label_test_support.h"

#include <QAccessible>
#include <QMouseEvent>

#include <functional>
#include <ostream>

namespace {

// A label of solid blocks, so that colours and shapes are easy to read back.
class LabelRender : public LabelTest {
protected:
    void SetUp() override {
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(40);
        label.setLabelFont(font);
        label.setFontColor(kRedValue);
        label.setCaption(QStringLiteral("██"));
    }

    AALabel label;
};

// Mean red and blue of the opaque pixels inside `area`.
struct Tint {
    double red = 0;
    double blue = 0;
};
Tint tintIn(const QImage& image, const QRect& area) {
    Tint t;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 250)
                continue;
            t.red += qRed(p);
            t.blue += qBlue(p);
            ++n;
        }
    if (n > 0) {
        t.red /= n;
        t.blue /= n;
    }
    return t;
}

TEST_F(LabelRender, DrawsTheTextInItsColour) {
    label.setCaption(QStringLiteral("HH"));
    const QImage image = paintedImage(label);
    EXPECT_FALSE(boundsOf(image, isReddish).isEmpty());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent label must leave its corners clear";
}

TEST_F(LabelRender, TransparencyOffPaintsTheButtonFace) {
    label.setCaption(QStringLiteral("HH"));
    label.setEffectTransparent(false);
    const QImage image = paintedImage(label);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_FALSE(boundsOf(image, isReddish).isEmpty());
}

TEST_F(LabelRender, OpacityScalesTheText) {
    LabelEffect e;
    e.alpha = 50;
    label.setEffect(e);
    const QImage image = paintedImage(label);
    int maxAlpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(image.pixel(x, y)));
    EXPECT_NEAR(maxAlpha, 128, 3);
}

struct GradientCase {
    int style;
    // Where the start colour (red) is expected, and where the end colour (blue).
    enum Where { Left, Right, Top, Bottom, MiddleColumn, MiddleRow } startAt, endAt;
};
void PrintTo(const GradientCase& c, std::ostream* os) {
    *os << "style " << c.style;
}

class LabelGradient : public LabelRender, public ::testing::WithParamInterface<GradientCase> {};

QRect areaOf(const QRect& ink, GradientCase::Where where) {
    const int w = ink.width() / 8;
    const int h = ink.height() / 8;
    switch (where) {
    case GradientCase::Left:
        return QRect(ink.left(), ink.top(), w, ink.height());
    case GradientCase::Right:
        return QRect(ink.right() - w + 1, ink.top(), w, ink.height());
    case GradientCase::Top:
        return QRect(ink.left(), ink.top(), ink.width(), h);
    case GradientCase::Bottom:
        return QRect(ink.left(), ink.bottom() - h + 1, ink.width(), h);
    case GradientCase::MiddleColumn:
        return QRect(ink.center().x() - w / 2, ink.top(), w, ink.height());
    case GradientCase::MiddleRow:
        return QRect(ink.left(), ink.center().y() - h / 2, ink.width(), h);
    }
    return {};
}

TEST_P(LabelGradient, RunsFromStartToEndColour) {
    LabelEffect e;
    e.gradual = true;
    e.gradualStartColor = kRedValue;
    e.gradualEndColor = kBlueValue;
    e.gradualStyle = GetParam().style;
    label.setEffect(e);
    const QImage image = paintedImage(label);
    const QRect ink = boundsOf(image, [](QRgb p) { return qAlpha(p) > 250; });
    ASSERT_FALSE(ink.isEmpty());
    const Tint start = tintIn(image, areaOf(ink, GetParam().startAt));
    const Tint end = tintIn(image, areaOf(ink, GetParam().endAt));
    EXPECT_GT(start.red, end.red + 60);
    EXPECT_LT(start.blue + 60, end.blue);
}

INSTANTIATE_TEST_SUITE_P(Directions, LabelGradient,
                         ::testing::Values(GradientCase{0, GradientCase::Left, GradientCase::Right},
                                           GradientCase{1, GradientCase::Right, GradientCase::Left},
                                           GradientCase{2, GradientCase::Top, GradientCase::Bottom},
                                           GradientCase{3, GradientCase::Bottom, GradientCase::Top},
                                           GradientCase{4, GradientCase::MiddleColumn, GradientCase::Left},
                                           GradientCase{4, GradientCase::MiddleColumn, GradientCase::Right},
                                           GradientCase{5, GradientCase::MiddleRow, GradientCase::Top},
                                           GradientCase{5, GradientCase::MiddleRow, GradientCase::Bottom}));

struct ShadowCase {
    int dx;
    int dy;
};
void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << "offset " << c.dx << "," << c.dy;
}

class LabelShadow : public LabelRender, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(LabelShadow, FallsAtItsOffset) {
    LabelEffect e;
    e.shadow = true;
    e.shadowAlpha = 100;
    e.shadowBlur = 0;
    e.shadowColor = kGreenValue;
    e.shadowOffsetX = GetParam().dx;
    e.shadowOffsetY = GetParam().dy;
    label.setEffect(e);
    const QImage image = paintedImage(label);
    const QRect text = boundsOf(image, isReddish);
    const QRect shadow = boundsOf(image, isGreenish);
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    // The text covers part of its shadow; the far edges show the offset.
    if (GetParam().dx > 0)
        EXPECT_NEAR(shadow.right() - text.right(), GetParam().dx, 1);
    else
        EXPECT_NEAR(shadow.left() - text.left(), GetParam().dx, 1);
    if (GetParam().dy > 0)
        EXPECT_NEAR(shadow.bottom() - text.bottom(), GetParam().dy, 1);
    else
        EXPECT_NEAR(shadow.top() - text.top(), GetParam().dy, 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LabelShadow,
                         ::testing::Values(ShadowCase{2, 2}, ShadowCase{10, 6}, ShadowCase{-8, 5},
                                           ShadowCase{20, -20}));

struct MirrorCase {
    bool horz;
    bool vert;
};
void PrintTo(const MirrorCase& c, std::ostream* os) {
    *os << (c.horz ? "horizontal " : "") << (c.vert ? "vertical" : "");
}

class LabelMirror : public LabelRender, public ::testing::WithParamInterface<MirrorCase> {};

// Share of pixels whose opacity differs noticeably.
double differingShare(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64)
                ++differing;
    return double(differing) / (a.width() * a.height());
}

TEST_P(LabelMirror, FlipsTheText) {
    label.setCaption(QStringLiteral("LF"));
    const QImage plain = paintedImage(label);
    const QImage flipped = plain.mirrored(GetParam().horz, GetParam().vert);
    ASSERT_GT(differingShare(plain, flipped), 0.05) << "the caption must not be symmetric";
    LabelEffect e;
    e.horzMirror = GetParam().horz;
    e.vertMirror = GetParam().vert;
    label.setEffect(e);
    const QImage mirrored = paintedImage(label);
    ASSERT_EQ(mirrored.size(), plain.size());
    EXPECT_LT(differingShare(mirrored, flipped), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Directions, LabelMirror,
                         ::testing::Values(MirrorCase{true, false}, MirrorCase{false, true}, MirrorCase{true, true}));

struct GrowthCase {
    const char* name;
    std::function<void(LabelEffect&)> apply;
    bool grows = true;
};
void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelGrowth : public LabelRender, public ::testing::WithParamInterface<GrowthCase> {};

// Highest opacity on the outermost pixels of the picture.
int edgeAlpha(const QImage& image) {
    int most = 0;
    for (int x = 0; x < image.width(); ++x)
        most = std::max({most, qAlpha(image.pixel(x, 0)), qAlpha(image.pixel(x, image.height() - 1))});
    for (int y = 0; y < image.height(); ++y)
        most = std::max({most, qAlpha(image.pixel(0, y)), qAlpha(image.pixel(image.width() - 1, y))});
    return most;
}

TEST_P(LabelGrowth, GrowsSoThatNothingIsClipped) {
    label.setCaption(QStringLiteral("HH"));
    const QSize plain = label.size();
    LabelEffect e;
    GetParam().apply(e);
    label.setEffect(e);
    if (GetParam().grows) {
        EXPECT_TRUE(label.width() > plain.width() || label.height() > plain.height())
            << label.width() << "x" << label.height();
    }
    EXPECT_LE(edgeAlpha(paintedImage(label)), 8);
}

INSTANTIATE_TEST_SUITE_P(Effects, LabelGrowth,
                         ::testing::Values(GrowthCase{"blur", [](LabelEffect& e) { e.blur = 60; }},
                                           GrowthCase{"shadow", [](LabelEffect& e) { e.shadow = true; }},
                                           GrowthCase{"far blurred shadow",
                                                      [](LabelEffect& e) {
                                                          e.shadow = true;
                                                          e.shadowBlur = 100;
                                                          e.shadowOffsetX = -20;
                                                          e.shadowOffsetY = 20;
                                                      }},
                                           GrowthCase{"angle 45", [](LabelEffect& e) { e.angle = 45; }},
                                           GrowthCase{"angle -90", [](LabelEffect& e) { e.angle = -90; }},
                                           GrowthCase{"spray", [](LabelEffect& e) { e.spray = 50; }},
                                           GrowthCase{"outline", [](LabelEffect& e) { e.outline = true; }, false}));

TEST_F(LabelRender, QuarterTurnStandsTheTextUp) {
    label.setCaption(QStringLiteral("HHHH"));
    ASSERT_GT(label.width(), label.height());
    LabelEffect e;
    e.angle = 90;
    label.setEffect(e);
    EXPECT_LT(label.width(), label.height());
}

TEST_F(LabelRender, OutlineLeavesTheBlockHollow) {
    label.setCaption(QStringLiteral("█"));
    LabelEffect e;
    e.outline = true;
    label.setEffect(e);
    const QImage image = paintedImage(label);
    const QRect ink = boundsOf(image, [](QRgb p) { return qAlpha(p) > 200; });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(qAlpha(image.pixel(ink.center())), 0);
}

struct TextureCase {
    int mode;
    bool fontColourShows; // a small picture placed once leaves the rest in the font colour
};
void PrintTo(const TextureCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class LabelTexture : public LabelRender, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(LabelTexture, FillsTheTextWithThePicture) {
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    LabelEffect e;
    e.texture = true;
    e.textureMode = GetParam().mode;
    e.texturePicture = picture;
    label.setEffect(e);
    const QImage image = paintedImage(label);
    EXPECT_FALSE(boundsOf(image, isGreenish).isEmpty());
    EXPECT_EQ(!boundsOf(image, isReddish).isEmpty(), GetParam().fontColourShows);
}

INSTANTIATE_TEST_SUITE_P(Modes, LabelTexture,
                         ::testing::Values(TextureCase{0, false}, TextureCase{1, false}, TextureCase{2, true},
                                           TextureCase{3, true}));

TEST_F(LabelRender, TextureSwitchedOffKeepsTheFontColour) {
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    LabelEffect e;
    e.texturePicture = picture;
    label.setEffect(e);
    EXPECT_TRUE(boundsOf(paintedImage(label), isGreenish).isEmpty());
}

TEST_F(LabelRender, NoiseAndSprayAreRepeatable) {
    LabelEffect e;
    e.noise = 120;
    e.spray = 30;
    label.setEffect(e);
    const QImage first = paintedImage(label);
    const QImage plainSized = first;
    AALabel other;
    other.setLabelFont(label.labelFont());
    other.setFontColor(kRedValue);
    other.setCaption(label.caption());
    other.setEffect(e);
    EXPECT_EQ(paintedImage(other), first);
    // Noise varies the colour of the text.
    int lo = 255;
    int hi = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (qAlpha(first.pixel(x, y)) == 255) {
                lo = std::min(lo, qRed(first.pixel(x, y)));
                hi = std::max(hi, qRed(first.pixel(x, y)));
            }
    EXPECT_GT(hi - lo, 60);
}

TEST_F(LabelRender, RightAlignmentPutsTheTextAtTheRightOfAWiderBox) {
    label.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int textWidth = label.width();
    label.resize(textWidth + 50, label.height());
    const QRect ink = boundsOf(paintedImage(label), isReddish);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 50);
}

TEST_F(LabelRender, AccessibleNameFollowsTheCaption) {
    for (const QString& caption :
         {QStringLiteral("12:34"), QStringLiteral("12 34"), QStringLiteral("超　时："), QString()}) {
        label.setCaption(caption);
        EXPECT_EQ(label.accessibleName(), caption);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), caption);
    }
}

TEST_F(LabelRender, CaptionChangeResizesAtOnceKeepingTheTopLeft) {
    label.move(30, 40);
    label.setCaption(QStringLiteral("1"));
    const QSize narrow = label.size();
    label.setCaption(QStringLiteral("1111"));
    EXPECT_GT(label.width(), narrow.width());
    EXPECT_EQ(label.height(), narrow.height());
    EXPECT_EQ(label.pos(), QPoint(30, 40));
    EXPECT_EQ(label.sizeHint(), label.size());
}

TEST_F(LabelRender, EmptyCaptionDrawsNothing) {
    LabelEffect e;
    e.shadow = true;
    label.setEffect(e);
    label.setCaption(QString());
    EXPECT_GT(label.height(), 0);
    const QImage image = paintedImage(label);
    EXPECT_TRUE(boundsOf(image, [](QRgb p) { return qAlpha(p) > 0; }).isEmpty());
}

TEST_F(LabelRender, FontChangeResizes) {
    const QSize before = label.size();
    QFont bigger = label.labelFont();
    bigger.setPointSize(80);
    label.setLabelFont(bigger);
    EXPECT_GT(label.width(), before.width());
    EXPECT_GT(label.height(), before.height());
}

TEST_F(LabelRender, UnchangedContentIsNotDrawnAgain) {
    paintedImage(label);
    const int drawn = label.renderCount();
    label.setCaption(label.caption());
    label.setEffect(LabelEffect(label.effect()));
    label.setFontColor(label.fontColor());
    label.setLabelFont(label.labelFont());
    label.setEffectTransparent(false);
    paintedImage(label);
    label.setEffectTransparent(true);
    paintedImage(label);
    EXPECT_EQ(label.renderCount(), drawn);
}

TEST_F(LabelRender, AlternatingCaptionsAreEachDrawnOnce) {
    LabelEffect e;
    e.shadow = true;
    e.blur = 10;
    e.gradual = true;
    label.setEffect(e);
    label.setCaption(QStringLiteral("12:34"));
    const int before = label.renderCount();
    for (int tick = 0; tick < 10; ++tick) {
        label.setCaption(tick % 2 ? QStringLiteral("12 34") : QStringLiteral("12:34"));
        paintedImage(label);
    }
    EXPECT_EQ(label.renderCount(), before + 2);
}

TEST_F(LabelRender, HintShowsOnlyWhenSwitchedOn) {
    label.setHintText(QStringLiteral("双击暂停/继续"));
    EXPECT_TRUE(label.toolTip().isEmpty());
    label.setShowHint(true);
    EXPECT_EQ(label.toolTip(), QStringLiteral("双击暂停/继续"));
    label.setHintText(QStringLiteral("双击开始/停止"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("双击开始/停止"));
    label.setShowHint(false);
    EXPECT_TRUE(label.toolTip().isEmpty());
}

void sendMouse(AALabel& label, QEvent::Type type, Qt::MouseButton button) {
    const QPointF pos(label.width() / 2.0, label.height() / 2.0);
    QMouseEvent event(type, pos, label.mapToGlobal(pos), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &event);
}

TEST_F(LabelRender, MouseSignals) {
    int pressed = 0;
    int clicked = 0;
    int doubleClicked = 0;
    QObject::connect(&label, &AALabel::leftButtonPressed, [&] { ++pressed; });
    QObject::connect(&label, &AALabel::clicked, [&] { ++clicked; });
    QObject::connect(&label, &AALabel::doubleClicked, [&] { ++doubleClicked; });

    sendMouse(label, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(label, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(clicked, 0);

    sendMouse(label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 0) << "a click is the release";
    sendMouse(label, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);

    sendMouse(label, QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(doubleClicked, 1);
    EXPECT_EQ(clicked, 1) << "the release ending a double-click is no second click";
}

} // namespace

namespace {

struct CountDownCase {
    const char* name;
    std::function<void(LabelEffect&)> apply;
};
void PrintTo(const CountDownCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelCountDown : public LabelRender, public ::testing::WithParamInterface<CountDownCase> {};

// A caption drawn after others (from pictures kept of their glyphs) looks as
// it does on a label that never drew anything else.
TEST_P(LabelCountDown, EachCaptionLooksAsIfDrawnAlone) {
    LabelEffect e;
    GetParam().apply(e);
    label.setEffect(e);
    for (const QString& caption :
         {QStringLiteral("00:11:00"), QStringLiteral("00:10:59"), QStringLiteral("00:10:58"),
          QStringLiteral("00:10:57"), QStringLiteral("00:10:56"), QStringLiteral("00:10:55")}) {
        label.setCaption(caption);
        paintedImage(label);
    }
    label.setCaption(QStringLiteral("01:10:09"));
    AALabel fresh;
    fresh.setLabelFont(label.labelFont());
    fresh.setFontColor(label.fontColor());
    fresh.setEffect(e);
    fresh.setCaption(label.caption());
    EXPECT_EQ(paintedImage(label), paintedImage(fresh));
}

INSTANTIATE_TEST_SUITE_P(Effects, LabelCountDown,
                         ::testing::Values(CountDownCase{"plain", [](LabelEffect&) {}},
                                           CountDownCase{"read-out",
                                                         [](LabelEffect& e) {
                                                             e.shadow = true;
                                                             e.blur = 10;
                                                             e.gradual = true;
                                                             e.gradualStartColor = kRedValue;
                                                             e.gradualEndColor = kBlueValue;
                                                         }},
                                           CountDownCase{"outline and noise",
                                                         [](LabelEffect& e) {
                                                             e.outline = true;
                                                             e.noise = 80;
                                                             e.shadow = true;
                                                         }},
                                           CountDownCase{"turned", [](LabelEffect& e) {
                                                             e.angle = 30;
                                                             e.shadow = true;
                                                             e.blur = 20;
                                                         }}));

} // namespace

namespace {

struct LineCase {
    const char* name;
    bool underline;
    bool strikeOut;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelLines : public LabelRender, public ::testing::WithParamInterface<LineCase> {};

// Underline and strike-out run on under the gap between two glyphs.
TEST_P(LabelLines, RunAcrossTheWholeText) {
    LabelEffect e;
    e.shadow = true;
    e.blur = 5;
    label.setEffect(e);
    label.setCaption(QStringLiteral("1   1"));
    const auto middleHasInk = [&] {
        const QImage image = paintedImage(label);
        const QRect middle(image.width() / 2 - 2, 0, 5, image.height());
        return !boundsOf(image.copy(middle), isReddish).isEmpty();
    };
    ASSERT_FALSE(middleHasInk());
    QFont font = label.labelFont();
    font.setUnderline(GetParam().underline);
    font.setStrikeOut(GetParam().strikeOut);
    label.setLabelFont(font);
    EXPECT_TRUE(middleHasInk());
}

INSTANTIATE_TEST_SUITE_P(Lines, LabelLines,
                         ::testing::Values(LineCase{"underline", true, false}, LineCase{"strike-out", false, true}));

} // namespace

// The read-out's blinking separator: a blank laid out as wide as the colon
// leaves every digit on the pixels it had, so the read-out never shifts.
TEST_F(LabelRender, BlankAsWideAsTheColonKeepsTheDigitsInPlace) {
    label.setCaption(QStringLiteral("0:0"));
    const QImage colon = paintedImage(label);
    label.setCaption(QStringLiteral("0 0"));
    const QImage ownWidth = paintedImage(label);
    label.setBlankWidthOf(u':');
    const QImage blank = paintedImage(label);

    ASSERT_EQ(blank.size(), colon.size());
    const int quarter = colon.width() / 4;
    const QRect left(0, 0, quarter, colon.height());
    const QRect right(colon.width() - quarter, 0, quarter, colon.height());
    EXPECT_EQ(blank.copy(left), colon.copy(left));
    EXPECT_EQ(blank.copy(right), colon.copy(right));
    EXPECT_NE(blank, colon) << "the blank draws no colon";
    const QFontMetricsF fm(label.labelFont());
    if (fm.horizontalAdvance(u' ') != fm.horizontalAdvance(u':')) {
        EXPECT_TRUE(ownWidth.size() != colon.size() || ownWidth.copy(right) != colon.copy(right))
            << "without it the digit after a blank moves";
    }

    label.setBlankWidthOf(QChar());
    EXPECT_EQ(paintedImage(label), ownWidth);
}

TEST_F(LabelRender, HuggingTheDigitsKeepsTheBoxAsTallAsTheDigitsForEveryCaption) {
    label.setCaption(QStringLiteral("00:00:00"));
    const int lineHeight = label.height();
    label.setHugsDigits(true);
    const int hugging = label.height();
    EXPECT_LT(hugging * 10, lineHeight * 8) << "a CJK font's line is much taller than its digits";
    // The digits reach within a few pixels of the box's top and bottom rows (a pixel kept for the
    // rounding), and nothing is cut off.
    const QRect ink = boundsOf(paintedImage(label), isReddish);
    EXPECT_LE(ink.top(), 3);
    EXPECT_GE(ink.bottom(), label.height() - 4);
    // Another time, or the separator blinking, is drawn in the same box: the read-out does not jump as it counts.
    for (const QString& caption : {QStringLiteral("11:11:11"), QStringLiteral("11 11 11"), QStringLiteral("-07:49:23"),
                                   QStringLiteral("+00:00:01")}) {
        label.setCaption(caption);
        EXPECT_EQ(label.height(), hugging) << caption.toStdString();
    }
    label.setHugsDigits(false);
    EXPECT_EQ(label.height(), lineHeight);
}

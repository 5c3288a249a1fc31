/*
 * Tests how PhaseBackground applies a timer phase's look from js.ini to the background widget, the
 * read-out label and the balloon hint, and how it flashes between two phases' gradient pairs. The
 * fixture builds a temporary program directory, the widgets and a PhaseBackground wired to them,
 * plus a callback that counts button repaints. Each test writes ini lines through writeIni, which
 * reloads Settings before ApplyPhaseBackground(phase, timeOnly) or StartBackgroundFlash(phase,
 * previous) is called. Flashes are stepped by calling Timer2Timer directly rather than waiting for
 * Timer2. The keys follow one pattern: BKC<n> and BKC1<n> give the start and stop colours,
 * BKBMP<n> and BKF<n> a picture, TLC<n> the read-out colour, and F<n> switches on the flash into
 * phase n.
 */
#include "phase_background.h"

#include "aa_label.h"
#include "background_widget.h"
#include "balloon_hint.h"
#include "ini_file.h"
#include "ini_text.h"
#include "settings.h"
#include "picture_decoder.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Colour integers as the settings store them, used as the expected defaults.
constexpr qint32 kSkyBlue = 15780518;
constexpr qint32 kActiveCaption = -16777214;
constexpr qint32 kRed = 255;
constexpr qint32 kYellow = 65535;

// A program directory with js.ini, the window's background, read-out and balloon.
class PhaseFixture : public ::testing::Test {
protected:
    PhaseFixture() {
        // At 201×101, pixels (100, 0) and (100, 100) are the top and bottom rows of the centre
        // column that the gradient test reads.
        window.resize(201, 101);
        lbl->setCaption(QStringLiteral("00:00"));
    }

    // Writes js.ini from lines "[Section]" and "key=value".
    void writeIni(const std::vector<const char*>& lines) {
        QStringList text;
        for (const char* line : lines)
            text << QString::fromUtf8(line);
        // Settings is reloaded after writing so the next apply sees the new keys. The ASSERT
        // returns from this helper only.
        ASSERT_TRUE(WriteIniText(appDir + QStringLiteral("js.ini"), text.join(QLatin1Char('\n'))));
        settings.reload();
    }
    // Writes raw bytes under the program directory and returns the full path, for files that
    // should not decode as pictures.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(appDir + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QString writeGreenPicture(const QString& name) {
        // A 20×10 picture filled green; save picks the format from the file name's suffix, and the
        // full path is returned.
        QImage green(20, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        green.save(appDir + name);
        return appDir + name;
    }
    // The gradient pair the background widget holds right now, whether or not it is drawn.
    GradientPair shown() const { return {bg->gradientStartColor(), bg->gradientStopColor()}; }

    // Members initialise in declaration order, so dir exists before appDir and ini are built from
    // its path. look comes last because it keeps references to settings, bg, lbl and balloon. bg
    // and lbl are children of window, which deletes them.
    QTemporaryDir dir;
    QString appDir = dir.path() + QLatin1Char('/');
    QWidget window;
    BackgroundWidget* bg = new BackgroundWidget(&window);
    AALabel* lbl = new AALabel(&window);
    BalloonHint balloon{&window};
    IniFile ini{dir.path() + QStringLiteral("/js.ini")};
    Settings settings{ini};
    int buttonRepaints = 0;
    PhaseBackground look{settings, *bg, *lbl, balloon, appDir, [this] { ++buttonRepaints; }};
};

} // namespace

// Lets gtest print GradientPair values as "(start, stop)" in failure output.
void PrintTo(const GradientPair& p, std::ostream* os) {
    *os << "(" << p.start << ", " << p.stop << ")";
}

namespace {

TEST_F(PhaseFixture, GradientPhaseSetsReadOutColourAndBothGradientColours) {
    writeIni({"[TIMELABEL]", "TLC1=65535", "[BK]", "BKC1=255", "BKC11=16711680"});
    look.ApplyPhaseBackground(1, false);
    EXPECT_EQ(lbl->fontColor(), 65535);
    EXPECT_EQ(shown(), (GradientPair{255, 16711680}));
    EXPECT_FALSE(bg->showPicture());
    EXPECT_TRUE(bg->showGradient());
    const QImage image = bg->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::red)); // default direction: start at the top
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::blue));
}

// Without keys, each phase shows the colours the settings dialog shows for it,
// so that overtime is red from the first run and OK writes what is on screen.
struct DefaultLook {
    // Kept as text so it can both name the instantiated test and be parsed into the phase number.
    const char* phase;
    GradientPair colours;
};
void PrintTo(const DefaultLook& c, std::ostream* os) {
    *os << "phase " << c.phase;
}

class MissingKeys : public PhaseFixture, public ::testing::WithParamInterface<DefaultLook> {};

// The label is made red first so the check proves that a missing TLC key sets the read-out to
// black (0) rather than leaving the old colour.
TEST_P(MissingKeys, GiveBlackReadOutAndTheDialogsColours) {
    lbl->setFontColor(255);
    look.ApplyPhaseBackground(QString::fromLatin1(GetParam().phase).toInt(), false);
    EXPECT_EQ(lbl->fontColor(), 0);
    EXPECT_EQ(shown(), GetParam().colours);
}

// Phase 0 runs from sky blue to the active caption colour. Phases 1 and 4 are plain sky blue,
// phase 6 is plain yellow (65535), and phase 7 is plain red.
INSTANTIATE_TEST_SUITE_P(Phases, MissingKeys,
                         ::testing::Values(DefaultLook{"0", {kSkyBlue, kActiveCaption}},
                                           DefaultLook{"1", {kSkyBlue, kSkyBlue}},
                                           DefaultLook{"4", {kSkyBlue, kSkyBlue}}, DefaultLook{"6", {65535, 65535}},
                                           DefaultLook{"7", {kRed, kRed}}),
                         [](const auto& info) { return std::string("Phase") + info.param.phase; });

// Each normal apply calls the repaint callback once, so two applies give 2. The time-only apply
// leaves the count at 2.
TEST_F(PhaseFixture, ButtonsAreRepaintedExceptInTimeOnlyMode) {
    look.ApplyPhaseBackground(0, false);
    look.ApplyPhaseBackground(0, false);
    EXPECT_EQ(buttonRepaints, 2);
    look.ApplyPhaseBackground(0, true);
    EXPECT_EQ(buttonRepaints, 2);
}

// A bare file name in BKF2 is looked up in the program directory. The picture covers the centre
// pixel, and no balloon appears.
TEST_F(PhaseFixture, PicturePhaseShowsThePictureFromTheProgramDirectory) {
    writeGreenPicture(QStringLiteral("bg.png"));
    writeIni({"[BK]", "BKBMP2=1", "BKF2=bg.png"});
    look.ApplyPhaseBackground(2, false);
    EXPECT_TRUE(bg->showPicture());
    EXPECT_EQ(bg->grab().toImage().pixelColor(100, 50), QColor(Qt::green));
    EXPECT_FALSE(balloon.isVisible());
}

// BKF0 holds a full path here rather than a bare name, and the picture still loads.
TEST_F(PhaseFixture, PictureNamedWithADirectoryIsLoadedFromThere) {
    const QString path = writeGreenPicture(QStringLiteral("elsewhere.png"));
    const QByteArray line = "BKF0=" + path.toUtf8();
    writeIni({"[BK]", "BKBMP0=1", line.constData()});
    look.ApplyPhaseBackground(0, false);
    EXPECT_TRUE(bg->showPicture());
}

// Phase 0 sets {255, 255}. Phase 1 shows a picture, so its own BKC keys (65280) are never applied
// and the pair stays.
TEST_F(PhaseFixture, PicturePhaseLeavesTheGradientColoursAsTheyWere) {
    writeGreenPicture(QStringLiteral("bg.png"));
    writeIni({"[BK]", "BKC0=255", "BKC10=255", "BKBMP1=1", "BKF1=bg.png", "BKC1=65280", "BKC11=65280"});
    look.ApplyPhaseBackground(0, false);
    look.ApplyPhaseBackground(1, false);
    EXPECT_EQ(shown(), (GradientPair{255, 255}));
}

// A missing file behaves as if the picture were off: phase 3's gradient, and no message.
TEST_F(PhaseFixture, MissingPictureFileFallsBackToTheGradientSilently) {
    writeIni({"[BK]", "BKBMP3=1", "BKF3=gone.png", "BKC3=255", "BKC13=255"});
    look.ApplyPhaseBackground(3, false);
    EXPECT_FALSE(bg->showPicture());
    EXPECT_EQ(shown(), (GradientPair{255, 255}));
    EXPECT_FALSE(balloon.isVisible());
}

// An empty name would otherwise name the program's directory itself.
TEST_F(PhaseFixture, PictureSwitchedOnWithoutAFileIsTheGradientSilently) {
    // The picture switch is on but the name is empty.
    writeIni({"[BK]", "BKBMP3=1", "BKF3="});
    look.ApplyPhaseBackground(3, false);
    EXPECT_FALSE(bg->showPicture());
    EXPECT_FALSE(balloon.isVisible());
}

class UnloadablePicture : public PhaseFixture, public ::testing::WithParamInterface<const char*> {};

// The bytes written do not load as a picture under any of the three names. The widget falls back
// to phase 4's gradient, and the balloon carries a header and a message ending with the full path.
// window.show() is needed for the balloon to become visible, and it is expected to close after one
// to two seconds.
TEST_P(UnloadablePicture, GivesTheGradientAndABalloonAtTheReadOut) {
    const QString path = writeFile(QLatin1String(GetParam()), QByteArray::fromHex("d7cdc69a00000000ffff0000"));
    const QByteArray name = QByteArray("BKF4=") + GetParam();
    writeIni({"[BK]", "BKBMP4=1", name.constData(), "BKC4=255", "BKC14=65280"});
    window.show();
    look.ApplyPhaseBackground(4, false);
    EXPECT_FALSE(bg->showPicture());
    EXPECT_TRUE(bg->showGradient());
    EXPECT_EQ(shown(), (GradientPair{255, 65280}));
    ASSERT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.header(), QStringLiteral("提示"));
    EXPECT_EQ(balloon.text(), QStringLiteral("不支持的背景图片(请不要选择CMYK通道的图片)：") + path);
    EXPECT_GT(balloon.remainingTime(), 1000);
    EXPECT_LE(balloon.remainingTime(), 2000);
}

// Two vector formats chosen by suffix, and a broken JPEG.
INSTANTIATE_TEST_SUITE_P(Files, UnloadablePicture, ::testing::Values("drawing.wmf", "drawing.emf", "broken.jpg"));

// Pictures beyond what the image reader decodes whole: the limit is lowered
// to 3 MB so that a 1000×1000 picture (4 MB decoded) stands for an 8000×8000 one.
class HugePicture : public PhaseFixture {
protected:
    // The limit is in megabytes. The destructor restores the value saved in m_limit so later tests
    // use the normal limit.
    HugePicture() { QImageReader::setAllocationLimit(3); }
    ~HugePicture() override { QImageReader::setAllocationLimit(m_limit); }

    QString writeSquare(const QString& name) {
        // 1000 × 1000 pixels × 4 bytes is 4,000,000 bytes, above the lowered 3 MB limit.
        QImage blue(1000, 1000, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        EXPECT_TRUE(blue.save(appDir + name));
        return appDir + name;
    }

    // Member initialisers run before the constructor body, so this captures the limit before it is
    // set to 3.
    int m_limit = QImageReader::allocationLimit();
};

// A PNG over the limit is decoded scaled to a square of the largest screen side, capped at the
// file's own 1000 × 1000. A screen side of 800 gives 800 × 800, and 1200 keeps 1000 × 1000.
TEST_F(HugePicture, IsShownScaledToTheScreen) {
    writeSquare(QStringLiteral("huge.png"));
    writeIni({"[BK]", "BKBMP2=1", "BKF2=huge.png"});
    window.show();
    look.ApplyPhaseBackground(2, false);
    EXPECT_FALSE(balloon.isVisible()) << balloon.text().toStdString();
    ASSERT_TRUE(bg->showPicture());
    const QSize side(largestScreenSide(), largestScreenSide());
    EXPECT_EQ(bg->picture().size(), side.boundedTo(QSize(1000, 1000)));
    EXPECT_EQ(bg->picture().pixel(10, 10), QColor(Qt::blue).rgb());
}

// A decoder that cannot scale while decoding (BMP) refuses the picture: the
// balloon names its size, not a colour-space problem.
TEST_F(HugePicture, ThatCannotBeScaledIsReportedAsTooLarge) {
    // Falls back to phase 2's gradient {255, 65280}, and the balloon gives the full path and the
    // 1000×1000 size.
    const QString path = writeSquare(QStringLiteral("huge.bmp"));
    writeIni({"[BK]", "BKBMP2=1", "BKF2=huge.bmp", "BKC2=255", "BKC12=65280"});
    window.show();
    look.ApplyPhaseBackground(2, false);
    EXPECT_FALSE(bg->showPicture());
    EXPECT_EQ(shown(), (GradientPair{255, 65280}));
    ASSERT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.text(), QStringLiteral("背景图片太大：%1（1000×1000）").arg(path));
}

// Flash: phase 0 sky blue pair, alarm 1 its own pair.
class FlashFixture : public PhaseFixture {
protected:
    // Applies the new phase first, as the program does, so the flash starts with the new pair
    // already on screen.
    void enter(int phase, int prev) {
        look.ApplyPhaseBackground(phase, false);
        look.StartBackgroundFlash(phase, prev);
    }
};

// Phase 0 is {100, 200} and phase 1 is {300, 400}. Entering phase 1 shows its pair and starts
// Timer2 at 250 ms. The four switches alternate old, new, old, new, the flash stops after the
// fourth, and flash_count reaches 4.
TEST_F(FlashFixture, FourSwitchesEndOnTheNewPhasesColours) {
    writeIni({"[BK]", "BKC0=100", "BKC10=200", "BKC1=300", "BKC11=400", "[Flash]", "F1=1"});
    look.ApplyPhaseBackground(0, false);
    enter(1, 0);
    EXPECT_EQ(shown(), (GradientPair{300, 400}));
    ASSERT_TRUE(look.flashRunning());
    EXPECT_EQ(look.Timer2.interval(), 250);

    const std::vector<GradientPair> expected = {{100, 200}, {300, 400}, {100, 200}, {300, 400}};
    for (size_t i = 0; i < expected.size(); ++i) {
        look.Timer2Timer();
        EXPECT_EQ(shown(), expected[i]) << "after switch " << i + 1;
        EXPECT_EQ(look.flashRunning(), i + 1 < expected.size()) << "after switch " << i + 1;
    }
    EXPECT_EQ(look.flash().flash_count, 4);
}

// Both start colours are sky blue, but the stops differ, so the pairs still count as different and
// the flash runs all four switches.
TEST_F(FlashFixture, SameStartColourStillFlashesAndEndsOnTheNewPair) {
    writeIni({"[BK]", "BKC0=15780518", "BKC10=-16777214", "BKC1=15780518", "BKC11=65535", "[Flash]", "F1=1"});
    enter(1, 0);
    const std::vector<GradientPair> expected = {
        {kSkyBlue, kActiveCaption}, {kSkyBlue, 65535}, {kSkyBlue, kActiveCaption}, {kSkyBlue, 65535}};
    for (size_t i = 0; i < expected.size(); ++i) {
        look.Timer2Timer();
        EXPECT_EQ(shown(), expected[i]) << "after switch " << i + 1;
    }
    EXPECT_FALSE(look.flashRunning());
}

// Without colour keys a phase flashes in the colours it is shown in, the same
// as after the settings dialog has stored those colours.
TEST_F(FlashFixture, MissingColourKeysFlashTheShownColours) {
    // With no BKC keys, phase 6's default yellow pair is the from-pair and phase 7's red pair is
    // the to-pair. Entering phase 1 from 0 later uses phase 0's sky blue to active caption pair
    // and phase 1's plain sky blue.
    writeIni({"[Flash]", "F1=1", "F7=1"});
    enter(7, 6);
    EXPECT_EQ(shown(), (GradientPair{kRed, kRed})); // applied without a flash
    EXPECT_EQ(look.flash().flash_from_start, kYellow);
    EXPECT_EQ(look.flash().flash_from_stop, kYellow);
    EXPECT_EQ(look.flash().flash_to_start, kRed);
    EXPECT_EQ(look.flash().flash_to_stop, kRed);
    const std::vector<GradientPair> expected = {{kYellow, kYellow}, {kRed, kRed}, {kYellow, kYellow}, {kRed, kRed}};
    for (size_t i = 0; i < expected.size(); ++i) {
        look.Timer2Timer();
        EXPECT_EQ(shown(), expected[i]) << "after switch " << i + 1;
    }
    EXPECT_FALSE(look.flashRunning());

    enter(1, 0);
    EXPECT_EQ(look.flash().flash_from_start, kSkyBlue);
    EXPECT_EQ(look.flash().flash_from_stop, kActiveCaption);
    EXPECT_EQ(look.flash().flash_to_start, kSkyBlue);
    EXPECT_EQ(look.flash().flash_to_stop, kSkyBlue);
}

// Only F2 is on, so entering phase 1 does not flash; the switch is read for the phase entered.
TEST_F(FlashFixture, NoFlashWhenTheSwitchIsOff) {
    writeIni({"[BK]", "BKC1=300", "[Flash]", "F2=1"});
    enter(1, 0);
    EXPECT_FALSE(look.flashRunning());
}

// The section name matches regardless of case.
TEST_F(FlashFixture, UpperCaseSectionSpellingIsTheSameSection) {
    writeIni({"[FLASH]", "F1=1"});
    enter(1, 0);
    EXPECT_TRUE(look.flashRunning());
}

struct PictureSide {
    const char* name;
    // The ini line that turns on the picture for one of phases 6 and 7.
    const char* key;
};
void PrintTo(const PictureSide& s, std::ostream* os) {
    *os << s.name;
}

class NoFlashWithPicture : public FlashFixture, public ::testing::WithParamInterface<PictureSide> {};

// When either phase shows a picture, no flash starts. When the entered phase 7 is the picture, the
// gradient pair left by phase 6 stays.
TEST_P(NoFlashWithPicture, NeitherIntoNorOutOfAPicturePhase) {
    writeGreenPicture(QStringLiteral("bg.png"));
    writeIni({"[BK]", GetParam().key, "BKF6=bg.png", "BKF7=bg.png", "[Flash]", "F7=1"});
    look.ApplyPhaseBackground(6, false);
    const GradientPair before = shown();
    enter(7, 6);
    EXPECT_FALSE(look.flashRunning());
    if (std::string(GetParam().key) == "BKBMP7=1") {
        EXPECT_EQ(shown(), before); // the picture phase leaves the gradient alone
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, NoFlashWithPicture,
                         ::testing::Values(PictureSide{"into", "BKBMP7=1"}, PictureSide{"outOf", "BKBMP6=1"}));

// A flash asked for again before the first ended finishes the remaining count.
TEST_F(FlashFixture, NewFlashWhileOneRunsKeepsTheRemainingCount) {
    writeIni(
        {"[BK]", "BKC0=100", "BKC10=200", "BKC1=300", "BKC11=400", "BKC2=500", "BKC12=600", "[Flash]", "F1=1", "F2=1"});
    // After two switches flash_count is 2. Starting a flash into phase 2 keeps that count, so two
    // more switches reach 4, stop the flash and leave phase 2's pair {500, 600}, without phase 2
    // ever being applied directly.
    enter(1, 0);
    look.Timer2Timer();
    look.Timer2Timer();
    EXPECT_EQ(look.flash().flash_count, 2);
    look.StartBackgroundFlash(2, 1);
    EXPECT_EQ(look.flash().flash_count, 2);
    look.Timer2Timer();
    EXPECT_TRUE(look.flashRunning());
    look.Timer2Timer();
    EXPECT_FALSE(look.flashRunning());
    EXPECT_EQ(shown(), (GradientPair{500, 600}));
    EXPECT_EQ(look.flash().flash_count, 4);
}

// Reset during a flash: the background must end on the applied phase, not the flash's.
TEST_F(FlashFixture, ApplyingALookEndsARunningFlash) {
    writeIni({"[BK]", "BKC0=100", "BKC10=200", "BKC1=300", "BKC11=400", "[Flash]", "F1=1"});
    // One switch puts phase 0's pair on screen. Applying phase 0 then stops the flash, sets
    // flash_count to its end value 4 and leaves {100, 200}.
    enter(1, 0);
    look.Timer2Timer();
    look.ApplyPhaseBackground(0, false);
    EXPECT_FALSE(look.flashRunning());
    EXPECT_EQ(look.flash().flash_count, 4);
    EXPECT_EQ(shown(), (GradientPair{100, 200}));
}

TEST(BackgroundFlash, SwitchesFromTheOtherPairWhenTheOldPairIsOnScreen) {
    // The third argument is the pair on screen, here the old pair {1, 2}. The flash therefore
    // starts by showing the new pair, alternates, and on the fourth step reports finished while
    // still showing the new pair {3, 4}.
    BackgroundFlash flash;
    flash.prepare({1, 2}, {3, 4}, {1, 2});
    EXPECT_EQ(flash.step().show, (GradientPair{3, 4}));
    EXPECT_EQ(flash.step().show, (GradientPair{1, 2}));
    EXPECT_EQ(flash.step().show, (GradientPair{3, 4}));
    const BackgroundFlash::Step last = flash.step();
    EXPECT_TRUE(last.finished);
    EXPECT_EQ(last.show, (GradientPair{3, 4}));
}

} // namespace

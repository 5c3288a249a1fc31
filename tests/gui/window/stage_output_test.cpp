// The stage output of the real timer window on offscreen screens of known
// sizes: the screen chosen by name, the read-out filling the window without
// overlapping the other labels, windows kept within reach. The screens come
// from HV_TEST_SCREENS ("NAME:WxH,NAME:WxH", side by side, the first primary);
// CTest runs this program at several sizes and scale factors.
#include "aa_label.h"
#include "flat_button.h"
#include "ini_file.h"
#include "label_font.h"
#include "paused_mark.h"
#include "rundown.h"
#include "schedule_line.h"
#include "stage_output.h"
#include "timer_engine.h"
#include "window_fixture.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QScreen>

#include <cstdlib>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join("; ").toStdString();
}
QT_END_NAMESPACE

namespace {

std::string describe(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Where the labels and the button bar stand, for the message of a failed check.
std::string layoutOf(TimerWindow& w) {
    std::string text;
    for (QWidget* e :
         std::initializer_list<QWidget*>{elementsOf(w).title1, elementsOf(w).title2, elementsOf(w).readOut,
                                         elementsOf(w).note, elementsOf(w).stageName, elementsOf(w).startButton})
        text +=
            e->objectName().toStdString() + (e->isVisibleTo(&w) ? " " : " (hidden) ") + describe(e->geometry()) + "; ";
    return text;
}

// The columns the read-out's digits span, in the window's pixels, from the label's own picture: the
// digits are opaque, their shadow at most 70 % (the read-out's default look).
int digitsWidth(AALabel& label) {
    const QImage image = label.renderedImage().convertToFormat(QImage::Format_ARGB32);
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) >= 230) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    return right < left ? 0 : int(std::lround((right - left + 1) / label.devicePixelRatioF()));
}

bool scaled() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor && QByteArray(factor) != "1";
}

class StageOutputTest : public WindowTest {
protected:
    // Every pair of the visible labels and buttons that overlap, and every one not wholly in the window.
    QStringList overlapsAndStrays(TimerWindow& w) {
        QList<QWidget*> shown;
        for (QWidget* e :
             std::initializer_list<QWidget*>{elementsOf(w).title1, elementsOf(w).title2, elementsOf(w).readOut,
                                             elementsOf(w).note, elementsOf(w).stageName, elementsOf(w).startButton})
            if (e->isVisibleTo(&w) && !e->size().isEmpty())
                shown << e;
        if (w.scheduleLine() && w.scheduleLine()->shown())
            shown << &w.scheduleLine()->label();
        QStringList faults;
        for (int i = 0; i < shown.size(); ++i) {
            if (!w.rect().contains(shown[i]->geometry()))
                faults << shown[i]->objectName() + " off the window at " + describe(shown[i]->geometry()).c_str();
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    faults << shown[i]->objectName() + " overlaps " + shown[j]->objectName();
        }
        return faults;
    }
};

TEST_F(StageOutputTest, ANewUsersReadoutFillsTheScreenAndOverlapsNothing) {
    TimerWindow& w = open();
    w.show();
    ASSERT_TRUE(w.output().fitting());
    EXPECT_EQ(w.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(w.windowState() & Qt::WindowFullScreen);
    // The digits themselves fill the share (the empty note line takes no room); their shadow reaches
    // beyond them, within the window.
    EXPECT_EQ(overlapsAndStrays(w), QStringList());
    if (!scaled()) {
        const int digits = digitsWidth(*elementsOf(w).readOut);
        EXPECT_GE(digits * 100, 85 * w.width()) << digits << " wide; " << layoutOf(w);
        EXPECT_LE(digits * 100, 90 * w.width());
    }
    // The note line shows texts in the phases; give it one.
    elementsOf(w).note->setCaption("超　时：");
    EXPECT_EQ(overlapsAndStrays(w), QStringList());
    if (!scaled()) {
        EXPECT_GE(elementsOf(w).readOut->width() * 100, 85 * w.width()) << layoutOf(w);
    }
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(StageOutputTest, WithoutTheButtonBarAndWithTheStageNameNothingOverlapsEither) {
    writeIni("[SYSTEM]\nShowButtons=0\nGroup=1\n[TIME]\nName_1=第一阶段\n");
    TimerWindow& w = open();
    w.show();
    elementsOf(w).note->setCaption("提示文字");
    EXPECT_TRUE(elementsOf(w).stageName->isVisibleTo(&w));
    EXPECT_EQ(overlapsAndStrays(w), QStringList());
}

TEST_F(StageOutputTest, AutoFitOffKeepsTheStoredSizeAndPlaces) {
    writeIni("[TimeLabel]\nFontSize=48\n[SYSTEM]\nTitle2Top0=200\n");
    TimerWindow& w = open();
    w.show();
    EXPECT_FALSE(w.output().fitting());
    EXPECT_EQ(elementsOf(w).readOut->labelFont().pointSize(), 48);
    EXPECT_EQ(elementsOf(w).readOut->y(), (w.height() - elementsOf(w).readOut->height()) / 2);
    EXPECT_EQ(elementsOf(w).title2->y(), 200);
    EXPECT_EQ(elementsOf(w).note->y(), 200 + elementsOf(w).title2->height() + 150);
}

TEST_F(StageOutputTest, StoredPlacesAreKeptAndTheReadoutFitsAroundThem) {
    writeIni("[TIMELABEL]\nAutoFit=1\nFitPercent=60\n[TimeLabel]\nFontSize=20\n"
             "[SYSTEM]\nNoteTop0=300\nTitle2Top0=160\nShowButtons=0\n");
    TimerWindow& w = open();
    w.show();
    EXPECT_EQ(elementsOf(w).note->y(), 300);
    // Kept unless the first title, larger on a large screen, reaches below it.
    EXPECT_EQ(elementsOf(w).title2->y(), std::max(160, elementsOf(w).title1->geometry().bottom() + 1 + 4));
    elementsOf(w).note->setCaption("提示文字");
    EXPECT_EQ(overlapsAndStrays(w), QStringList());
    EXPECT_LE(digitsWidth(*elementsOf(w).readOut) * 100, 60 * w.width());
    // Saving the layout keeps the file's own size of the read-out.
    w.saveLabelPositions();
    EXPECT_EQ(read("TimeLabel", "FontSize"), "20");
}

TEST_F(StageOutputTest, SmartAdjustKeepsTheReadoutFilling) {
    TimerWindow& w = open();
    w.show();
    w.commands().smartAdjust()->trigger();
    EXPECT_EQ(overlapsAndStrays(w), QStringList());
    EXPECT_TRUE(w.output().fitting());
    EXPECT_EQ(read("TimeLabel", "FontSize"), "<missing>"); // still a new user's read-out
    EXPECT_EQ(read("Title1", "FontSize"), "60");
}

TEST_F(StageOutputTest, TheReadoutFollowsTheWindowSize) {
    writeIni("[SYSTEM]\nShowMode=2\nleft_user=0\nTop_user=0\nWidth=1000\nHeight=700\n");
    TimerWindow& w = open();
    w.show();
    EXPECT_GE(digitsWidth(*elementsOf(w).readOut) * 100, 80 * 1000);
    w.resize(500, 700);
    EXPECT_LE(digitsWidth(*elementsOf(w).readOut) * 100, 90 * 500);
    EXPECT_GE(digitsWidth(*elementsOf(w).readOut) * 100, 80 * 500);
    EXPECT_LE(elementsOf(w).readOut->width(), 500) << "the shadow stays within the window";
}

TEST_F(StageOutputTest, TheSettingsDialogSeesTheStoredSizeNotTheFittedOne) {
    writeIni("[TIMELABEL]\nAutoFit=1\n[TimeLabel]\nFontSize=20\n");
    TimerWindow& w = open();
    w.show();
    const int fitted = elementsOf(w).readOut->labelFont().pointSize();
    EXPECT_GT(fitted, 20);
    // What the dialog shows and stores is the file's size; the read-out on screen stays fitted.
    EXPECT_EQ(StoredFontOf(*elementsOf(w).readOut).pointSize(), 20);
    EXPECT_EQ(StyleOfLabel(*elementsOf(w).readOut).fontSize, 20);
    EXPECT_EQ(elementsOf(w).readOut->labelFont().pointSize(), fitted);
}

// 智能调整 with the read-out filling the window: the read-out fills the room under the titles, the note under
// it, the same with or without places stored by adjust mode, and after the next start.
TEST_F(StageOutputTest, SmartAdjustGivesTheSameLayoutWhateverIsStored) {
    auto smartLayout = [&](bool storeFirst) {
        QFile::remove(iniPath());
        TimerWindow& w = open();
        w.show();
        if (storeFirst) {
            w.commands().adjustMode()->trigger();
            w.commands().adjustMode()->trigger(); // leaving adjust mode stores every place
        }
        w.commands().smartAdjust()->trigger();
        const WindowElements e(w);
        return QList<QRect>{e.title1->geometry(), e.title2->geometry(), e.readOut->geometry(), e.note->geometry()};
    };
    const QList<QRect> fresh = smartLayout(false);
    const QList<QRect> stored = smartLayout(true);
    EXPECT_EQ(stored, fresh) << layoutOf(*window);
    const WindowElements e(*window);
    EXPECT_EQ(overlapsAndStrays(*window), QStringList());
    EXPECT_EQ(e.title1->y(), window->height() / 14);
    EXPECT_GT(e.readOut->height(), 2 * e.title2->height()) << layoutOf(*window);
    EXPECT_GE(e.note->y(), e.readOut->y() + e.readOut->height());

    // The next start shows the titles as they were left and the read-out no smaller (the note line is empty now).
    const QList<QRect> left = {e.title1->geometry(), e.title2->geometry()};
    const int readOutWidth = e.readOut->width();
    TimerWindow& again = open();
    again.show();
    const WindowElements a(again);
    EXPECT_EQ((QList<QRect>{a.title1->geometry(), a.title2->geometry()}), left) << layoutOf(again);
    EXPECT_GE(a.readOut->width(), readOutWidth) << layoutOf(again);
    EXPECT_EQ(overlapsAndStrays(again), QStringList());
}

// A label that goes back to a size it showed before (the read-out after the settings dialog, a title after a
// window's first resize) draws that size's glyphs again, not the last size's glyphs at the old places.
TEST_F(StageOutputTest, ALabelBackAtAnEarlierSizeDrawsAsBefore) {
    AALabel label;
    QFont font("DejaVu Sans");
    font.setPointSize(60);
    label.setLabelFont(font);
    label.setCaption("00:00:10");
    const QImage large = label.renderedImage();
    font.setPointSize(12);
    label.setLabelFont(font);
    label.renderedImage();
    font.setPointSize(60);
    label.setLabelFont(font);
    EXPECT_EQ(label.renderedImage(), large);
}

// While paused the note line says so in a colour of its own, beside the note's text and away from the time.
TEST_F(StageOutputTest, APausedRunShowsThePausedMark) {
    writeIni("[TIME]\nTime_H_ST1=0\nTime_M_ST1=5\nTime_S_ST1=0\n");
    TimerWindow& w = open();
    w.show();
    auto* mark = w.findChild<AALabel*>("pausedMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisibleTo(&w));
    engine->start();
    engine->tick();
    EXPECT_FALSE(mark->isVisibleTo(&w));
    engine->pauseOrResume();
    ASSERT_TRUE(mark->isVisibleTo(&w));
    EXPECT_EQ(mark->caption(), "已暂停");
    EXPECT_NE(mark->fontColor(), elementsOf(w).readOut->fontColor());
    EXPECT_NE(mark->fontColor(), elementsOf(w).note->fontColor());
    EXPECT_FALSE(mark->geometry().intersects(elementsOf(w).readOut->geometry()));
    EXPECT_TRUE(w.rect().contains(mark->geometry())) << describe(mark->geometry());
    // A message to the speaker stays readable beside it.
    engine->message("请加快");
    EXPECT_FALSE(mark->geometry().intersects(elementsOf(w).note->geometry()));
    EXPECT_TRUE(mark->isVisibleTo(&w));
    engine->pauseOrResume();
    EXPECT_FALSE(mark->isVisibleTo(&w));
    engine->pauseOrResume();
    engine->stop();
    EXPECT_FALSE(mark->isVisibleTo(&w));
}

// The time-only window has no note line: the mark goes on a strip under the read-out while paused.
TEST_F(StageOutputTest, ThePausedTimeOnlyWindowSaysSoUnderTheReadout) {
    writeIni("[SYSTEM]\nShowMode=1\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=5\nTime_S_ST1=0\n");
    TimerWindow& w = open();
    w.show();
    auto* mark = w.findChild<AALabel*>("timeOnlyPausedMark");
    ASSERT_NE(mark, nullptr);
    AALabel* readOut = elementsOf(w).readOut;
    const QSize running = w.size();
    engine->start();
    engine->tick();
    EXPECT_FALSE(mark->isVisibleTo(&w));
    engine->pauseOrResume();
    ASSERT_TRUE(mark->isVisibleTo(&w));
    EXPECT_EQ(mark->caption(), "已暂停");
    EXPECT_EQ(mark->fontColor(), PausedMark::kColor);
    EXPECT_TRUE(w.rect().contains(mark->geometry())) << describe(mark->geometry());
    EXPECT_FALSE(mark->geometry().intersects(readOut->geometry()));
    EXPECT_EQ(w.height(), readOut->height() + mark->height());
    EXPECT_LT(mark->height() * 3, readOut->height()) << "small beside the time";
    EXPECT_FALSE(w.findChild<AALabel*>("pausedMark")->isVisibleTo(&w)) << "no note line here";
    engine->pauseOrResume();
    EXPECT_FALSE(mark->isVisibleTo(&w));
    EXPECT_EQ(w.size(), running);
    engine->pauseOrResume();
    engine->stop();
    EXPECT_FALSE(mark->isVisibleTo(&w));
    EXPECT_EQ(w.size(), running);
}

RundownItem item(const QString& title, std::optional<QTime> start, int seconds) {
    RundownItem it;
    it.title = title;
    it.plannedStart = start;
    it.durationSeconds = seconds;
    return it;
}

// The rundown of the schedule tests: from 12:00 (the fake clock's time), a talk of ten minutes and a break of five.
void twoItems(Rundown& rundown) {
    rundown.append(item(QStringLiteral("开场"), QTime(12, 0), 600));
    rundown.append(item(QStringLiteral("茶歇"), std::nullopt, 300));
}

TEST_F(StageOutputTest, TheScheduleLineShowsTheOffsetAndTheEndsWhenAskedFor) {
    Rundown rundown;
    twoItems(rundown);
    // A file without the key shows no line.
    TimerWindow& plain = open();
    plain.show();
    plain.showScheduleOf(rundown, clock);
    ASSERT_NE(plain.scheduleLine(), nullptr);
    EXPECT_FALSE(plain.scheduleLine()->shown());

    writeIni("[RUNDOWN]\nShowScheduleOnStage=1\n");
    TimerWindow& w = open();
    w.show();
    const QRect alone = elementsOf(w).readOut->geometry();
    w.showScheduleOf(rundown, clock);
    ScheduleLine& line = *w.scheduleLine();
    ASSERT_TRUE(line.shown());
    EXPECT_EQ(line.label().caption(), "0:00 准时 · 计划结束 12:15 · 预计结束 12:15");
    EXPECT_LE(elementsOf(w).readOut->geometry().bottom(), line.label().y()) << "the read-out made room";
    EXPECT_EQ(overlapsAndStrays(w), QStringList()) << layoutOf(w);
    EXPECT_EQ(line.label().x(), (w.width() - line.label().width()) / 2);

    // The first item starts 3:20 late: the line says so at once.
    clock.advanceMs(200'000);
    rundown.markStarted(0, clock.now());
    EXPECT_EQ(line.label().caption(), "+3:20 落后 · 计划结束 12:15 · 预计结束 12:18");
    EXPECT_EQ(line.label().x(), (w.width() - line.label().width()) / 2);

    // Without items there is nothing to show, and the read-out takes its room back.
    rundown.removeItems(0, rundown.count());
    EXPECT_FALSE(line.shown());
    EXPECT_EQ(elementsOf(w).readOut->geometry(), alone);
    twoItems(rundown);
    EXPECT_TRUE(line.shown());
}

TEST_F(StageOutputTest, TheTimeOnlyWindowShowsNoScheduleLine) {
    Rundown rundown;
    twoItems(rundown);
    writeIni("[RUNDOWN]\nShowScheduleOnStage=1\n[SYSTEM]\nShowMode=1\n");
    TimerWindow& w = open();
    w.show();
    w.showScheduleOf(rundown, clock);
    EXPECT_FALSE(w.scheduleLine()->shown());
    EXPECT_EQ(w.size(), elementsOf(w).readOut->size());
}

TEST_F(StageOutputTest, ALostCustomWindowOpensOnScreenWithoutWritingTheFile) {
    writeIni(
        "[TimeLabel]\nFontSize=48\n[SYSTEM]\nShowMode=2\nWidth=640\nHeight=400\nleft_user=30000\nTop_user=20000\n");
    const QByteArray before = [&] {
        QFile f(iniPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TimerWindow& w = open();
    w.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(w.geometry())) << describe(w.geometry());
    EXPECT_EQ(w.size(), QSize(640, 400));
    QFile f(iniPath());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(StageOutputTest, AbsurdSizesAreClamped) {
    writeIni("[TimeLabel]\nFontSize=48\n[SYSTEM]\nShowMode=2\nWidth=-40\nHeight=99999\nleft_user=5\nTop_user=5\n");
    TimerWindow& w = open();
    w.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(w.geometry())) << describe(w.geometry());
    EXPECT_EQ(w.width(), screen.width() / 2);
    EXPECT_EQ(w.height(), screen.height());
}

TEST_F(StageOutputTest, TheTimeOnlyWindowGrowsForTheOvertimeMark) {
    writeIni("[SYSTEM]\nShowMode=1\n[TIMELABEL]\nOverSign=+\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=1\n");
    TimerWindow& w = open();
    w.show();
    const QSize before = w.size();
    EXPECT_EQ(before, elementsOf(w).readOut->size());
    engine->start();
    for (int tick = 0; tick < 6 && !elementsOf(w).readOut->caption().startsWith('+'); ++tick)
        engine->tick(); // a second counts every second tick
    ASSERT_TRUE(elementsOf(w).readOut->caption().startsWith('+')) << elementsOf(w).readOut->caption().toStdString();
    EXPECT_GT(w.width(), before.width());
    EXPECT_EQ(elementsOf(w).readOut->x(), 0);
    engine->stop();
}

TEST_F(StageOutputTest, ARunningReadoutIsFittedAgainOnlyWhenItsTextGrowsLonger) {
    // Seconds only, counting up from a standard of ten: "0" ... "99" fit the layout's widest text, "100" does not.
    writeIni("[SYSTEM]\njsMode=0\nShowType=3\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=10\n");
    TimerWindow& w = open();
    w.show();
    ASSERT_TRUE(w.output().fitting());
    const int fits = w.output().fitCount();
    engine->start();
    auto runUntil = [&](const QString& caption) {
        for (int tick = 0; tick < 400 && elementsOf(w).readOut->caption() != caption; ++tick)
            engine->tick(); // a second counts every second tick
        return elementsOf(w).readOut->caption();
    };
    ASSERT_EQ(runUntil("10"), "10");
    const QRect place = elementsOf(w).readOut->geometry();
    ASSERT_EQ(runUntil("99"), "99");
    EXPECT_EQ(w.output().fitCount(), fits) << "the ticks up to 99 refitted the read-out";
    EXPECT_EQ(elementsOf(w).readOut->geometry(), place);

    ASSERT_EQ(runUntil("100"), "100");
    EXPECT_EQ(w.output().fitCount(), fits + 1);
    EXPECT_LE(digitsWidth(*elementsOf(w).readOut) * 100, 90 * w.width()) << "the longer text fits the window as well";
    EXPECT_LE(elementsOf(w).readOut->width(), w.width());
    ASSERT_EQ(runUntil("120"), "120");
    EXPECT_EQ(w.output().fitCount(), fits + 1);
    engine->stop();
}

TEST_F(StageOutputTest, TheChosenScreenIsCoveredAndTheMenuMovesTheTimer) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "one screen";
    writeIni("[SYSTEM]\nScreen=" + screens[1]->name() + "\n");
    TimerWindow& w = open();
    w.show();
    EXPECT_EQ(w.geometry(), screens[1]->geometry());
    EXPECT_TRUE(w.windowState() & Qt::WindowFullScreen);

    QMenu* menu = w.output().screenMenu();
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text() + (a->isChecked() ? "*" : "");
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], "主屏幕");
    EXPECT_TRUE(items[1].startsWith(screens[0]->name()));
    EXPECT_TRUE(items[1].contains("（主屏）"));
    EXPECT_TRUE(items[2].endsWith("*"));
    menu->actions()[2]->trigger(); // the primary screen by name
    EXPECT_EQ(w.geometry(), screens[0]->geometry());
    EXPECT_EQ(read("SYSTEM", "Screen"), screens[0]->name());
    EXPECT_EQ(overlapsAndStrays(w), QStringList());
}

TEST_F(StageOutputTest, ACustomWindowMovedToAnotherScreenKeepsItsPlaceThere) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "one screen";
    writeIni("[SYSTEM]\nShowMode=2\nWidth=400\nHeight=300\nleft_user=100\nTop_user=50\n");
    TimerWindow& w = open();
    w.show();
    EXPECT_EQ(w.geometry(), QRect(100, 50, 400, 300));
    w.output().chooseScreen(screens[1]->name());
    EXPECT_EQ(w.pos(), screens[1]->geometry().topLeft() + QPoint(100, 50));
    EXPECT_EQ(read("SYSTEM", "left_user"), QString::number(screens[1]->geometry().x() + 100));
}

TEST_F(StageOutputTest, AMissingScreenMeansThePrimaryAndStaysChosen) {
    writeIni("[SYSTEM]\nScreen=HDMI-9\n");
    TimerWindow& w = open();
    w.show();
    EXPECT_EQ(w.geometry(), QGuiApplication::primaryScreen()->geometry());
    QMenu* menu = w.output().screenMenu();
    emit menu->aboutToShow();
    QAction* last = menu->actions().last();
    EXPECT_EQ(last->text(), "HDMI-9（未连接）");
    EXPECT_TRUE(last->isChecked());
    EXPECT_FALSE(last->isEnabled());
}

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// The layout at the sizes of stage screens, each in a custom-size window of that size (the screen must hold it).
class ScaledLayout : public StageOutputTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        StageOutputTest::SetUp();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        if (screen.width() < GetParam().width || screen.height() < GetParam().height)
            GTEST_SKIP() << "a smaller screen";
    }
    // A window of that size with the stage name shown; `more` adds sections other than SYSTEM.
    TimerWindow& openAt(WindowSize size, const QString& system = {}, const QString& more = {}) {
        writeIni(QString("[SYSTEM]\nShowMode=2\nleft_user=0\nTop_user=0\nWidth=%1\nHeight=%2\n")
                     .arg(size.width)
                     .arg(size.height) +
                 system + more);
        TimerWindow& w = open();
        w.show();
        elementsOf(w).note->setCaption("提示文字");
        return w;
    }
    // The heights of the titles, the stage name and the note as shares of the window height.
    static QList<double> shares(TimerWindow& w) {
        const WindowElements e(w);
        QList<double> list;
        for (AALabel* label : {e.title1, e.title2, e.stageName, e.note})
            list << double(label->height()) / w.height();
        return list;
    }
};

TEST_P(ScaledLayout, TitlesKeepTheirShareOfTheHeightWithoutOverlap) {
    const QString withStage = "Group=1\n";
    const QString stageName = "[TIME]\nName_1=第一阶段\n";
    const QList<double> reference = shares(openAt({1920, 1080}, withStage, stageName));
    TimerWindow& w = openAt(GetParam(), withStage, stageName);
    const QList<double> here = shares(w);
    for (int i = 0; i < here.size(); ++i)
        EXPECT_NEAR(here[i], reference[i], 0.12 * reference[i]) << "label " << i << ": " << layoutOf(w);
    EXPECT_EQ(overlapsAndStrays(w), QStringList()) << layoutOf(w);
    EXPECT_GE(elementsOf(w).readOut->width() * 100, 75 * w.width()) << layoutOf(w);
    // Saving the layout keeps the file's own sizes, not the ones scaled to this window.
    w.saveLabelPositions();
    EXPECT_EQ(read("Group", "FontSize"), "48");
}

TEST_P(ScaledLayout, ANewUsersReadoutFillsTheWidth) {
    TimerWindow& w = openAt(GetParam());
    EXPECT_EQ(overlapsAndStrays(w), QStringList()) << layoutOf(w);
    EXPECT_GE(elementsOf(w).readOut->width() * 100, 85 * w.width()) << layoutOf(w);
    EXPECT_LE(elementsOf(w).readOut->width(), w.width());
    // A new user's note line is empty and takes no room: the digits themselves fill the share.
    elementsOf(w).note->setCaption(QString());
    EXPECT_EQ(overlapsAndStrays(w), QStringList()) << layoutOf(w);
    const int digits = digitsWidth(*elementsOf(w).readOut);
    EXPECT_GE(digits * 100, 85 * w.width()) << digits << " wide; " << layoutOf(w);
    EXPECT_LE(digits * 100, 90 * w.width());
}

// The schedule line over the button bar keeps its share of the height; the read-out makes room for it.
TEST_P(ScaledLayout, TheScheduleLineTakesItsRoomWithoutOverlap) {
    Rundown rundown;
    twoItems(rundown);
    auto lineShare = [&](WindowSize size) {
        TimerWindow& w = openAt(size, {}, "[RUNDOWN]\nShowScheduleOnStage=1\n");
        w.showScheduleOf(rundown, clock);
        return double(w.scheduleLine()->label().height()) / w.height();
    };
    const double reference = lineShare({1920, 1080});
    const double here = lineShare(GetParam());
    TimerWindow& w = *window;
    ASSERT_TRUE(w.scheduleLine()->shown());
    EXPECT_NEAR(here, reference, 0.15 * reference);
    EXPECT_EQ(overlapsAndStrays(w), QStringList()) << layoutOf(w);
    const QRect line = w.scheduleLine()->label().geometry();
    EXPECT_LE(line.bottom(), elementsOf(w).startButton->y()) << describe(line);
    EXPECT_GE(line.top(), elementsOf(w).note->geometry().bottom()) << describe(line) << "; " << layoutOf(w);
    EXPECT_GE(digitsWidth(*elementsOf(w).readOut) * 100, 70 * w.width()) << layoutOf(w);
}

TEST_P(ScaledLayout, WithoutAutoFitTheFileSizesAndPlacesStay) {
    TimerWindow& w = openAt(GetParam(), "Title1Top2=40\nTitle2Top2=120\nNoteTop2=500\nGroupTop2=600\nGroup=1\n",
                            "[TIMELABEL]\nAutoFit=0\n[Title1]\nFontSize=30\n[Title2]\nFontSize=26\n"
                            "[TimeLabel]\nFontSize=72\n[Group]\nFontSize=20\n[NoteLabel]\nFontSize=18\n");
    const WindowElements e(w);
    EXPECT_EQ(e.title1->labelFont().pointSize(), 30);
    EXPECT_EQ(e.title2->labelFont().pointSize(), 26);
    EXPECT_EQ(e.readOut->labelFont().pointSize(), 72);
    EXPECT_EQ(e.stageName->labelFont().pointSize(), 20);
    EXPECT_EQ(e.note->labelFont().pointSize(), 18);
    EXPECT_EQ(e.title1->y(), 40);
    EXPECT_EQ(e.title2->y(), 120);
    EXPECT_EQ(e.note->y(), 500);
    EXPECT_EQ(e.stageName->y(), 600);
}

INSTANTIATE_TEST_SUITE_P(StageScreens, ScaledLayout,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1280, 800}, WindowSize{1920, 1080},
                                           WindowSize{2560, 1440}, WindowSize{3840, 2160}));

} // namespace

// The offscreen platform with the screens of HV_TEST_SCREENS, side by side.
int main(int argc, char** argv) {
    QString screensText = QString::fromLocal8Bit(qgetenv("HV_TEST_SCREENS"));
    if (screensText.isEmpty())
        screensText = "MAIN:1280x800";
    QJsonArray screens;
    int x = 0;
    for (const QString& item : screensText.split(',')) {
        const QString name = item.section(':', 0, 0);
        const QStringList size = item.section(':', 1).split('x');
        const int width = size.value(0).toInt();
        screens.append(QJsonObject{{"name", name},
                                   {"x", x},
                                   {"y", 0},
                                   {"width", width},
                                   {"height", size.value(1).toInt()},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1}});
        x += width;
    }
    const QJsonObject config{
        {"synchronousWindowSystemEvents", true}, {"windowFrameMargins", false}, {"screens", screens}};
    QTemporaryDir dir;
    const QString path = dir.filePath("screens.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(config).toJson());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Colour, font, file and sound pickers, the column presets and the style previews.
#include "click_label.h"
#include "color_panel.h"
#include "dialog_fixture.h"
#include "platform_color.h"
#include "sounds_folder.h"
#include "text_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using PickerTest = DialogTest;

// One row of the colour-panel table: the panel's object name, its row partner when it has one, and
// which preview a double-click on it must produce.
struct PanelCase {
    const char* name;
    const char* panel;
    const char* partner; // the same row's other gradient panel, or none
    enum { TimeColor, Start, Stop } kind;
};
// gtest prints a failing case through this overload, so a failure shows the case's short name
// instead of the struct's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

// Each instance receives one PanelCase through GetParam and opens its own dialog.
class PanelColorTest : public DialogTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelColorTest, ThePanelsTagChoosesThePreview) {
    const PanelCase& c = GetParam();
    open();
    // The panel is looked up by object name, so a renamed panel fails this assert instead of
    // crashing on a null pointer below.
    auto* panel = find<ColorPanel>(c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->toolTip(), QStringLiteral("双击更改"));
    EXPECT_EQ(panel->size(), QSize(32, 18));
    // Queues the answer the fake colour dialog gives on its next call; the double-click below uses
    // it up.
    colorAnswers.push_back(QColor(255, 0, 0));
    QTest::mouseDClick(panel, Qt::LeftButton);
    // The panel holds colours with red in the lowest byte, so the QColor(255, 0, 0) queued above
    // reads back as 0x0000FF.
    const qint32 red = 0x0000FF;
    EXPECT_EQ(panel->color(), red);
    // The kind decides where the pick must show: a time panel sets the time label's font colour
    // and leaves both gradient lists empty, while a background panel previews a gradient made of
    // itself and its row partner.
    switch (c.kind) {
    case PanelCase::TimeColor:
        EXPECT_EQ(host.lbl().fontColor(), red);
        EXPECT_TRUE(host.startColors.empty());
        EXPECT_TRUE(host.stopColors.empty());
        break;
    case PanelCase::Start: {
        // The partner's colour is read after the pick, so the expected stop colour is whatever
        // that panel already held; a single preview call leaves exactly one entry in each list.
        const qint32 partner = find<ColorPanel>(c.partner)->color();
        EXPECT_EQ(host.startColors, std::vector<qint32>{red});
        EXPECT_EQ(host.stopColors, std::vector<qint32>{partner});
        break;
    }
    // A second background panel swaps the roles: the picked colour becomes the stop colour and the
    // first panel's colour the start colour.
    case PanelCase::Stop: {
        const qint32 partner = find<ColorPanel>(c.partner)->color();
        EXPECT_EQ(host.stopColors, std::vector<qint32>{red});
        EXPECT_EQ(host.startColors, std::vector<qint32>{partner});
        break;
    }
    }
    EXPECT_FALSE(fileExists()) << "a pick is a preview only";
}

// Covers both time panels and first and second background panels of different rows; the lambda
// names each instance after its case, giving names such as
// Panels/PanelColorTest.ThePanelsTagChoosesThePreview/Alarm2Background1.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelColorTest,
    ::testing::Values(PanelCase{"StandardTime", "startTimeColor", nullptr, PanelCase::TimeColor},
                      PanelCase{"OvertimeTime", "overtimeTimeColor", nullptr, PanelCase::TimeColor},
                      PanelCase{"Alarm2Background1", "alarm2Background1", "alarm2Background2", PanelCase::Start},
                      PanelCase{"FinalSecondsBackground1", "finalSecondsBackground1", "finalSecondsBackground2",
                                PanelCase::Start},
                      PanelCase{"StartBackground2", "startBackground2", "startBackground1", PanelCase::Stop},
                      PanelCase{"Alarm4Background2", "alarm4Background2", "alarm4Background1", PanelCase::Stop}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row's time panel carries tag 3, while background panels carry 11 or 21 plus the row's
// slot, so the panels of slot 3 carry 13 and 23.
TEST_F(PickerTest, TagsFollowTheSlots) {
    SettingsDialog& d = open();
    for (const PhaseRowControls& row : looksPage(d).rows()) {
        const int slot = row.slot;
        EXPECT_EQ(row.timeColor->tag(), 3);
        EXPECT_EQ(row.back1->tag(), 11 + slot);
        EXPECT_EQ(row.back2->tag(), 21 + slot);
    }
}

// Queuing std::nullopt makes the fake colour dialog report a cancel; one answer is queued before
// each double-click because each click uses one up.
TEST_F(PickerTest, ACancelledColourDialogChangesNothing) {
    SettingsDialog& d = open();
    const qint32 before = looksPage(d).rows()[3].back1->color();
    // A distinctive font colour shows that a cancelled time-colour pick leaves the label as it was
    // instead of resetting it.
    host.lbl().setFontColor(0x123456);
    colorAnswers.push_back(std::nullopt);
    QTest::mouseDClick(looksPage(d).rows()[3].back1, Qt::LeftButton);
    colorAnswers.push_back(std::nullopt);
    QTest::mouseDClick(looksPage(d).rows()[1].timeColor, Qt::LeftButton);
    EXPECT_EQ(looksPage(d).rows()[3].back1->color(), before);
    EXPECT_EQ(host.lbl().fontColor(), 0x123456);
    EXPECT_TRUE(host.startColors.empty());
    EXPECT_TRUE(host.stopColors.empty());
}

// Double-clicking the four column headings applies each heading's preset to every row at once.
TEST_F(PickerTest, HeaderPresetsChangeTheDialogOnly) {
    SettingsDialog& d = open();
    // Row 0's time colour is the one the time heading spreads to all rows, so it is first set to
    // something no other row has.
    looksPage(d).rows()[0].timeColor->setColor(0x00AA00);
    // A colour set on row 2 alone shows that the second-background preset copies each row's own
    // first colour, not one shared colour.
    looksPage(d).rows()[2].back1->setColor(0x010203);
    // Fills every picture and sound so the two clearing presets have something to clear.
    for (const PhaseRowControls& row : looksPage(d).rows()) {
        row.pictureFile->setFileName(QStringLiteral("/p/x.jpg"));
        row.sound->setFileName(QStringLiteral("/s/x.wav"));
    }
    QTest::mouseDClick(looksPage(d).timeColorHeading(), Qt::LeftButton);
    QTest::mouseDClick(looksPage(d).back2Heading(), Qt::LeftButton);
    QTest::mouseDClick(looksPage(d).picturesHeading(), Qt::LeftButton);
    QTest::mouseDClick(looksPage(d).soundsHeading(), Qt::LeftButton);
    for (const PhaseRowControls& row : looksPage(d).rows()) {
        EXPECT_EQ(row.timeColor->color(), 0x00AA00) << row.slot;
        EXPECT_EQ(row.back2->color(), row.back1->color()) << row.slot;
        EXPECT_TRUE(row.pictureFile->fileName().isEmpty()) << row.slot;
        EXPECT_TRUE(row.sound->fileName().isEmpty()) << row.slot;
    }
    // The 0x010203 set on row 2's first background reappears as its second background, which makes
    // that row's background solid.
    EXPECT_EQ(looksPage(d).rows()[2].back2->color(), 0x010203);
    // No gradient preview is sent, the label's font colour stays at 0 and no file is written: the
    // presets touch only the dialog's controls.
    EXPECT_TRUE(host.startColors.empty());
    EXPECT_TRUE(host.stopColors.empty());
    EXPECT_EQ(host.lbl().fontColor(), 0);
    EXPECT_FALSE(fileExists());
}

// Checks the column headings' captions and double-click hints, and that the play button opens the
// sound menu.
TEST_F(PickerTest, HeadingsAndHints) {
    SettingsDialog& d = open();
    EXPECT_EQ(looksPage(d).timeColorHeading()->text(), QStringLiteral("时间字体前景"));
    EXPECT_EQ(looksPage(d).timeColorHeading()->toolTip(),
              QStringLiteral("双击全部设置为标准颜色\n如果时间字体选择了渐变或纹理效果则无效"));
    EXPECT_EQ(looksPage(d).back2Heading()->toolTip(), QStringLiteral("双击设置为纯色"));
    EXPECT_EQ(looksPage(d).picturesHeading()->toolTip(), QStringLiteral("双击清除所有"));
    EXPECT_EQ(looksPage(d).soundsHeading()->toolTip(), QStringLiteral("双击清除所有"));
    EXPECT_EQ(timesPage(d).notesHeading()->toolTip(), QStringLiteral("双击清除所有"));
    EXPECT_EQ(looksPage(d).playButton()->text(), QStringLiteral("播放"));
    EXPECT_EQ(looksPage(d).playButton()->menu(), looksPage(d).playMenu());
}

// The dialog opens with full screen selected, which the assert confirms so that the test proves
// the preset changes it.
TEST_F(PickerTest, SlideshowPresetSelectsTimeOnlyAndNeverMinimise) {
    SettingsDialog& d = open();
    ASSERT_TRUE(d.systemPage().fullScreen()->isChecked());
    // The preset selects time-only mode and both enables and checks stay-on-top; cancel afterwards
    // keeps all of it out of the file.
    d.slideShowButton()->click();
    EXPECT_TRUE(d.systemPage().timeOnly()->isChecked());
    EXPECT_FALSE(d.systemPage().fullScreen()->isChecked());
    EXPECT_TRUE(d.systemPage().stayOnTop()->isEnabled());
    EXPECT_TRUE(d.systemPage().stayOnTop()->isChecked());
    d.cancelButton()->click();
    EXPECT_FALSE(fileExists());
}

// After OK the preset appears in the SYSTEM section as ShowMode 1 and CanotBemini true; the
// default of -1 makes a missing ShowMode key fail.
TEST_F(PickerTest, SlideshowPresetIsStoredByOk) {
    SettingsDialog& d = open();
    d.slideShowButton()->click();
    d.okButton()->click();
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), -1), 1);
    EXPECT_TRUE(ini->readBool(QStringLiteral("SYSTEM"), QStringLiteral("CanotBemini"), false));
}

// Each style list previews on every index change, before any OK, but nothing is previewed while
// the dialog loads.
TEST_F(PickerTest, StyleListsPreviewAtOnce) {
    SettingsDialog& d = open();
    EXPECT_TRUE(host.colorStyles.empty()) << "loading previews nothing";
    EXPECT_TRUE(host.imageStyles.empty());
    d.displayPage().gradientStyle()->setCurrentIndex(8);
    d.displayPage().pictureStyle()->setCurrentIndex(0);
    // Index -1 empties the combo box's selection; it is not sent as a style, so colorStyles holds
    // only the 8.
    d.displayPage().gradientStyle()->setCurrentIndex(-1);
    EXPECT_EQ(host.colorStyles, std::vector<int>{8});
    EXPECT_EQ(host.imageStyles, std::vector<int>{0});
}

// One font button: its object name and a pointer to the FakeHost member that returns the label
// this button edits.
struct FontCase {
    const char* name;
    const char* button;
    AALabel& (FakeHost::*label)();
};
void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

class FontPickTest : public DialogTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontPickTest, AConfirmedChoiceLandsOnTheLabelACancelledOneDoesNot) {
    const FontCase& c = GetParam();
    SettingsDialog& d = open();
    // Calls the member pointer on host; for example &FakeHost::lbl yields the time label.
    AALabel& label = (host.*c.label)();
    const QFont before = label.labelFont();
    const LabelEffect beforeEffect = label.effect();

    // An empty fontAnswer makes the fake font dialog report a cancel.
    fontAnswer.reset();
    find<QPushButton>(c.button)->click();
    // Exactly one request is made, opened with the label's current font, and a cancel leaves both
    // font and effect untouched.
    ASSERT_EQ(fontRequests.size(), 1u);
    EXPECT_EQ(fontRequests[0].font, before);
    EXPECT_EQ(label.labelFont(), before);
    EXPECT_EQ(label.effect(), beforeEffect);

    // A confirmed choice carries font, colour and effect together, and all three must reach the
    // label.
    LabelFontChoice choice;
    choice.font = QFont(QStringLiteral("DejaVu Serif"));
    choice.font.setPointSize(60);
    choice.fontColor = 0x00FF00;
    choice.effect.outline = true;
    choice.effect.angle = 15;
    fontAnswer = choice;
    find<QPushButton>(c.button)->click();
    EXPECT_EQ(label.labelFont(), choice.font);
    EXPECT_EQ(label.fontColor(), 0x00FF00);
    EXPECT_EQ(label.effect(), choice.effect);
    EXPECT_FALSE(fileExists());
    (void)d;
}

// One case per font button, each paired with the accessor of the label it edits.
INSTANTIATE_TEST_SUITE_P(Buttons, FontPickTest,
                         ::testing::Values(FontCase{"Title1", "title1Font", &FakeHost::title1},
                                           FontCase{"Title2", "title2Font", &FakeHost::Title2},
                                           FontCase{"Time", "readOutFont", &FakeHost::lbl},
                                           FontCase{"Note", "noteFont", &FakeHost::lblnote},
                                           FontCase{"Group", "stageFont", &FakeHost::lblGroup}),
                         [](const auto& info) { return std::string(info.param.name); });

// The note label's caption is emptied first; after the button the sample caption must be there,
// though no font answer was queued.
TEST_F(PickerTest, NoteFontShowsASampleTextEvenWhenCancelled) {
    SettingsDialog& d = open();
    host.lblnote().setCaption(QString());
    d.displayPage().noteFontButton()->click();
    EXPECT_EQ(host.lblnote().caption(), QStringLiteral("提示文字"));
}

// timerOnTop sets whether the host window stays on top; visibleDuringPick is the dialog visibility
// the fixture must record while a font or file dialog is open.
struct TopCase {
    const char* name;
    bool timerOnTop;
    bool visibleDuringPick;
};
void PrintTo(const TopCase& c, std::ostream* os) {
    *os << c.name;
}

class StayOnTopPickTest : public DialogTest, public ::testing::WithParamInterface<TopCase> {};

// A stay-on-top settings dialog steps aside for the font and file dialogs and comes back.
TEST_P(StayOnTopPickTest, DialogHidesAroundFontAndFilePickers) {
    const TopCase& c = GetParam();
    host.stayOnTop = c.timerOnTop;
    SettingsDialog& d = open();
    // The dialog is shown first, so hiding it for a picker and showing it again afterwards can be
    // told apart from never being shown.
    d.show();
    d.displayPage().readOutFontButton()->click();
    EXPECT_EQ(visibleDuringFontDialog, c.visibleDuringPick);
    EXPECT_TRUE(d.isVisible());
    // A row's picture file and the animation file follow the same rule as the font: hidden during
    // the dialog when on top, visible again afterwards.
    looksPage(d).rows()[2].pictureFile->browse();
    EXPECT_EQ(visibleDuringFileDialog, c.visibleDuringPick);
    EXPECT_TRUE(d.isVisible());
    d.displayPage().animationFile()->browse();
    EXPECT_EQ(visibleDuringFileDialog, c.visibleDuringPick);
    EXPECT_TRUE(d.isVisible());
    // The colour dialog is the exception: the settings dialog stays.
    bool visibleDuringColour = false;
    // Replaces the colour hook so that it records the dialog's visibility at the moment of the
    // pick and then cancels.
    dialogHooks().pickColor = [&](QWidget*, const QColor&) -> std::optional<QColor> {
        visibleDuringColour = d.isVisible();
        return std::nullopt;
    };
    QTest::mouseDClick(looksPage(d).rows()[0].back1, Qt::LeftButton);
    EXPECT_TRUE(visibleDuringColour);
}

// On top, the dialog hides during the font and file pickers; in the normal mode it stays visible
// throughout.
INSTANTIATE_TEST_SUITE_P(Modes, StayOnTopPickTest,
                         ::testing::Values(TopCase{"StayOnTop", true, false}, TopCase{"Normal", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A modal dialog that hides itself for a picker must keep its modal loop running and end only
// through its own buttons.
TEST_F(PickerTest, HiddenDialogIsNotEndedByItsPickers) {
    host.stayOnTop = true;
    SettingsDialog& d = open();
    fileAnswer = QStringLiteral("/tmp/x.gif");
    int result = -1;
    // The zero-delay timer fires once runModal's loop is running, so the browse and the cancel
    // both happen inside the modal session.
    QTimer::singleShot(0, &d, [&] {
        d.displayPage().animationFile()->browse();
        EXPECT_TRUE(d.isVisible());
        d.cancelButton()->click();
    });
    // Rejected shows the dialog ended through cancel, and a single file dialog shows the browse
    // ran exactly once.
    result = d.runModal();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(fileDialogs.size(), 1u);
}

// One file edit: its object name and the title and filter its browse must use.
struct FileCase {
    const char* name;
    const char* edit;
    const char* title;
    const char* filter;
};
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class FilePickTest : public DialogTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FilePickTest, BrowseOffersTheRightFilesAndTakesTheFullPath) {
    const FileCase& c = GetParam();
    open();
    auto* edit = find<FilenameEdit>(c.edit);
    ASSERT_NE(edit, nullptr);
    // A typed name that a cancelled browse must leave as it is.
    edit->setFileName(QStringLiteral("typed.wav"));
    fileAnswer.reset();
    edit->browse();
    // The fake file dialog records each call, so the title is read from the request itself while
    // the filter is read from the edit.
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(edit->filter(), QString::fromUtf8(c.filter));
    EXPECT_EQ(edit->fileName(), QStringLiteral("typed.wav")) << "a cancelled dialog changes nothing";

    // The chosen path is cleaned before it is stored: dir/sub/../chosen.file becomes
    // dir/chosen.file.
    fileAnswer = dirPath() + QStringLiteral("/sub/../chosen.file");
    edit->browse();
    EXPECT_EQ(edit->fileName(), dirPath() + QStringLiteral("/chosen.file"));
}

// An empty sound opens the picker where the program's own sounds lie, and the
// filter offers them.
TEST_F(PickerTest, SoundPickerStartsAtTheProgramsOwnSounds) {
    // Every row's sound is emptied first so each browse starts from the program's sound folder.
    SettingsDialog& d = open();
    for (const PhaseRowControls& row : looksPage(d).rows()) {
        row.sound->setFileName(QString());
        row.sound->browse();
    }
    // One dialog per browse, seven in all, each starting in the folder SoundsFolder derives from
    // the application directory.
    ASSERT_EQ(fileDialogs.size(), 7u);
    const QString folder = SoundsFolder(GetAppDir());
    for (const FileDialogCall& call : fileDialogs)
        EXPECT_EQ(call.startAt, folder);
    // Takes the text after the first '(' and drops the final character, so a filter shaped like
    // "Sounds (*.wav *.ogg)" yields "*.wav *.ogg", which split on spaces gives the name filters.
    const QString patterns = fileDialogs[0].filter.section('(', 1).chopped(1);
    // Lists the folder with those patterns, sorted by name; the listing must be exactly these four
    // files, so a pattern missing from the filter drops a file from it.
    const QStringList offered = QDir(folder).entryList(patterns.split(' '), QDir::Files, QDir::Name);
    EXPECT_EQ(offered,
              (QStringList{"final-seconds-tick.ogg", "overtime-bell.ogg", "start-tone.ogg", "warning-chime.ogg"}));
}

// These filters use the "caption|patterns" form with semicolon-separated patterns, which is what
// an edit's filter() returns.
const char* const kImageFilter =
    "Image "
    "Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*."
    "wmf";
// Every format the player plays, in either case.
const char* const kSoundFilter = "声音文件|*.wav;*.WAV;*.ogg;*.OGG;*.mp3;*.MP3;*.flac;*.FLAC;*.mid;*.MID;*.midi;*.MIDI";
// The start and alarm sound edits show a title ending in "(WAV)", the final-seconds and overtime
// ones a title without it; both picture edits share one title and filter.
INSTANTIATE_TEST_SUITE_P(
    Edits, FilePickTest,
    ::testing::Values(FileCase{"StartPicture", "startPicture", "请选择背景文件", kImageFilter},
                      FileCase{"OvertimePicture", "overtimePicture", "请选择背景文件", kImageFilter},
                      FileCase{"StartSound", "startSound", "请选择要播放的文件(WAV)", kSoundFilter},
                      FileCase{"Alarm4Sound", "alarm4Sound", "请选择要播放的文件(WAV)", kSoundFilter},
                      FileCase{"FinalSecondsSound", "finalSecondsSound", "请选择要播放的文件", kSoundFilter},
                      FileCase{"OvertimeSound", "overtimeSound", "请选择要播放的文件", kSoundFilter},
                      FileCase{"Gif", "animationFile", "请选择GIF文件", "GIF Files(*.gif)|*.gif"},
                      FileCase{"Flash", "flashFile", "请选择Flash文件", "Flash Files|*.swf"}),
    [](const auto& info) { return std::string(info.param.name); });

// One item of the play menu: the action's object name and text, the slot it plays and the sound
// edit of that slot.
struct SoundCase {
    const char* name;
    const char* item;
    const char* text;
    int slot;
    const char* edit;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundTestMenu : public DialogTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTestMenu, EachItemPlaysItsRowAsTyped) {
    const SoundCase& c = GetParam();
    SettingsDialog& d = open();
    auto* item = find<QAction>(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
    // The action must belong to the play button's menu, not merely exist somewhere in the dialog.
    EXPECT_TRUE(looksPage(d).playMenu()->actions().contains(item));

    // A file typed but not saved is the one played.
    const QString file = dirPath() + QStringLiteral("/test.wav");
    // An empty file is enough here: only the file's existence is checked, and the fake player just
    // records the path.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    find<FilenameEdit>(c.edit)->setFileName(file);
    // The edit's current text is what gets played, with no OK needed first.
    item->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(host.player.played, std::vector<QString>{file});

    // A missing file gives exactly one warning box, shown without a parent.
    find<FilenameEdit>(c.edit)->setFileName(dirPath() + QStringLiteral("/missing.wav"));
    item->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(messages[0].text, QStringLiteral("文件不存在！"));
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages[0].parent, nullptr);

    // Makes the fake player fail; the failure must then show the second warning box.
    host.player.succeed = false;
    find<FilenameEdit>(c.edit)->setFileName(file);
    item->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, QStringLiteral("声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！"));
    EXPECT_EQ(messages[1].icon, MessageIcon::Warning);
    // soundEditOfSlot maps the case's slot to the same edit the menu item plays.
    EXPECT_EQ(looksPage(d).soundEditOfSlot(c.slot), find<FilenameEdit>(c.edit));
}

// The slots run 0 to 4 and then 6 and 7; slot 5 has no menu item and is tested on its own below.
INSTANTIATE_TEST_SUITE_P(Items, SoundTestMenu,
                         ::testing::Values(SoundCase{"Start", "startPlay", "开始声音文件", 0, "startSound"},
                                           SoundCase{"Alarm1", "alarm1Play", "报警1声音文件", 1, "alarm1Sound"},
                                           SoundCase{"Alarm2", "alarm2Play", "报警2声音文件", 2, "alarm2Sound"},
                                           SoundCase{"Alarm3", "alarm3Play", "报警3声音文件", 3, "alarm3Sound"},
                                           SoundCase{"Alarm4", "alarm4Play", "报警4声音文件", 4, "alarm4Sound"},
                                           SoundCase{"FinalSeconds", "finalSecondsPlay", "倒计时声音文件", 6,
                                                     "finalSecondsSound"},
                                           SoundCase{"Overtime", "overtimePlay", "超时声音文件", 7, "overtimeSound"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Playing slot 5 directly gives the missing-file warning and records nothing as played.
TEST_F(PickerTest, AnEmptySoundSlotReportsAMissingFile) {
    SettingsDialog& d = open();
    looksPage(d).playSoundOfSlot(5); // the plain running time has no sound
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("文件不存在！"));
    EXPECT_TRUE(host.player.played.empty());
}

} // namespace

// What OK writes to js.ini and what opening reads back.
#include "color_panel.h"
#include "dialog_fixture.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TransferTest = DialogTest;

// Sections and their keys in file order; section names compared without case.
using IniLines = std::vector<std::pair<QString, QString>>; // ("[section]" or "key=value")

IniLines parseIni(const QString& text) {
    IniLines lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')))
            lines.emplace_back(line.toLower(), QString());
        else
            lines.emplace_back(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return lines;
}

QString readFixture(const char* name) {
    QFile f(QStringLiteral(DIALOG_FIXTURE_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// Sets every control and the five labels to values that differ from the defaults.
void editEverything(SettingsDialog& d, FakeHost& host) {
    d.systemPage().countMode()->setItemIndex(0);
    d.systemPage().autoStop()->setChecked(true);
    d.systemPage().customSize()->setChecked(true);
    d.systemPage().stayOnTop()->setChecked(true);
    d.systemPage().centerReadOut()->setChecked(false);
    d.systemPage().separatorBlinks()->setChecked(false);
    d.systemPage().hints()->setChecked(true);
    d.displayPage().title1()->setText(QStringLiteral("  年会 开幕 \t"));
    d.displayPage().title2()->setText(QStringLiteral("第二行"));
    d.displayPage().centerTitle1()->setChecked(false);
    d.systemPage().autoAdjust()->setChecked(true);
    d.displayPage().opacity()->setValue(200);
    d.displayPage().pictureStyle()->setCurrentIndex(4);
    d.displayPage().animationFile()->setFileName(QStringLiteral("/tmp/a.gif"));
    d.displayPage().flashFile()->setFileName(QStringLiteral("/tmp/b.swf"));
    timesPage(d).showStageName()->setChecked(true);
    d.displayPage().gradientStyle()->setCurrentIndex(8);
    d.systemPage().readOutLayout()->setCurrentIndex(2);
    d.systemPage().customWidth()->setValue(1024);
    d.systemPage().customHeight()->setValue(768);
    for (const PhaseRowControls& row : looksPage(d).rows()) {
        const int slot = row.slot;
        row.back1->setColor(0x112200 + slot);
        row.back2->setColor(0x003344 + slot);
        row.timeColor->setColor(0xF0 + slot);
        row.pictureFile->setFileName(QStringLiteral("/p/bg%1.jpg").arg(slot));
        row.sound->setFileName(QStringLiteral("/s/s%1.wav").arg(slot));
        row.picture->setChecked(slot == 1 || slot == 6);
        if (row.flash)
            row.flash->setChecked(slot == 2 || slot == 7);
    }
    d.displayPage().autoStopNote()->setText(QStringLiteral("到点了"));
    d.displayPage().usedNote()->setText(QStringLiteral("用时"));
    d.displayPage().overtimeNote()->setText(QStringLiteral("超出"));
    d.systemPage().hotkeysEnabled()->setChecked(true);
    d.systemPage().startHotkey()->setShortcut(ShortcutFromText(QStringLiteral("Ctrl+F5")));
    d.systemPage().stopHotkey()->setShortcut(ShortcutFromText(QStringLiteral("Shift+F12")));

    // The stage shown (stage 2).
    IntEdit* hours[] = {timesPage(d).hoursEdit(0), timesPage(d).hoursEdit(1), timesPage(d).hoursEdit(2),
                        timesPage(d).hoursEdit(3), timesPage(d).hoursEdit(4)};
    IntEdit* minutes[] = {timesPage(d).minutesEdit(0), timesPage(d).minutesEdit(1), timesPage(d).minutesEdit(2),
                          timesPage(d).minutesEdit(3), timesPage(d).minutesEdit(4), timesPage(d).minutesEdit(5)};
    IntEdit* seconds[] = {timesPage(d).secondsEdit(0), timesPage(d).secondsEdit(1), timesPage(d).secondsEdit(2),
                          timesPage(d).secondsEdit(3), timesPage(d).secondsEdit(4), timesPage(d).secondsEdit(5)};
    const int h[] = {1, 0, 0, 1, 1};
    const int m[] = {45, 10, 20, 5, 40, 0};
    const int s[] = {30, 1, 2, 3, 4, 30};
    for (int i = 0; i < 5; ++i)
        hours[i]->setValue(h[i]);
    for (int i = 0; i < 6; ++i) {
        minutes[i]->setValue(m[i]);
        seconds[i]->setValue(s[i]);
    }
    timesPage(d).enabledBox(1)->setChecked(true);
    timesPage(d).enabledBox(2)->setChecked(true);
    timesPage(d).enabledBox(4)->setChecked(true);
    timesPage(d).enabledBox(5)->setChecked(true);
    timesPage(d).noteEdit(0)->setText(QStringLiteral("开始"));
    timesPage(d).noteEdit(1)->setText(QStringLiteral("十分钟"));
    timesPage(d).noteEdit(2)->setText(QStringLiteral("二十分钟"));
    timesPage(d).noteEdit(4)->setText(QStringLiteral("留 白"));
    timesPage(d).noteEdit(5)->setText(QStringLiteral("读秒"));
    timesPage(d).noteEdit(6)->setText(QStringLiteral("超时了"));
    timesPage(d).stageName()->clear();

    // What the font pickers would have left on the timer window's labels.
    LabelEffect shadow;
    shadow.shadow = true;
    host.title1().setEffect(shadow);
    QFont timeFont(QStringLiteral("DejaVu Sans"));
    timeFont.setPointSize(72);
    timeFont.setBold(true);
    host.lbl().setLabelFont(timeFont);
    host.lbl().setFontColor(255);
    LabelEffect gradient;
    gradient.gradual = true;
    gradient.gradualStyle = 3;
    host.lbl().setEffect(gradient);
    QFont noteFont(QStringLiteral("宋体"));
    noteFont.setPointSize(36);
    noteFont.setItalic(true);
    noteFont.setUnderline(true);
    host.lblnote().setLabelFont(noteFont);
}

TEST_F(TransferTest, OkWritesEveryKeyInOrder) {
    host.stage = 2;
    SettingsDialog& d = open();
    editEverything(d, host);
    d.okButton()->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("阶段2"));

    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains("\r\n"));
    const IniLines written = parseIni(decode(bytes));
    const IniLines expected = parseIni(readFixture("expected_full_edit.ini"));
    for (size_t i = 0; i < std::min(written.size(), expected.size()); ++i) {
        ASSERT_EQ(written[i], expected[i])
            << "line " << i << ": " << written[i].first.toStdString() << "=" << written[i].second.toStdString();
    }
    EXPECT_EQ(written.size(), expected.size());
}

// What the window shows for keys the file lacks is what the dialog shows and OK writes.
TEST_F(TransferTest, OkWithNothingChangedWritesWhatTheWindowShows) {
    SettingsDialog& d = open();
    EXPECT_EQ(d.displayPage().title1()->text(), QStringLiteral("Velkaro工作室"));
    EXPECT_EQ(d.displayPage().title2()->text(), QStringLiteral("顶端标题第二行"));
    EXPECT_EQ(timesPage(d).noteEdit(6)->text(), QStringLiteral("超　时："));
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const QString S = QStringLiteral("absent");
    EXPECT_EQ(ini->readString(QStringLiteral("Title1"), QStringLiteral("Caption"), S), QStringLiteral("Velkaro工作室"));
    EXPECT_EQ(ini->readString(QStringLiteral("Title2"), QStringLiteral("Caption"), S),
              QStringLiteral("顶端标题第二行"));
    EXPECT_EQ(ini->readString(QStringLiteral("TIME"), QStringLiteral("Note_O1"), S), QStringLiteral("超　时："));
    EXPECT_EQ(ini->readInteger(QStringLiteral("BK"), QStringLiteral("BKC7"), 0), 255);
    EXPECT_EQ(ini->readInteger(QStringLiteral("BK"), QStringLiteral("BKC17"), 0), 255);
    // The window stops on F11 and sizes its custom-size mode to half the screen.
    EXPECT_EQ(ini->readString(QStringLiteral("Hotkey"), QStringLiteral("stop"), S), QStringLiteral("F11"));
    EXPECT_EQ(ini->readString(QStringLiteral("Hotkey"), QStringLiteral("start"), S), QStringLiteral("F5"));
    EXPECT_EQ(ini->readString(QStringLiteral("Hotkey"), QStringLiteral("pause"), S), QStringLiteral("F8"));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("Width"), 0), screen.width() / 2);
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("Height"), 0), screen.height() / 2);
    // The colours a phase without its own is shown and flashed in.
    const std::pair<const char*, std::pair<qint32, qint32>> gradients[] = {{"0", {15780518, -16777214}},
                                                                           {"1", {15780518, 15780518}},
                                                                           {"2", {15780518, 15780518}},
                                                                           {"3", {15780518, 15780518}},
                                                                           {"4", {15780518, 15780518}},
                                                                           {"6", {65535, 65535}},
                                                                           {"7", {255, 255}}};
    for (const auto& [slot, colours] : gradients) {
        EXPECT_EQ(ini->readInteger(QStringLiteral("BK"), QStringLiteral("BKC") + slot, 0), colours.first) << slot;
        EXPECT_EQ(ini->readInteger(QStringLiteral("BK"), QStringLiteral("BKC1") + slot, 0), colours.second) << slot;
    }
}

// A stored value, even an empty one, is read as it is.
TEST_F(TransferTest, StoredEmptyTitlesAndNotesStayEmpty) {
    writeIni(QStringLiteral("[Title1]\nCaption=\n[Title2]\nCaption=\n[TIME]\nNote_O1=\n"));
    SettingsDialog& d = open();
    EXPECT_EQ(d.displayPage().title1()->text(), QString());
    EXPECT_EQ(d.displayPage().title2()->text(), QString());
    EXPECT_EQ(timesPage(d).noteEdit(6)->text(), QString());
}

TEST_F(TransferTest, SavedSettingsComeBackOnTheNextOpening) {
    host.stage = 2;
    SettingsDialog& first = open();
    editEverything(first, host);
    first.okButton()->click();
    ASSERT_EQ(first.result(), QDialog::Accepted);

    host.stage = 2;
    SettingsDialog& d = open();
    EXPECT_EQ(d.systemPage().countMode()->itemIndex(), 0);
    EXPECT_TRUE(d.systemPage().customSize()->isChecked());
    EXPECT_EQ(d.displayPage().title1()->text(), QStringLiteral("年会 开幕"));
    EXPECT_EQ(d.displayPage().gradientStyle()->currentIndex(), 8);
    EXPECT_EQ(d.systemPage().customWidth()->value(), 1024);
    EXPECT_EQ(d.displayPage().opacity()->value(), 200);
    EXPECT_EQ(looksPage(d).rows()[3].back1->color(), 0x112203);
    EXPECT_EQ(looksPage(d).rows()[6].back2->color(), 0x003344 + 7);
    EXPECT_EQ(looksPage(d).rows()[5].timeColor->color(), 0xF6);
    EXPECT_EQ(looksPage(d).rows()[4].sound->fileName(), QStringLiteral("/s/s4.wav"));
    EXPECT_TRUE(looksPage(d).rows()[5].picture->isChecked());
    EXPECT_TRUE(looksPage(d).rows()[6].flash->isChecked());
    EXPECT_EQ(ShortcutToText(d.systemPage().stopHotkey()->shortcut()), QStringLiteral("Shift+F12"));
    EXPECT_EQ(timesPage(d).stageChoice()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(timesPage(d).hoursEdit(0)->value(), 1);
    EXPECT_EQ(timesPage(d).secondsEdit(0)->value(), 30) << "Time_s_ST is read back as Time_S_ST";
    EXPECT_EQ(timesPage(d).minutesEdit(4)->value(), 40);
    EXPECT_TRUE(timesPage(d).enabledBox(5)->isChecked());
    EXPECT_FALSE(timesPage(d).enabledBox(3)->isChecked());
    EXPECT_EQ(timesPage(d).noteEdit(4)->text(), QStringLiteral("留 白"));
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("阶段2"));
}

TEST_F(TransferTest, AClearedHotkeyIsStoredEmptyAndReloadsAsNone) {
    SettingsDialog& d = open();
    d.show();
    d.systemPage().stopHotkey()->setFocus();
    QTest::keyClick(d.systemPage().stopHotkey(), Qt::Key_Backspace);
    EXPECT_TRUE(d.systemPage().stopHotkey()->shortcut().isEmpty());
    EXPECT_TRUE(host.hotkeyChanged);
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini->readString(QStringLiteral("Hotkey"), QStringLiteral("stop"), QStringLiteral("absent")), QString());
    EXPECT_TRUE(decode(fileBytes()).contains(QStringLiteral("\r\nstop=\r\n")));

    SettingsDialog& again = open();
    EXPECT_TRUE(again.systemPage().stopHotkey()->shortcut().isEmpty()) << "not the default F11";
    EXPECT_EQ(ShortcutToText(again.systemPage().startHotkey()->shortcut()), QStringLiteral("F5"));
}

TEST_F(TransferTest, OpeningShowsTheCurrentStage) {
    writeIni(QStringLiteral("[TIME]\nTime_H_ST3=0\nTime_M_ST3=12\nTime_s_ST3=7\nNote_O3=加油\nName_3=决赛\n"));
    host.stage = 3;
    SettingsDialog& d = open();
    EXPECT_EQ(timesPage(d).stageChoice()->currentIndex(), 2);
    EXPECT_EQ(timesPage(d).hoursEdit(0)->value(), 0);
    EXPECT_EQ(timesPage(d).minutesEdit(0)->value(), 12);
    EXPECT_EQ(timesPage(d).secondsEdit(0)->value(), 7);
    EXPECT_EQ(timesPage(d).noteEdit(6)->text(), QStringLiteral("加油"));
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("决赛"));
}

TEST_F(TransferTest, AnUnknownShowModeIsLeftAsStored) {
    writeIni(QStringLiteral("[SYSTEM]\nShowMode=5\n"));
    SettingsDialog& d = open();
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), -1), 5);
}

TEST_F(TransferTest, MalformedNumbersLoadTheDefaults) {
    writeIni(QStringLiteral("[SYSTEM]\nWidth=abc\nHeight=0x100\n[BK]\nBKC0=0xFF\n"));
    SettingsDialog& d = open();
    EXPECT_EQ(d.systemPage().customWidth()->value(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    EXPECT_EQ(d.systemPage().customHeight()->value(), 256);
    EXPECT_EQ(looksPage(d).rows()[0].back1->color(), 255);
}

// A directory the program may not write to, also when the tests run as root.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const QString& dir) : m_dir(dir.toLocal8Bit()) {
        ::chmod(m_dir.constData(), 0555);
        if (::geteuid() == 0)
            ::setfsuid(65534); // this thread's file access as nobody, without root's override
    }
    ~ReadOnlyDirectory() {
        if (::geteuid() == 0)
            ::setfsuid(0);
        ::chmod(m_dir.constData(), 0755);
    }

private:
    QByteArray m_dir;
};

TEST_F(TransferTest, ARefusedWriteIsShownAndTheDialogStaysOpen) {
    writeIni(QStringLiteral("[SYSTEM]\nWidth=640\n"));
    QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
    SettingsDialog& d = open();
    d.show();
    d.systemPage().customWidth()->setValue(1280);
    const QByteArray before = fileBytes();
    {
        ReadOnlyDirectory readOnly(dirPath());
        d.okButton()->click();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("无法写入设置文件："))) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("js.ini")));
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(d.systemPage().customWidth()->value(), 1280) << "edits are kept";

    messages.clear();
    d.okButton()->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted) << "once the file may be written, OK saves";
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("Width"), 0), 1280);
}

} // namespace

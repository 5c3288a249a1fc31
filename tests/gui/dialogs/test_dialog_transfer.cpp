// What OK writes to js.ini and what opening reads back.
#include "color_panel.h"
#include "dialog_fixture.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "radio_group.h"
#include "settings_transfer.h"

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
void editEverything(Tfrm_Config& d, FakeHost& host) {
    d.RadioGroup_mode->setItemIndex(0);
    d.FlatCheckBox_AutoStop->setChecked(true);
    d.RB_user->setChecked(true);
    d.cb_CanMinimaze->setChecked(true);
    d.rzchckbx_centerTimer->setChecked(false);
    d.FlatCheckBox_maohao->setChecked(false);
    d.cb_hint->setChecked(true);
    d.title1->setText(QStringLiteral("  年会 开幕 \t"));
    d.title2->setText(QStringLiteral("第二行"));
    d.cb_Center_Title1->setChecked(false);
    d.FlatCheckBox_AutoAdjust->setChecked(true);
    d.edt_Transparent->setValue(200);
    d.cb_image_style->setCurrentIndex(4);
    d.filename_GIF->setFileName(QStringLiteral("/tmp/a.gif"));
    d.Filename_Flash->setFileName(QStringLiteral("/tmp/b.swf"));
    d.cb_Group->setChecked(true);
    d.cb_color_style->setCurrentIndex(8);
    d.CBB_ShowType->setCurrentIndex(2);
    d.edt_width->setValue(1024);
    d.edt_height->setValue(768);
    for (const PhaseRowControls& row : d.phaseRows()) {
        const int slot = QString::fromLatin1(row.slot).toInt();
        row.back1->setColor(0x112200 + slot);
        row.back2->setColor(0x003344 + slot);
        row.timeColor->setColor(0xF0 + slot);
        row.pictureFile->setFileName(QStringLiteral("/p/bg%1.jpg").arg(slot));
        row.sound->setFileName(QStringLiteral("/s/s%1.wav").arg(slot));
        row.picture->setChecked(slot == 1 || slot == 6);
        if (row.flash)
            row.flash->setChecked(slot == 2 || slot == 7);
    }
    d.FlatEdit_AfterAutoStop->setText(QStringLiteral("到点了"));
    d.FlatEdit_Stop1->setText(QStringLiteral("用时"));
    d.FlatEdit_Stop2->setText(QStringLiteral("超出"));
    d.cb_hotkey->setChecked(true);
    d.HotKey_start->setShortcut(ShortcutFromText(QStringLiteral("Ctrl+F5")));
    d.HotKey_stop->setShortcut(ShortcutFromText(QStringLiteral("Shift+F12")));

    // The stage shown (stage 2).
    IntEdit* hours[] = {d.SE_H_ST, d.SE_H_A1, d.SE_H_A2, d.SE_H_A3, d.SE_H_A4};
    IntEdit* minutes[] = {d.SE_M_ST, d.SE_M_A1, d.SE_M_A2, d.Se_m_A3, d.Se_m_A4, d.Se_m_djs};
    IntEdit* seconds[] = {d.SE_S_ST, d.Se_s_A1, d.Se_s_A2, d.Se_s_A3, d.Se_s_A4, d.Se_s_djs};
    const int h[] = {1, 0, 0, 1, 1};
    const int m[] = {45, 10, 20, 5, 40, 0};
    const int s[] = {30, 1, 2, 3, 4, 30};
    for (int i = 0; i < 5; ++i)
        hours[i]->setValue(h[i]);
    for (int i = 0; i < 6; ++i) {
        minutes[i]->setValue(m[i]);
        seconds[i]->setValue(s[i]);
    }
    d.cb_a1->setChecked(true);
    d.cb_a2->setChecked(true);
    d.cb_a4->setChecked(true);
    d.cb_djs->setChecked(true);
    d.note_st->setText(QStringLiteral("开始"));
    d.note_a1->setText(QStringLiteral("十分钟"));
    d.note_a2->setText(QStringLiteral("二十分钟"));
    d.note_a4->setText(QStringLiteral("留 白"));
    d.note_djs->setText(QStringLiteral("读秒"));
    d.note_over->setText(QStringLiteral("超时了"));
    d.edt_groups->clear();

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
    host.group = QStringLiteral("2");
    Tfrm_Config& d = open();
    editEverything(d, host);
    d.btnok->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("阶段2"));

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
    Tfrm_Config& d = open();
    EXPECT_EQ(d.title1->text(), QStringLiteral("Velkaro工作室"));
    EXPECT_EQ(d.title2->text(), QStringLiteral("顶端标题第二行"));
    EXPECT_EQ(d.note_over->text(), QStringLiteral("超　时："));
    d.btnok->click();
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
    Tfrm_Config& d = open();
    EXPECT_EQ(d.title1->text(), QString());
    EXPECT_EQ(d.title2->text(), QString());
    EXPECT_EQ(d.note_over->text(), QString());
}

TEST_F(TransferTest, SavedSettingsComeBackOnTheNextOpening) {
    host.group = QStringLiteral("2");
    Tfrm_Config& first = open();
    editEverything(first, host);
    first.btnok->click();
    ASSERT_EQ(first.result(), QDialog::Accepted);

    host.group = QStringLiteral("2");
    Tfrm_Config& d = open();
    EXPECT_EQ(d.RadioGroup_mode->itemIndex(), 0);
    EXPECT_TRUE(d.RB_user->isChecked());
    EXPECT_EQ(d.title1->text(), QStringLiteral("年会 开幕"));
    EXPECT_EQ(d.cb_color_style->currentIndex(), 8);
    EXPECT_EQ(d.edt_width->value(), 1024);
    EXPECT_EQ(d.edt_Transparent->value(), 200);
    EXPECT_EQ(d.color_a31->color(), 0x112203);
    EXPECT_EQ(d.color_over2->color(), 0x003344 + 7);
    EXPECT_EQ(d.c_time_djs->color(), 0xF6);
    EXPECT_EQ(d.sound_a4->fileName(), QStringLiteral("/s/s4.wav"));
    EXPECT_TRUE(d.CB_bmp_djs->isChecked());
    EXPECT_TRUE(d.CB_Flash_Over->isChecked());
    EXPECT_EQ(ShortcutToText(d.HotKey_stop->shortcut()), QStringLiteral("Shift+F12"));
    EXPECT_EQ(d.cb_groups->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.SE_H_ST->value(), 1);
    EXPECT_EQ(d.SE_S_ST->value(), 30) << "Time_s_ST is read back as Time_S_ST";
    EXPECT_EQ(d.Se_m_A4->value(), 40);
    EXPECT_TRUE(d.cb_djs->isChecked());
    EXPECT_FALSE(d.cb_a3->isChecked());
    EXPECT_EQ(d.note_a4->text(), QStringLiteral("留 白"));
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("阶段2"));
}

TEST_F(TransferTest, AClearedHotkeyIsStoredEmptyAndReloadsAsNone) {
    Tfrm_Config& d = open();
    d.show();
    d.HotKey_stop->setFocus();
    QTest::keyClick(d.HotKey_stop, Qt::Key_Backspace);
    EXPECT_TRUE(d.HotKey_stop->shortcut().isEmpty());
    EXPECT_TRUE(host.hotkeyChanged);
    d.btnok->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini->readString(QStringLiteral("Hotkey"), QStringLiteral("stop"), QStringLiteral("absent")), QString());
    EXPECT_TRUE(decode(fileBytes()).contains(QStringLiteral("\r\nstop=\r\n")));

    Tfrm_Config& again = open();
    EXPECT_TRUE(again.HotKey_stop->shortcut().isEmpty()) << "not the default F11";
    EXPECT_EQ(ShortcutToText(again.HotKey_start->shortcut()), QStringLiteral("F5"));
}

TEST_F(TransferTest, OpeningShowsTheCurrentStage) {
    writeIni(QStringLiteral("[TIME]\nTime_H_ST3=0\nTime_M_ST3=12\nTime_s_ST3=7\nNote_O3=加油\nName_3=决赛\n"));
    host.group = QStringLiteral("3");
    Tfrm_Config& d = open();
    EXPECT_EQ(d.cb_groups->currentIndex(), 2);
    EXPECT_EQ(d.SE_H_ST->value(), 0);
    EXPECT_EQ(d.SE_M_ST->value(), 12);
    EXPECT_EQ(d.SE_S_ST->value(), 7);
    EXPECT_EQ(d.note_over->text(), QStringLiteral("加油"));
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("决赛"));
}

TEST_F(TransferTest, AnUnknownShowModeIsLeftAsStored) {
    writeIni(QStringLiteral("[SYSTEM]\nShowMode=5\n"));
    Tfrm_Config& d = open();
    d.btnok->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), -1), 5);
}

TEST_F(TransferTest, MalformedNumbersLoadTheDefaults) {
    writeIni(QStringLiteral("[SYSTEM]\nWidth=abc\nHeight=0x100\n[BK]\nBKC0=0xFF\n"));
    Tfrm_Config& d = open();
    EXPECT_EQ(d.edt_width->value(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    EXPECT_EQ(d.edt_height->value(), 256);
    EXPECT_EQ(d.color_st1->color(), 255);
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
    Tfrm_Config& d = open();
    d.show();
    d.edt_width->setValue(1280);
    const QByteArray before = fileBytes();
    {
        ReadOnlyDirectory readOnly(dirPath());
        d.btnok->click();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("无法写入设置文件："))) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("js.ini")));
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(d.edt_width->value(), 1280) << "edits are kept";

    messages.clear();
    d.btnok->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted) << "once the file may be written, OK saves";
    EXPECT_EQ(ini->readInteger(QStringLiteral("SYSTEM"), QStringLiteral("Width"), 0), 1280);
}

} // namespace

// The program's own settings on the page 系统: crash restore, how long the
// timing records are kept and the interface language.
#include "dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

using ProgramSettingsTest = DialogTest;

// One stored file and what the page must show for it: the check box state, the spin box value and
// text, and the chosen language caption.
struct StoredCase {
    const char* name;
    const char* ini; // the program's keys as stored, with a key of another part so that the file exists
    bool restoreRun;
    int keepDays;
    const char* shownDays;
    const char* shownLanguage;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramSettingsLoad : public DialogTest, public ::testing::WithParamInterface<StoredCase> {};

// Loads each file and checks the page, then makes sure a second, unchanged OK leaves the file's
// bytes and the stored settings exactly as the first OK left them.
TEST_P(ProgramSettingsLoad, ShowsWhatIsStoredAndAnUnchangedOkKeepsTheBytes) {
    const StoredCase& c = GetParam();
    writeIni(QString::fromUtf8(c.ini));
    SettingsDialog& first = open();
    const SystemPage& page = first.systemPage();
    EXPECT_EQ(page.restoreRun()->isChecked(), c.restoreRun);
    EXPECT_EQ(page.keepRecordDays()->value(), c.keepDays);
    // text() includes the " 天" suffix; at 0 the box shows 全部保留 instead of a number.
    EXPECT_EQ(page.keepRecordDays()->text(), QString::fromUtf8(c.shownDays));
    EXPECT_EQ(page.language()->currentText(), QString::fromUtf8(c.shownLanguage));

    // The first OK writes what the dialog always wrote; a second one, with nothing changed, not a byte more.
    first.okButton()->click();
    ASSERT_EQ(first.result(), QDialog::Accepted);
    // The bytes after the first OK are the baseline, because that first OK may add keys that other
    // parts of the dialog write.
    const QByteArray afterFirst = fileBytes();
    const ProgramSettings stored = settings->program();
    SettingsDialog& second = open();
    second.okButton()->click();
    EXPECT_EQ(fileBytes(), afterFirst);
    EXPECT_EQ(settings->program(), stored);
}

// Missing keys show the defaults of 365 days, restore on and following the system; an unknown
// language shows the first choice; a stored 99999 shows as 36500.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgramSettingsLoad,
    ::testing::Values(
        StoredCase{"NoKeys", "[SYSTEM]\njsMode=1", true, 365, "365 天", "跟随系统"},
        StoredCase{"KeepAllInEnglish", "[SYSTEM]\nRestoreRun=0\nLanguage=en\n[RECORD]\nKeepDays=0", false, 0,
                   "全部保留", "English"},
        StoredCase{"Chinese", "[SYSTEM]\nLanguage=zh_CN\n[RECORD]\nKeepDays=30", true, 30, "30 天", "中文"},
        StoredCase{"UnknownLanguageFollowsTheSystem", "[SYSTEM]\nLanguage=fr", true, 365, "365 天", "跟随系统"},
        StoredCase{"BeyondTheBoxKeepsItsCount", "[RECORD]\nKeepDays=99999", true, 36500, "36500 天", "跟随系统"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the captions, the accessible names, the box's suffix and its minimum of 0, and the three
// language choices in their order.
TEST_F(ProgramSettingsTest, CaptionsChoicesAndNames) {
    SettingsDialog& d = open();
    const SystemPage& page = d.systemPage();
    EXPECT_EQ(page.restoreRun()->text(), QStringLiteral("崩溃后恢复计时"));
    EXPECT_EQ(page.keepRecordDays()->accessibleName(), QStringLiteral("记录保留天数"));
    EXPECT_EQ(page.keepRecordDays()->suffix(), QStringLiteral(" 天"));
    EXPECT_EQ(page.keepRecordDays()->minimum(), 0);
    EXPECT_EQ(page.language()->accessibleName(), QStringLiteral("界面语言"));
    ASSERT_EQ(page.language()->count(), 3);
    EXPECT_EQ(page.language()->itemText(0), QStringLiteral("跟随系统"));
    EXPECT_EQ(page.language()->itemText(1), QStringLiteral("中文"));
    EXPECT_EQ(page.language()->itemText(2), QStringLiteral("English"));
}

// A cancelled dialog writes no file at all, even though an edit was made.
TEST_F(ProgramSettingsTest, OkStoresTheEditsAndCancelNothing) {
    SettingsDialog& cancelled = open();
    cancelled.systemPage().restoreRun()->setChecked(false);
    cancelled.cancelButton()->click();
    EXPECT_FALSE(fileExists());

    SettingsDialog& d = open();
    d.systemPage().restoreRun()->setChecked(false);
    d.systemPage().keepRecordDays()->setValue(0);
    // Index 2 is English, which is stored as Language=en.
    d.systemPage().language()->setCurrentIndex(2);
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(settings->program(), (ProgramSettings{false, 0, QStringLiteral("en")}));
    // The file uses CRLF line ends, and KeepDays sits directly under its own RECORD header.
    const QString text = decode(fileBytes());
    EXPECT_TRUE(text.contains(QStringLiteral("RestoreRun=0\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[RECORD]\r\nKeepDays=0\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Language=en\r\n"))) << text.toStdString();

    // Back to the defaults: stored as such, where keys were written.
    SettingsDialog& again = open();
    EXPECT_FALSE(again.systemPage().restoreRun()->isChecked());
    again.systemPage().restoreRun()->setChecked(true);
    again.systemPage().keepRecordDays()->setValue(365);
    again.systemPage().language()->setCurrentIndex(0);
    again.okButton()->click();
    EXPECT_EQ(settings->program(), ProgramSettings{});
}

// With no file beforehand, an unchanged OK still writes other parts' keys, but none of this page's
// and not even the RECORD header.
TEST_F(ProgramSettingsTest, AnUnchangedOkWritesNoneOfTheKeys) {
    open().okButton()->click();
    const QString text = decode(fileBytes());
    ASSERT_FALSE(text.isEmpty());
    for (const char* key : {"RestoreRun=", "KeepDays=", "Language=", "[RECORD]"})
        EXPECT_FALSE(text.contains(QLatin1String(key))) << key;
}

} // namespace

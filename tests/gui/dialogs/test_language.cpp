// The interface language: the window and the settings dialog in the language
// the locale or SYSTEM/Language chooses, and a new choice in the dialog
// applied when it closes, without a restart.
#include "gui_test_main.h"
#include "main_config_host.h"
#include "settings_dialog.h"
#include "stage_output.h"
#include "system_page.h"
#include "translations.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <array>

namespace {

// The locale variables of the process for one test, restored afterwards.
class LocaleVariables {
public:
    // Saves each variable's value and whether it was set, then unsets all four so that none left
    // in the environment can override the LANG this test sets.
    explicit LocaleVariables(const char* lang) {
        for (size_t i = 0; i < kNames.size(); ++i) {
            m_saved[i] = qgetenv(kNames[i]);
            m_wasSet[i] = qEnvironmentVariableIsSet(kNames[i]);
            qunsetenv(kNames[i]);
        }
        qputenv("LANG", lang);
    }
    // Restores the exact prior state: a variable that was set, even to an empty value, gets its
    // value back, and one that was unset stays unset. m_wasSet is needed because qgetenv returns
    // an empty array in both cases.
    ~LocaleVariables() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (m_wasSet[i])
                qputenv(kNames[i], m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    // The index order here is shared with m_saved and m_wasSet.
    static constexpr std::array<const char*, 4> kNames = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<QByteArray, 4> m_saved;
    std::array<bool, 4> m_wasSet{};
};

// What the window and the dialog show in one language.
struct Shown {
    QString readOutHint;
    QString screenMenu;
    QString aboutButton;
    QStringList tabs;
    QString ok;
    QString cancel;
};

const Shown kChinese{QStringLiteral("双击暂停/继续"),
                     QStringLiteral("显示器"),
                     QStringLiteral("关于"),
                     QStringList{QStringLiteral("系统"), QStringLiteral("阶段/时间/效果"), QStringLiteral("显示"),
                                 QStringLiteral("远程")},
                     QStringLiteral("确 定"),
                     QStringLiteral("取 消")};
const Shown kEnglish{QStringLiteral("Double-click to pause/continue"),
                     QStringLiteral("Screen"),
                     QStringLiteral("About"),
                     QStringList{QStringLiteral("System"), QStringLiteral("Stages/Times/Effects"),
                                 QStringLiteral("Display"), QStringLiteral("Remote")},
                     QStringLiteral("OK"),
                     QStringLiteral("Cancel")};

// Collects the page captions in tab order, for comparison with Shown::tabs.
QStringList tabTexts(const SettingsDialog& dialog) {
    QStringList texts;
    for (int i = 0; i < dialog.pages()->count(); ++i)
        texts << dialog.pages()->tabText(i);
    return texts;
}

class LanguageTest : public WindowTest {
protected:
    // The dialog is destroyed before the host and the host before the base teardown, because the
    // dialog is built on the host and the host on the window. Reinstalling zh_CN afterwards keeps
    // one test's language from leaking into the next.
    void TearDown() override {
        dialog.reset();
        host.reset();
        WindowTest::TearDown();
        // The next test starts in the source language, as the program does under C.
        ProgramSettings chinese;
        chinese.language = QStringLiteral("zh_CN");
        InstallTranslations(chinese);
    }

    // The window as the program starts it: the translations first, then the window.
    TimerWindow& start(const QString& languageSetting) {
        // An empty setting writes an empty file, so the locale decides. Otherwise SYSTEM/Language
        // is written. The translations are installed before open() so the window is built with the
        // chosen texts.
        writeIni(languageSetting.isEmpty() ? QString()
                                           : QStringLiteral("[SYSTEM]\nLanguage=") + languageSetting + "\n");
        ini = std::make_unique<IniFile>(iniPath(), true);
        InstallTranslations(Settings(*ini).program());
        return open();
    }

    SettingsDialog& openDialog() {
        // A fresh host and dialog are built each time, with the window as the dialog's parent.
        host = std::make_unique<MainConfigHost>(*window, *engine, player);
        dialog = std::make_unique<SettingsDialog>(*host, *settings, window.get());
        return *dialog;
    }

    // The window's texts and the dialog's, as they are now.
    void expectShown(const Shown& expected) {
        const WindowElements e(*window);
        EXPECT_EQ(e.readOut->hintText(), expected.readOutHint);
        EXPECT_EQ(window->output().screenMenu()->title(), expected.screenMenu);
        EXPECT_EQ(e.aboutButton->text(), expected.aboutButton);
        // The buttons show their commands' captions in the installed language.
        EXPECT_EQ(e.startButton->text(), QCoreApplication::translate("WindowCommands", "开始"));
        EXPECT_EQ(e.startButton->text(), window->commands().start()->text());
        SettingsDialog& d = openDialog();
        EXPECT_EQ(tabTexts(d), expected.tabs);
        EXPECT_EQ(d.findChild<QPushButton*>("ok")->text(), expected.ok);
        EXPECT_EQ(d.findChild<QPushButton*>("cancel")->text(), expected.cancel);
        dialog.reset();
    }

    // Chooses a language on the page 系统 and closes the dialog with OK.
    void chooseInDialog(const QString& language) {
        SettingsDialog& d = openDialog();
        QComboBox* box = d.systemPage().language();
        // The item is found by its data, not its shown text, since the text changes with the
        // language.
        box->setCurrentIndex(box->findData(language));
        d.findChild<QPushButton*>("ok")->click();
        dialog.reset();
        QCoreApplication::processEvents(); // the LanguageChange events are posted
    }

    std::unique_ptr<MainConfigHost> host;
    std::unique_ptr<SettingsDialog> dialog;
};

// lang goes into LANG, setting is written as SYSTEM/Language (empty means none), and english is
// the expected outcome.
struct LocaleCase {
    const char* name;
    const char* lang;
    const char* setting; // SYSTEM/Language
    bool english;
};

class LocaleLanguageTest : public LanguageTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleLanguageTest, WindowAndDialogSpeakTheChosenLanguage) {
    const LocaleCase& c = GetParam();
    LocaleVariables locale(c.lang);
    start(QString::fromLatin1(c.setting));
    EXPECT_EQ(CurrentLanguage(), c.english ? Language::English : Language::Chinese);
    expectShown(c.english ? kEnglish : kChinese);
}

// A Language setting wins over the locale in both directions, and a plain C locale gives Chinese.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleLanguageTest,
                         ::testing::Values(LocaleCase{"EnglishLocale", "en_US.UTF-8", "", true},
                                           LocaleCase{"ChineseLocale", "zh_CN.UTF-8", "", false},
                                           LocaleCase{"PlainC", "C.UTF-8", "", false},
                                           LocaleCase{"SettingChineseOverEnglishLocale", "en_US.UTF-8", "zh_CN", false},
                                           LocaleCase{"SettingEnglishOverChineseLocale", "zh_CN.UTF-8", "en", true}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

// After English is chosen it is stored and shown at once. Choosing the empty entry then returns to
// the Chinese locale and reports that the language follows the system.
TEST_F(LanguageTest, LanguageChosenInTheDialogAppliesWhenItCloses) {
    LocaleVariables locale("zh_CN.UTF-8");
    start(QString());
    expectShown(kChinese);

    chooseInDialog(QStringLiteral("en"));
    EXPECT_EQ(read("SYSTEM", "Language"), "en");
    EXPECT_EQ(CurrentLanguage(), Language::English);
    expectShown(kEnglish);

    // Back to the system's language: Chinese again, everything as before.
    chooseInDialog(QString());
    EXPECT_EQ(CurrentLanguage(), Language::Chinese);
    EXPECT_TRUE(LanguageFollowsSystem());
    expectShown(kChinese);
}

// Adjust mode is switched on before the change and stays on. The note caption and the readout hint
// are retranslated in place.
TEST_F(LanguageTest, AdjustModeHintsFollowALanguageChange) {
    LocaleVariables locale("C.UTF-8");
    TimerWindow& w = start(QString());
    w.commands().adjustMode()->trigger();
    ASSERT_TRUE(w.adjusting());
    const WindowElements e(w);
    EXPECT_EQ(e.note->caption(), QStringLiteral("提示文字"));

    chooseInDialog(QStringLiteral("en"));
    EXPECT_EQ(e.note->caption(), QStringLiteral("Note text"));
    EXPECT_TRUE(e.readOut->hintText().startsWith(QStringLiteral("With \"Adjust\" checked")))
        << e.readOut->hintText().toStdString();
}

// Cancel discards the selected language, so the interface stays Chinese.
TEST_F(LanguageTest, CancelKeepsTheLanguage) {
    LocaleVariables locale("zh_CN.UTF-8");
    start(QString());
    SettingsDialog& d = openDialog();
    QComboBox* box = d.systemPage().language();
    box->setCurrentIndex(box->findData(QStringLiteral("en")));
    d.findChild<QPushButton*>("cancel")->click();
    dialog.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentLanguage(), Language::Chinese);
    expectShown(kChinese);
}

} // namespace

HORAVOX_GUI_TEST_MAIN()

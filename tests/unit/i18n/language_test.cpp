/*
 * Checks how the program picks a Language. SystemLanguage reads LANGUAGE, LC_ALL, LC_MESSAGES and
 * LANG. ChooseLanguage lets a stored setting override the system. LanguageFromAcceptLanguage reads
 * an HTTP header. The last tests cover text lookup and installing translations. Parameterised
 * tables feed each case through one assertion, and PrintTo overloads give the cases readable
 * names.
 */
#include "language.h"
#include "program_settings.h"
#include "translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    const char* name;
    LocaleEnvironment environment;
    Language expected;
};

// Prints only the case's name, which labels failures in the table below.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTest, FollowsTheLocaleVariables) {
    // Each row's environment lists LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order. The rows
    // show the first set variable winning, C and POSIX giving Chinese, and LANGUAGE counting only
    // under a real locale.
    EXPECT_EQ(SystemLanguage(GetParam().environment), GetParam().expected);
}

// LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageTest,
    testing::Values(LocaleCase{"nothing set", {}, Language::Chinese},
                    LocaleCase{"C", {{}, {}, {}, "C"}, Language::Chinese},
                    LocaleCase{"C.UTF-8", {{}, {}, {}, "C.UTF-8"}, Language::Chinese},
                    LocaleCase{"POSIX", {{}, {}, {}, "POSIX"}, Language::Chinese},
                    LocaleCase{"zh_CN.UTF-8", {{}, {}, {}, "zh_CN.UTF-8"}, Language::Chinese},
                    LocaleCase{"zh_TW", {{}, {}, {}, "zh_TW"}, Language::Chinese},
                    LocaleCase{"en_US.UTF-8", {{}, {}, {}, "en_US.UTF-8"}, Language::English},
                    LocaleCase{"de_DE.UTF-8 gets English", {{}, {}, {}, "de_DE.UTF-8"}, Language::English},
                    LocaleCase{"ja_JP gets English", {{}, {}, {}, "ja_JP.UTF-8"}, Language::English},
                    LocaleCase{"LC_ALL before LANG", {{}, "en_GB.UTF-8", {}, "zh_CN.UTF-8"}, Language::English},
                    LocaleCase{"LC_ALL=C before LANG", {{}, "C", {}, "en_US.UTF-8"}, Language::Chinese},
                    LocaleCase{"LC_MESSAGES before LANG", {{}, {}, "zh_CN.UTF-8", "en_US.UTF-8"}, Language::Chinese},
                    LocaleCase{"LC_ALL before LC_MESSAGES", {{}, "zh_CN", "en_US", "en_US"}, Language::Chinese},
                    LocaleCase{"LANGUAGE before all", {"en_US:en", {}, {}, "zh_CN.UTF-8"}, Language::English},
                    LocaleCase{"LANGUAGE zh before all", {"zh_CN", "en_US.UTF-8", {}, {}}, Language::Chinese},
                    LocaleCase{"LANGUAGE's first known entry", {"fr:zh_CN:en", {}, {}, "fr_FR"}, Language::Chinese},
                    LocaleCase{"LANGUAGE of unknown languages", {"fr:de", {}, {}, "zh_CN"}, Language::English},
                    LocaleCase{"LANGUAGE ignored in the C locale", {"en_US:en", {}, {}, "C.UTF-8"}, Language::Chinese},
                    LocaleCase{"LANGUAGE ignored without a locale", {"en", {}, {}, {}}, Language::Chinese}));

// Only the exact values "zh_CN" and "en" override the system, and an empty value follows it. "EN"
// following the system shows that matching is case-sensitive.
TEST(LanguageSetting, OverridesTheSystemAndOnlyKnownValuesCount) {
    const LocaleEnvironment english{{}, {}, {}, QStringLiteral("en_US.UTF-8")};
    const LocaleEnvironment chinese{{}, {}, {}, QStringLiteral("zh_CN.UTF-8")};
    EXPECT_EQ(ChooseLanguage(QStringLiteral("zh_CN"), english), Language::Chinese);
    EXPECT_EQ(ChooseLanguage(QStringLiteral("en"), chinese), Language::English);
    EXPECT_EQ(ChooseLanguage(QString(), english), Language::English);
    EXPECT_EQ(ChooseLanguage(QString(), chinese), Language::Chinese);
    // A hand-edited value the program does not know follows the system.
    EXPECT_EQ(ChooseLanguage(QStringLiteral("fr"), chinese), Language::Chinese);
    EXPECT_EQ(ChooseLanguage(QStringLiteral("EN"), chinese), Language::Chinese);
}

struct AcceptCase {
    const char* header;
    // nullopt means that no known language in the header has any weight.
    std::optional<Language> expected;
};

void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << '"' << c.header << '"';
}

class AcceptLanguageTest : public testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptLanguageTest, PicksTheWeightiestKnownLanguage) {
    // A bare tag has weight 1, and unknown tags never win, whatever their weight.
    EXPECT_EQ(LanguageFromAcceptLanguage(GetParam().header), GetParam().expected);
}

// In "de;q=1, en;q=0.2 ,zh;q=0.7", de is skipped despite q=1, and zh at 0.7 beats en at 0.2. q=0
// and an unreadable q both keep zh from beating en at 0.1, and "*" does not count as a language.
INSTANTIATE_TEST_SUITE_P(Headers, AcceptLanguageTest,
                         testing::Values(AcceptCase{"", std::nullopt}, AcceptCase{"en", Language::English},
                                         AcceptCase{"zh-CN", Language::Chinese},
                                         AcceptCase{"zh-CN,zh;q=0.9,en;q=0.8", Language::Chinese},
                                         AcceptCase{"en-US,en;q=0.9,zh-CN;q=0.8", Language::English},
                                         AcceptCase{"fr-FR,fr;q=0.9,zh-TW;q=0.5,en;q=0.4", Language::Chinese},
                                         AcceptCase{"de;q=1, en;q=0.2 ,zh;q=0.7", Language::Chinese},
                                         AcceptCase{"zh;q=0, en;q=0.1", Language::English},
                                         AcceptCase{"zh;q=abc, en;q=0.1", Language::English},
                                         AcceptCase{"fr, *;q=0.5", std::nullopt},
                                         AcceptCase{"EN-gb", Language::English}, AcceptCase{",,;;q=,", std::nullopt}));

// English comes from the embedded translation for the PageTexts context, and Chinese returns the
// source text unchanged.
TEST(Translations, EnglishTextsComeFromTheEmbeddedTranslation) {
    EXPECT_EQ(TranslateInto(Language::English, "PageTexts", "连接中断"), QStringLiteral("Connection lost"));
    EXPECT_EQ(TranslateInto(Language::Chinese, "PageTexts", "连接中断"), QStringLiteral("连接中断"));
    // A text without a translation stays as written.
    EXPECT_EQ(TranslateInto(Language::English, "PageTexts", "不存在的文字"), QStringLiteral("不存在的文字"));
}

TEST(Translations, InstallingSwitchesTheProgramAndQtTexts) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    // The test makes its own QCoreApplication so that installed translators have an application to
    // attach to.
    QCoreApplication app(argc, argv);
    ProgramSettings settings;
    settings.language = QStringLiteral("en");
    InstallTranslations(settings);
    EXPECT_EQ(CurrentLanguage(), Language::English);
    // An explicit "en" setting means the language no longer follows the system.
    EXPECT_FALSE(LanguageFollowsSystem());
    EXPECT_EQ(QCoreApplication::translate("PageTexts", "连接中断"), QStringLiteral("Connection lost"));

    settings.language = QStringLiteral("zh_CN");
    // A second install with "zh_CN" replaces the English texts, so the same lookup now returns the
    // source text.
    InstallTranslations(settings);
    EXPECT_EQ(CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(QCoreApplication::translate("PageTexts", "连接中断"), QStringLiteral("连接中断"));
    // Qt's own Chinese texts, from Debian's qt6-translations-l10n.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

} // namespace

#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The program speaks Chinese, its source language, or English.
enum class Language { Chinese, English };

// The locale variables that choose the language, as the process got them.
struct LocaleEnvironment {
    QString language;   // LANGUAGE: a colon-separated list of preferences
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static LocaleEnvironment fromProcess();
};

// Chinese for Chinese locales ("zh", "zh_CN.UTF-8", "zh_TW"...) and for the
// plain C/POSIX locale (or none at all); English for every other.
Language LanguageOfLocale(QStringView localeName);

// The system's language: LC_ALL, else LC_MESSAGES, else LANG names the
// locale; LANGUAGE's list, when set, takes precedence unless that locale is
// C/POSIX (as gettext does, so that a plain C session stays Chinese). In the
// list, the first Chinese or English entry wins; a list of other languages
// gives English.
Language SystemLanguage(const LocaleEnvironment& environment);

// SYSTEM/Language: "zh_CN" or "en"; empty or anything else follows the system.
std::optional<Language> LanguageFromSetting(const QString& setting);

// The language a browser asks for in its Accept-Language header: the
// Chinese or English range with the highest weight (the first on a tie);
// nullopt when it names neither ("*" and languages the program lacks).
std::optional<Language> LanguageFromAcceptLanguage(QByteArrayView header);

// The setting's language, else the system's.
Language ChooseLanguage(const QString& setting, const LocaleEnvironment& environment);

// "zh_CN" or "en", as Qt's own translation files are named.
QString LocaleNameOf(Language language);

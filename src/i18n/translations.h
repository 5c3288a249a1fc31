#pragma once

#include "language.h"

struct ProgramSettings;

// Puts the program's texts and Qt's own into the chosen language: the
// setting's (SYSTEM/Language), else the system locale's. Called once at start
// when the application object exists, and again whenever the setting may have
// changed (the settings dialog closing): the translators of the previous
// language are taken out and every widget gets a LanguageChange event.
// Chinese is the source language: it needs the program's translator only
// for Qt's own texts.
void InstallTranslations(const ProgramSettings& settings);

// The language installed last; Chinese before any was installed.
Language CurrentLanguage();

// Whether the installed language was taken from the system (the setting empty).
bool LanguageFollowsSystem();

// A text of the program in the given language, whatever language is
// installed: for the remote pages, which follow each browser. Chinese gives
// the source text back.
QString TranslateInto(Language language, const char* context, const char* sourceText);

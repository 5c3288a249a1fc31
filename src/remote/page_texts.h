#pragma once

#include "language.h"

#include <QByteArray>
#include <QByteArrayView>

// The language of the pages for one request: the program's when its setting
// names one, else the browser's Accept-Language, else the program's.
Language pageLanguage(QByteArrayView acceptLanguage);

// /web/texts.js: the pages' texts in the language, as one JSON object that
// the pages put into their elements as text.
QByteArray pageTextsScript(Language language);

#pragma once

#include "screen_choice.h"

#include <QList>
#include <QString>

// The screen the console opens on at start, or -1 when it stays closed: the
// screen it was last on (lastConsole, when connected), else the primary, as
// long as that is not the screen of the stage output (stageIndex). With one
// screen, or with the stage on the operator's screen, the program stays the
// classic single window.
int ConsoleStartScreen(const QList<ScreenInfo>& screens, const QString& lastConsole, int stageIndex);

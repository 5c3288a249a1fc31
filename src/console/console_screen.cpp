#include "console_screen.h"

int ConsoleStartScreen(const QList<ScreenInfo>& screens, const QString& lastConsole, int stageIndex) {
    if (screens.size() < 2)
        return -1;
    const int chosen = ChosenScreenIndex(screens, lastConsole);
    if (chosen != stageIndex)
        return chosen;
    // The stage took the console's screen: the primary is the operator's, unless the stage is there too.
    const int primary = ChosenScreenIndex(screens, QString());
    return primary != stageIndex ? primary : -1;
}

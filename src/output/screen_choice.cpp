#include "screen_choice.h"

#include <QCoreApplication>

int ChosenScreenIndex(const QList<ScreenInfo>& screens, const QString& wanted) {
    if (screens.isEmpty())
        return -1;
    if (!wanted.isEmpty()) {
        for (int i = 0; i < screens.size(); ++i)
            if (screens[i].name == wanted)
                return i;
    }
    for (int i = 0; i < screens.size(); ++i)
        if (screens[i].primary)
            return i;
    return 0;
}

QString ScreenListText(const ScreenInfo& screen) {
    QString text =
        QStringLiteral("%1  %2×%3").arg(screen.name).arg(screen.geometry.width()).arg(screen.geometry.height());
    if (screen.primary)
        text += QCoreApplication::translate("ScreenChoice", "（主屏）");
    return text;
}

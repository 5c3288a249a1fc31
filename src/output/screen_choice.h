#pragma once

#include <QList>
#include <QRect>
#include <QString>

// A connected screen as the window system reports it, in global logical pixels.
struct ScreenInfo {
    QString name; // e.g. "HDMI-1"
    QRect geometry;
    bool primary = false;
};

// The screen the timer goes to: the one named `wanted`, or, when it is not
// connected (or none is wanted), the primary screen. -1 only for an empty list.
int ChosenScreenIndex(const QList<ScreenInfo>& screens, const QString& wanted);

// How a screen is listed in the menu and the settings dialog: "HDMI-1  1920×1080",
// with "（主屏）" after the primary one.
QString ScreenListText(const ScreenInfo& screen);

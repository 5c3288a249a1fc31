#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

// What the program shows for a key the settings file lacks. The window and
// the settings dialog read the same values, so that OK in a dialog left
// unchanged writes what is on screen.
namespace defaults {

inline QString title1Caption() {
    return QStringLiteral("Velkaro工作室");
}
inline QString title2Caption() {
    return QStringLiteral("顶端标题第二行");
}
// The note of a stage's overtime ("TIME"/"Note_O" + stage).
inline QString overtimeNote() {
    return QStringLiteral("超\u3000时：");
}

// The global hotkeys ("Hotkey"/"start", "pause", "stop").
inline QString startHotkey() {
    return QStringLiteral("F5");
}
inline QString pauseHotkey() {
    return QStringLiteral("F8");
}
inline QString stopHotkey() {
    return QStringLiteral("F11");
}

// The size of the custom-size window ("SYSTEM"/"Width", "Height"): half the
// primary screen, rounded toward zero.
inline QSize customWindowSize(QSize screen) {
    return {screen.width() / 2, screen.height() / 2};
}

inline constexpr qint32 kSkyBlue = 15780518;
inline constexpr qint32 kActiveCaption = -16777214;
inline constexpr qint32 kYellow = 65535;
inline constexpr qint32 kRed = 255;

// The background gradient of phase slot phase ("0" start … "6" final seconds,
// "7" overtime), shown and flashed: the final seconds yellow, overtime red, the rest sky blue;
// the start fades into the active caption colour.
inline qint32 phaseBackStart(const QString& phase) {
    if (phase == QLatin1String("6"))
        return kYellow;
    if (phase == QLatin1String("7"))
        return kRed;
    return kSkyBlue;
}
inline qint32 phaseBackStop(const QString& phase) {
    return phase == QLatin1String("0") ? kActiveCaption : phaseBackStart(phase);
}

} // namespace defaults

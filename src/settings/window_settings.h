#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <optional>

class IniFile;

// Where the labels of one window mode were put by hand. An unset place is
// laid out by the window's rules (centred, below the title, ...).
struct LabelLayout {
    std::optional<int> readOutLeft, readOutTop;
    std::optional<int> title1Left, title1Top;
    std::optional<int> title2Left, title2Top;
    std::optional<int> noteLeft, noteTop;
    std::optional<int> stageLeft, stageTop;
    std::optional<int> pictureLeft, pictureTop; // the animated picture

    bool operator==(const LabelLayout&) const = default;
};

// The window: what it shows, how it stays on screen, where it and its labels were put.
struct WindowSettings {
    bool stayOnTop = false; // outside full screen
    int opacity = 255;      // outside full screen, 0..255
    std::optional<int> customWidth, customHeight; // unset: half the screen
    int customLeft = 5, customTop = 5;
    std::optional<int> timeOnlyLeft, timeOnlyTop; // unset: centred on the screen
    bool hints = false;
    bool muted = false;
    bool showButtons = true;
    bool showStageName = false;
    bool centerReadOut = true;
    int gradientStyle = 5; // the background gradient's direction, as stored
    int pictureStyle = 3;  // how a background picture fills the window, as stored
    QString animationFile;  // the animated picture
    QString flashFile;      // kept for the settings dialog; nothing plays it
    std::array<LabelLayout, 3> layouts{}; // per window mode

    bool operator==(const WindowSettings&) const = default;
};

WindowSettings LoadWindowSettings(const IniFile& ini);

// The integer stored under the key, or nothing when it is missing or not a number.
std::optional<int> ReadStoredInteger(const IniFile& ini, const QString& section, const QString& key);

#pragma once

#include "hotkey_settings.h"
#include "output_settings.h"
#include "phase_look.h"
#include "run_settings.h"
#include "title_settings.h"
#include "window_settings.h"

#include <array>
#include <optional>

// Everything the settings dialog stores at OK besides the shown stage, the
// label styles and the remote control.
struct GeneralSettings {
    RunSettings run;
    bool storeWindowMode = true; // false: the file's mode (one the dialog cannot show) stays
    WindowSettings window;
    TitleSettings titles;
    std::array<PhaseLook, kPhaseSlots> looks{};
    HotkeySettings hotkeys;
    OutputSettings output;
    // The read-out's font as the classic keys hold it.
    QString readOutFontName;
    int readOutFontSize = 0;
    QString readOutFontStyle;
};

// The phases whose background the dialog lets flash.
inline constexpr std::array<int, 5> kFlashingPhaseSlots = {1, 2, 3, 4, 7};

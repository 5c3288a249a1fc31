#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class IniFile;

// The look and sound of one phase of a run: the read-out's colour, the
// background (a gradient, or a picture), whether the background flashes into
// it, and the sound played when it begins. Colours are stored colour values.
struct PhaseLook {
    qint32 timeColor = 0;
    qint32 backStart = 0; // gradient start
    qint32 backStop = 0;  // gradient end
    bool showsPicture = false;
    QString picture; // picture file; a bare name is looked up beside the settings
    bool flash = false;
    QString sound; // sound file; empty: silent

    bool operator==(const PhaseLook&) const = default;
};

// Phase slots are the phase codes: 0 start, 1-4 alarms, 6 final seconds, 7
// overtime; slot 5 holds defaults and is never stored.
inline constexpr int kPhaseSlots = 8;
inline constexpr std::array<int, 7> kStoredPhaseSlots = {0, 1, 2, 3, 4, 6, 7};

// The look of a slot in a file without its keys: the final seconds yellow,
// overtime red, the rest sky blue; the start fades into the active caption colour.
PhaseLook DefaultPhaseLook(int slot);
PhaseLook LoadPhaseLook(const IniFile& ini, int slot);

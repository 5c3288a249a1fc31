#pragma once

#include <QString>

class Tfrm_Config;

// The transfer between the settings dialog and js.ini. Each operation reads or
// writes the dialog's settings file, in a fixed order; a write refused by the
// file system throws IniWriteError and leaves the remaining writes undone.

// Every control except the stage editor's times, enable boxes, notes and name;
// selects the current stage in the stage selector. Checking a box or radio
// button runs its handler; setting a list's index does not.
void LoadSettingsIntoDialog(Tfrm_Config& dialog);
// Every setting except the stage keys, plus the fonts and effects of the timer window's five labels.
void SaveSettingsFromDialog(Tfrm_Config& dialog);
// The stage editor from the keys of stage group ("1".."8").
void LoadStageIntoDialog(Tfrm_Config& dialog, const QString& group);
// Every key of stage group from the stage editor, as shown.
void SaveStageFromDialog(Tfrm_Config& dialog, const QString& group);

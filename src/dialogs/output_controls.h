#pragma once

#include "output_settings.h"

class QGridLayout;
class Tfrm_Config;

// The stage output on the page 显示: the screen the timer is shown on, the
// read-out filling the window (and how much of its width), the overtime mark.

// Adds the group "输出" to the page's grid at the given row, across both columns.
void BuildOutputControls(Tfrm_Config& dialog, QGridLayout* grid, int row);
// Fills the controls from the settings file.
void LoadOutputIntoDialog(Tfrm_Config& dialog);
// What the controls show, to be stored with the rest at OK.
OutputSettings OutputFromDialog(const Tfrm_Config& dialog);

#pragma once

class Tfrm_Config;

// Gives the controls of the settings dialog the names a screen reader says:
// a control without a caption of its own takes its row and column headings
// (the phase rows of the stage pages), its form label, or the caption beside
// it, so that no two controls of a page sound alike.
void NameDialogControls(Tfrm_Config& d);

// The settings command: the settings dialog, then the settings applied again.
#include "tfrmmain.h"

void Tfrmmain::Action_setExecute() {
    ApplySettings();
    CenterTimeLabel();
}

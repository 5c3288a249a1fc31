#pragma once

// The timer window still opens the settings dialog under its former name.
#include "settings_dialog.h"

using Tfrm_Config = SettingsDialog;

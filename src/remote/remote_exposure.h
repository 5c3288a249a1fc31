#pragma once

#include "remote_settings.h"

#include <QString>

// What the operator must be told when remote control listens beyond this
// computer (Bind not a loopback address): who can reach it, and that OSC,
// which has no token, lets anyone there control the run. Empty while remote
// control is off or listens on loopback only. Shown on the remote settings
// page and once at start.
QString exposureWarning(const RemoteSettings& settings);

// Whether the address text names this computer only (127.0.0.0/8, ::1).
bool isLoopbackBind(const QString& bind);

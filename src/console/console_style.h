#pragma once

#include <QString>

// The console's look: dark panels, large buttons coloured by their role
// ("go", "hold", "halt"), and the state banner in the colour of the run's state.
QString consoleStyleSheet();
// The banner's colours for a state: "running", "paused", "stopped" or "idle".
QString bannerStyle(const QString& state);

#pragma once

#include <QString>

class QWidget;

// The name under which desktops know the program: the .desktop file, the
// AppStream id and the icon all carry it.
inline const QString kDesktopId = QStringLiteral("org.horavox.Horavox");

// Sets what a desktop needs before the first window: the desktop file name
// (the window's WM_CLASS is "horavox", "Horavox", as the desktop file's
// StartupWMClass says), the window icon and Qt's Chinese texts.
void SetUpDesktopIntegration();

// Loads Qt's own Chinese translation (standard buttons, the colour, font and
// file dialogs). False when it is not installed; the texts then stay English.
bool LoadQtChineseTranslation();

// Brings a window to the front: out of the task bar if minimised, raised, active.
void BringToFront(QWidget& window);

#pragma once

#include <QString>

class QWidget;

// The help command. The help file "Horavox帮助.chm" in the program's folder
// is opened when it is there, as it always was; otherwise the user manual
// installed with the program is opened with the desktop's opener (xdg-open).
// When there is no opener, or it fails, a message box says where the manual
// is; when there is no manual either, a message box says so.
void OpenHelp(QWidget* parent, const QString& appDir);

// The manual's first page for a program in appDir, or empty when there is none.
QString FindManual(const QString& appDir);

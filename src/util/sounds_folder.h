#pragma once

#include <QString>

// The folder of the sounds that come with the program, with the trailing "/":
// share/horavox/sounds beside the program's folder, as installed and as built.
QString SoundsFolder(const QString& appDir);

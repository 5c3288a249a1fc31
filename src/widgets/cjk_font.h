#pragma once
#include <QString>

// Maps the font name "宋体", the default of every label, to an installed CJK
// font, so that digits and Chinese text of that name render with one face.
// Returns the family used, or an empty text when no CJK font is installed.
QString MapSongtiToInstalledCjkFont();

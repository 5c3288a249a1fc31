#pragma once

#include <QString>

// Font style flags as stored in the settings file.
enum FontStyleFlag : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Directory of the running executable, with the trailing "/".
QString GetAppDir();

// The name itself when it holds a "/", otherwise dir and name joined by exactly one "/".
QString ResolvePath(const QString& name, const QString& dir);

// The last n characters of text (all when n exceeds the length, none when n <= 0).
QString RightStr(const QString& text, int n);

// text trimmed; when n != 0 and the trimmed text is shorter than n, fill
// repeated (n - length) times is added on the left, or on the right when right is true.
QString PadText(const QString& text, const QString& fill, int n, bool right);

// "[fsBold,fsUnderline]" and back; see FontStyleFlag.
QString FontStyleToText(int style);
int TextToFontStyle(const QString& text);

#pragma once

#include <QList>
#include <QRect>

// Keeping the custom-size and time-only windows within reach, whatever the
// settings file says and whichever screens are connected. Global logical pixels.

// The largest window size the program obeys; larger stored sizes are cut to it.
inline constexpr int kMaxWindowSize = 32767;

// A stored window size made sane: a side of zero or less takes the fallback's
// side, a side beyond kMaxWindowSize is cut to it.
QSize SaneWindowSize(QSize stored, QSize fallback);

// Whether at least half of the window lies on the screens (they do not overlap).
bool MostlyOnScreens(const QRect& window, const QList<QRect>& screens);

// The window moved by the least amount that puts it wholly on the screen; a
// window larger than the screen is pinned to its top-left corner.
QRect KeptOnScreen(const QRect& window, const QRect& screen);

// Where a window that wants `wanted` goes: there, when it lies mostly on the
// screens; otherwise shrunk to fit `target` (the chosen or primary screen) and
// moved onto it by the least amount.
QRect ReachableGeometry(const QRect& wanted, const QList<QRect>& screens, const QRect& target);

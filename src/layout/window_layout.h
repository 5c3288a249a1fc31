#pragma once

#include <array>

// Places of the six buttons of the button bar in a window of the given size.
struct ButtonBarLayout {
    int width = 0;
    int margin = 0;
    int gap = 0;
    std::array<int, 6> lefts{};
    int top = 0;
    bool fits = true; // false when the gap between the buttons is below 5 pixels
};

ButtonBarLayout LayoutButtonsFor(int windowWidth, int windowHeight);

// Left edge that centres an element of the given width; negative when it is wider.
inline int CenteredLeft(int windowWidth, int elementWidth) {
    return (windowWidth - elementWidth) / 2;
}

// Keeps a window of the given size on a screen of the given size (the drag of the time-only window).
struct ClampedPos {
    int left;
    int top;
};
ClampedPos KeepOnScreen(int left, int top, int width, int height, int screenWidth, int screenHeight);

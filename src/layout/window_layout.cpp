#include "window_layout.h"

ButtonBarLayout LayoutButtonsFor(int windowWidth, int windowHeight) {
    ButtonBarLayout l;
    if (windowWidth < 600) {
        l.width = 58;
        l.margin = windowWidth / 13;
    } else {
        l.width = 70;
        l.margin = windowWidth / 10;
    }
    l.gap = (windowWidth - 2 * l.margin - 6 * l.width) / 5;
    for (int k = 0; k < 6; ++k)
        l.lefts[k] = l.margin + k * (l.width + l.gap);
    l.top = windowHeight * 87 / 100;
    l.fits = !(l.lefts[0] + l.width + 5 > l.lefts[1]);
    return l;
}

ClampedPos KeepOnScreen(int left, int top, int width, int height, int screenWidth, int screenHeight) {
    if (left < 0)
        left = 0;
    if (left > screenWidth - width)
        left = screenWidth - width;
    if (top < 0)
        top = 0;
    if (top > screenHeight - height)
        top = screenHeight - height;
    return {left, top};
}

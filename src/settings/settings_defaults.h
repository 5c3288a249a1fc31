#pragma once

#include <QSize>

// Defaults that depend on the machine rather than on the file.
namespace defaults {

// The size of the custom-size window when the file holds none: half the
// screen, rounded toward zero.
inline QSize customWindowSize(QSize screen) {
    return {screen.width() / 2, screen.height() / 2};
}

} // namespace defaults

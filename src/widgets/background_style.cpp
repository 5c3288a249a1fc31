/*
 * Turns the settings' integer positions in the colour-style and image-style lists into enum
 * values, with nothing for a position outside either list, and spells each enum value as a string.
 */
#include "background_style.h"

#include <array>

namespace {

// In the order of the settings dialog's list, which is alphabetical by the English name.
constexpr std::array<GradientDirection, 10> kColorStyles = {
    GradientDirection::BigSquareBox,  GradientDirection::DiagonalDown,     GradientDirection::DiagonalUp,
    GradientDirection::HorizontalBox, GradientDirection::HorizontalCenter, GradientDirection::HorizontalEnd,
    GradientDirection::SquareBox,     GradientDirection::VerticalBox,      GradientDirection::VerticalCenter,
    GradientDirection::VerticalEnd,
};

// Indexed the same way by the image style's position; its five entries set the valid range 0..4.
constexpr std::array<PictureStyle, 5> kImageStyles = {
    PictureStyle::Center, PictureStyle::Clip, PictureStyle::Fill, PictureStyle::Stretch, PictureStyle::Tiled,
};

} // namespace

std::optional<GradientDirection> gradientDirectionFromColorStyle(int colorStyle) {
    // The int cast keeps the comparison signed, so a negative position such as -1 is rejected
    // instead of wrapping.
    if (colorStyle < 0 || colorStyle >= int(kColorStyles.size()))
        return std::nullopt;
    // Position 3, for example, gives HorizontalBox; 10 or more gives nullopt.
    return kColorStyles[colorStyle];
}

// Position 4 gives Tiled; 5 or more, or any negative value, gives nullopt.
std::optional<PictureStyle> pictureStyleFromImageStyle(int imageStyle) {
    if (imageStyle < 0 || imageStyle >= int(kImageStyles.size()))
        return std::nullopt;
    return kImageStyles[imageStyle];
}

// Each name is the enumerator's own spelling; the switch has no default, so an enumerator left
// unhandled can draw a compiler warning.
QString gradientDirectionName(GradientDirection direction) {
    switch (direction) {
    case GradientDirection::BigSquareBox:
        return QStringLiteral("BigSquareBox");
    case GradientDirection::DiagonalDown:
        return QStringLiteral("DiagonalDown");
    case GradientDirection::DiagonalUp:
        return QStringLiteral("DiagonalUp");
    case GradientDirection::HorizontalBox:
        return QStringLiteral("HorizontalBox");
    case GradientDirection::HorizontalCenter:
        return QStringLiteral("HorizontalCenter");
    case GradientDirection::HorizontalEnd:
        return QStringLiteral("HorizontalEnd");
    case GradientDirection::SquareBox:
        return QStringLiteral("SquareBox");
    case GradientDirection::VerticalBox:
        return QStringLiteral("VerticalBox");
    case GradientDirection::VerticalCenter:
        return QStringLiteral("VerticalCenter");
    case GradientDirection::VerticalEnd:
        return QStringLiteral("VerticalEnd");
    }
    // Reached only for a value outside the enumerators, such as a cast integer, and yields an
    // empty string.
    return {};
}

QString pictureStyleName(PictureStyle style) {
    switch (style) {
    case PictureStyle::Center:
        return QStringLiteral("Center");
    case PictureStyle::Clip:
        return QStringLiteral("Clip");
    case PictureStyle::Fill:
        return QStringLiteral("Fill");
    case PictureStyle::Stretch:
        return QStringLiteral("Stretch");
    case PictureStyle::Tiled:
        return QStringLiteral("Tiled");
    }
    // As above: a value outside the enumerators yields an empty string.
    return {};
}

#pragma once

#include <QString>

#include <optional>

// Directions of the background gradient. "Start" and "stop" are the two
// gradient colours; each direction says where each of them lies:
// - HorizontalEnd: horizontal bands, start colour at the top, stop colour at the bottom.
// - VerticalEnd: vertical bands, start colour at the left, stop colour at the right.
// - HorizontalCenter: horizontal bands, start colour on the horizontal centre line,
//   stop colour at the top and the bottom edge.
// - VerticalCenter: vertical bands, start colour on the vertical centre line,
//   stop colour at the left and the right edge.
// - DiagonalDown: start colour in the top-left corner, stop colour in the bottom-right one.
// - DiagonalUp: start colour in the bottom-left corner, stop colour in the top-right one.
// - HorizontalBox: rectangular rings of the area's own proportions, start colour in
//   the centre, stop colour all along the border.
// - VerticalBox: rectangular rings of the area's proportions turned through a right
//   angle (a tall box in a wide area, a wide box in a tall one), fitted to the shorter
//   side; start colour in the centre, stop colour outside the largest ring.
// - SquareBox: square rings, the largest touching the two nearer edges; start colour in
//   the centre, stop colour outside the largest ring.
// - BigSquareBox: square rings, the largest touching the two farther edges so that the
//   rings cover the whole area; start colour in the centre.
enum class GradientDirection {
    BigSquareBox,
    DiagonalDown,
    DiagonalUp,
    HorizontalBox,
    HorizontalCenter,
    HorizontalEnd,
    SquareBox,
    VerticalBox,
    VerticalCenter,
    VerticalEnd,
};

// How the background picture is placed:
// - Center: natural size, centred; the gradient shows around it.
// - Clip: natural size at the top-left corner, cut off at the edges.
// - Fill: scaled, keeping its proportions, until it covers the whole area; the overflow is cut off.
// - Stretch: scaled to the area, proportions ignored.
// - Tiled: natural size, repeated from the top-left corner.
enum class PictureStyle { Center, Clip, Fill, Stretch, Tiled };

// "BK"/"ColorStyle" is the position in the settings dialog's alphabetical list of
// directions (0 BigSquareBox ... 9 VerticalEnd). Values outside 0..9 give nothing,
// and the caller keeps its current direction.
std::optional<GradientDirection> gradientDirectionFromColorStyle(int colorStyle);

// "BK"/"ImageStyle" 0..4 is Center, Clip, Fill, Stretch, Tiled; other values give nothing.
std::optional<PictureStyle> pictureStyleFromImageStyle(int imageStyle);

// English names ("HorizontalEnd", "Tiled"), for messages and test output.
QString gradientDirectionName(GradientDirection direction);
QString pictureStyleName(PictureStyle style);

#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

// Pixel work of the label's picture: masks are Format_Alpha8 images, colour
// pictures Format_ARGB32_Premultiplied.

// Moves every pixel of the mask by a random distance up to `range`, as if
// sprayed; the same seed sprays alike.
void sprayMask(QImage& mask, int range, quint32 seed);

// Brightens or darkens each drawn pixel by a random amount up to `amount`.
void addNoise(QImage& picture, int amount, quint32 seed);

// Keeps of each pixel of the picture the share its mask pixel covers.
void applyMask(QImage& picture, const QImage& mask);

// The label's picture of `size`: the shadow mask painted in `shadowColor`
// (opaque) at `shadowPos`, and over it the text at `textPos` with its
// opacity scaled by `opacity` (0..255). The text is its opaque colours cut out
// by its mask; the colours are one pixel, one row, one column or all of the
// layer. Without a mask the colours are the text itself (premultiplied, any
// alpha). Any of them may be null.
QImage composedPicture(const QSize& size, const QImage& shadow, QPoint shadowPos, QRgb shadowColor,
                       const QImage& colours, const QImage& mask, QPoint textPos, int opacity);

// What the picture is composed onto: a transparent area (the picture alone),
// or the pixels already there (the picture put over them).
enum class ComposeOnto { Transparent, Existing };

// The same picture composed into `area` of `out`, all other pixels left as
// they are; the positions are relative to the top-left of `area`.
void composeInto(QImage& out, const QRect& area, const QImage& shadow, QPoint shadowPos, QRgb shadowColor,
                 const QImage& colours, const QImage& mask, QPoint textPos, int opacity,
                 ComposeOnto onto = ComposeOnto::Transparent);

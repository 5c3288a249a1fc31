#pragma once

#include <QImage>

// Blurs of the label's effects. A mask is a Format_Alpha8 image: the coverage
// of the text, whose blur costs a quarter of a colour picture's. Pixels beyond
// the edges count as transparent; three box passes come close to a Gaussian
// blur, and each costs the same whatever the radius.

// Strong blurs are done on a copy reduced by this factor: the result is soft
// anyway, and the cost falls with the square of the factor.
int blurScale(int radius);

// How far a blur of `radius` spreads beyond what it blurs, with the rounding
// of a blur on a reduced copy: five sixths of its three passes' reach, beyond
// which the passes leave less than one level in 255 of an opaque shape.
int blurReach(int radius);

// Three box passes of `radius` over the mask, in place, at full size.
void boxBlurMask(QImage& mask, int radius);

// The mask with `margin` transparent pixels around it and scaled by `percent`,
// blurred by `radius`: on a copy reduced by blurScale(radius) when the blur is
// strong, stretched back smoothly.
QImage blurredMask(const QImage& mask, int radius, int margin = 0, int percent = 100);

// The mask with `margin` transparent pixels around it, reduced by `factor`
// (each pixel the mean of a factor × factor block) and scaled by `percent`.
QImage reducedMask(const QImage& mask, int factor, int margin, int percent);

// The reduced mask stretched back by `factor` with bilinear filtering, to `size`.
QImage enlargedMask(const QImage& reduced, int factor, const QSize& size);

// A premultiplied colour picture blurred on all four channels (a textured
// text, whose colours blur together with its edges); reduced and stretched
// back like blurredMask().
QImage blurredPicture(QImage picture, int radius);

#pragma once

#include "output_settings.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// The arithmetic of a read-out that fills the window: the largest font size
// whose text fits a share of the window width and a free band between the
// other elements. The text is measured by the caller (the label's own size at
// a point size), so that the arithmetic knows no fonts or widgets.

// The box of the read-out's text at a point size; it must grow with the size.
using ReadoutMeasure = std::function<QSize(int pointSize)>;

// The largest point size in 1..limit whose box fits `room` (1 when none does).
int LargestFittingSize(QSize room, const ReadoutMeasure& measure, int limit = 4000);

// The read-out at a point size: its box, and the width of the text itself in it; the rest is the
// room its effects (a shadow) take around the text.
struct ReadoutBox {
    QSize size;
    int textWidth = 0;
};
using ReadoutBoxMeasure = std::function<ReadoutBox(int pointSize)>;

// A vertical stretch of the window, top included, bottom excluded.
struct Band {
    int top = 0;
    int bottom = 0;
    int height() const { return bottom - top; }
    bool operator==(const Band&) const = default;
};

// The stretches of [top, bottom) that no obstacle covers once each obstacle is
// widened by `gap` above and below, top to bottom. Only obstacles that reach
// into the columns [spanLeft, spanRight) count.
QList<Band> FreeBands(int top, int bottom, const QList<QRect>& obstacles, int spanLeft, int spanRight, int gap);

struct ReadoutFitInput {
    QSize window;
    int fitPercent = 90;    // share of the window width the widest text may fill (its effects' room not counted)
    QList<QRect> obstacles; // the other visible elements where they stand
    int bottomLimit = 0;    // nothing goes below this (the button bar's top, or the window's height)
    int gap = 0;            // room kept between the read-out and each obstacle and edge
    // The top of a line the read-out stands on (a note stored under it): the
    // read-out in the band that ends there sits right above it, not centred.
    std::optional<int> standsOn;
};

struct ReadoutFit {
    int pointSize = 1;
    QRect rect; // where the read-out goes: centred in the window and in its band
};

// The largest read-out whose text fills at most fitPercent of the width and
// whose box (the text with its effects' room) stays within the window's edges
// and fits the free band that lets it be largest (the upper one of equals),
// centred there (or on the line it stands on). Only the obstacles that reach
// into the box's columns count.
ReadoutFit FitReadout(const ReadoutFitInput& in, const ReadoutBoxMeasure& measure);
// The same for a read-out without effects beyond its text (its box is its text).
ReadoutFit FitReadout(const ReadoutFitInput& in, const ReadoutMeasure& measure);

// The widest text the read-out can show in a layout, with "0" for every digit
// (the caller puts the font's widest digit in): the time of day when countMode is
// 2, otherwise layout readOutLayout (0 h:m:s, 1 m:s, 2 h:m, 3 seconds, 4 minutes)
// for a stage of standardSeconds, with overSign in front. An unknown layout
// gives the empty text (the read-out keeps whatever it shows).
QString WidestReadoutTemplate(int countMode, int readOutLayout, qint64 standardSeconds, const QString& overSign);

// The template with the widest of the font's digits put in; the digit width is
// given by the caller for '0'..'9'.
QString WithWidestDigit(const QString& templ, const std::function<qreal(QChar)>& digitWidth);


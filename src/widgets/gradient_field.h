#pragma once

#include "background_style.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <vector>

// The background's two-colour gradient for one size, kept as a colour table
// and one position per column and per row (a few kilobytes), so that any area
// of it can be drawn when it is repainted without a screen-sized picture.
class GradientField {
public:
    GradientField() = default;
    GradientField(QSize size, const QColor& start, const QColor& stop, GradientDirection direction);

    QSize size() const { return m_size; }
    bool isNull() const { return m_size.isEmpty(); }

    // Writes the pixels of `area` (in the field's coordinates) into `image`
    // (RGB32 or ARGB32, at least as large as the area) from its top-left.
    void fill(QImage& image, const QRect& area) const;

private:
    enum class Combine { Column, Row, Average, Max };
    static constexpr int kSteps = 256;
    QRgb colourAt(float t) const;

    QSize m_size;
    std::array<QRgb, kSteps> m_table{};
    std::vector<float> m_column, m_row;
    Combine m_combine = Combine::Row;
};

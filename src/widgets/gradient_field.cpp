#include "gradient_field.h"
#include "vector_clones.h"

#include <algorithm>
#include <cmath>

namespace {

// Position 0..1 along n pixels: 0 at the first, 1 at the last.
float along(int i, int n) {
    return n > 1 ? float(i) / float(n - 1) : 0.0f;
}

// Distance 0..1 from the middle of n pixels, measured in units of half; 1 and more are clamped.
float fromMiddle(int i, int n, double half) {
    if (half <= 0.0)
        return 0.0f;
    const double d = std::abs(i - (n - 1) / 2.0) / half;
    return float(std::min(d, 1.0));
}

// A row of one colour: a plain loop, which the compiler turns into wide stores.
HV_VECTOR_CLONES
void fillRow(QRgb* line, int count, QRgb colour) {
    for (int i = 0; i < count; ++i)
        line[i] = colour;
}

} // namespace

GradientField::GradientField(QSize size, const QColor& start, const QColor& stop, GradientDirection direction)
    : m_size(std::max(size.width(), 1), std::max(size.height(), 1)) {
    const int w = m_size.width();
    const int h = m_size.height();
    for (int i = 0; i < kSteps; ++i) {
        const double t = double(i) / (kSteps - 1);
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        m_table[i] =
            qRgb(mix(start.red(), stop.red()), mix(start.green(), stop.green()), mix(start.blue(), stop.blue()));
    }

    // Every direction is a function of a per-column and a per-row position.
    m_column.assign(w, 0.0f);
    m_row.assign(h, 0.0f);
    const double halfW = (w - 1) / 2.0;
    const double halfH = (h - 1) / 2.0;
    auto fillCentre = [&](double hx, double hy) {
        for (int x = 0; x < w; ++x)
            m_column[x] = fromMiddle(x, w, hx);
        for (int y = 0; y < h; ++y)
            m_row[y] = fromMiddle(y, h, hy);
    };
    switch (direction) {
    case GradientDirection::HorizontalEnd:
        for (int y = 0; y < h; ++y)
            m_row[y] = along(y, h);
        m_combine = Combine::Row;
        break;
    case GradientDirection::VerticalEnd:
        for (int x = 0; x < w; ++x)
            m_column[x] = along(x, w);
        m_combine = Combine::Column;
        break;
    case GradientDirection::HorizontalCenter:
        fillCentre(halfW, halfH);
        m_combine = Combine::Row;
        break;
    case GradientDirection::VerticalCenter:
        fillCentre(halfW, halfH);
        m_combine = Combine::Column;
        break;
    case GradientDirection::DiagonalDown:
    case GradientDirection::DiagonalUp:
        for (int x = 0; x < w; ++x)
            m_column[x] = along(x, w);
        for (int y = 0; y < h; ++y)
            m_row[y] = direction == GradientDirection::DiagonalDown ? along(y, h) : 1.0f - along(y, h);
        m_combine = Combine::Average;
        break;
    case GradientDirection::HorizontalBox:
        fillCentre(halfW, halfH);
        m_combine = Combine::Max;
        break;
    case GradientDirection::VerticalBox:
        // The area's proportions turned through a right angle, fitted to the shorter side.
        if (w >= h)
            fillCentre(halfH * h / w, halfH);
        else
            fillCentre(halfW, halfW * w / h);
        m_combine = Combine::Max;
        break;
    case GradientDirection::SquareBox: {
        const double half = std::min(halfW, halfH);
        fillCentre(half, half);
        m_combine = Combine::Max;
        break;
    }
    case GradientDirection::BigSquareBox: {
        const double half = std::max(halfW, halfH);
        fillCentre(half, half);
        m_combine = Combine::Max;
        break;
    }
    }
}

QRgb GradientField::colourAt(float t) const {
    return m_table[int(t * (kSteps - 1) + 0.5f)];
}

void GradientField::fill(QImage& image, const QRect& area) const {
    const QRect r = area & QRect(QPoint(0, 0), m_size);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y - area.top())) + (r.left() - area.left());
        // The common directions are one colour a row or the same row again.
        if (m_combine == Combine::Row) {
            fillRow(line, r.width(), colourAt(m_row[y]));
            continue;
        }
        if (m_combine == Combine::Column) {
            for (int x = r.left(); x <= r.right(); ++x)
                *line++ = colourAt(m_column[x]);
            continue;
        }
        for (int x = r.left(); x <= r.right(); ++x) {
            float t = 0.0f;
            switch (m_combine) {
            case Combine::Column:
                t = m_column[x];
                break;
            case Combine::Row:
                t = m_row[y];
                break;
            case Combine::Average:
                t = (m_column[x] + m_row[y]) / 2.0f;
                break;
            case Combine::Max:
                t = std::max(m_column[x], m_row[y]);
                break;
            }
            *line++ = colourAt(t);
        }
    }
}

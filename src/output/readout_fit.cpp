#include "readout_fit.h"

#include <algorithm>

namespace {

// The largest size in 1..limit for which `fits` holds, when it holds for every size below one that does
// (1 when it holds for none).
int largestWhere(const std::function<bool(int)>& fits, int limit) {
    if (!fits(1))
        return 1;
    // Grow by doubling, then halve the step.
    int good = 1;
    int bad = limit + 1;
    for (int size = 2; size <= limit; size *= 2) {
        if (!fits(size)) {
            bad = size;
            break;
        }
        good = size;
    }
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

constexpr int kLargestPointSize = 4000;

} // namespace

int LargestFittingSize(QSize room, const ReadoutMeasure& measure, int limit) {
    // The box grows with the size.
    return largestWhere(
        [&](int size) {
            const QSize box = measure(size);
            return box.width() <= room.width() && box.height() <= room.height();
        },
        limit);
}

QList<Band> FreeBands(int top, int bottom, const QList<QRect>& obstacles, int spanLeft, int spanRight, int gap) {
    QList<Band> covered;
    for (const QRect& r : obstacles) {
        if (r.isEmpty() || r.right() < spanLeft || r.left() >= spanRight)
            continue;
        covered.append({r.top() - gap, r.top() + r.height() + gap});
    }
    std::sort(covered.begin(), covered.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    QList<Band> free;
    int y = top;
    for (const Band& c : covered) {
        if (c.top > y)
            free.append({y, std::min(c.top, bottom)});
        y = std::max(y, c.bottom);
        if (y >= bottom)
            break;
    }
    if (y < bottom)
        free.append({y, bottom});
    free.removeIf([](const Band& b) { return b.height() <= 0; });
    return free;
}

ReadoutFit FitReadout(const ReadoutFitInput& in, const ReadoutBoxMeasure& measure) {
    const int W = in.window.width();
    const int H = in.window.height();
    const int maxText = std::max(1, W * SaneFitPercent(in.fitPercent) / 100);
    const int bottom = std::clamp(in.bottomLimit, 0, H) - in.gap;
    // The free bands beside the columns a box centred in the window covers; a larger box meets more obstacles.
    const auto bandsFor = [&](QSize box) {
        const int left = (W - box.width()) / 2;
        return FreeBands(in.gap, bottom, in.obstacles, left, left + box.width(), in.gap);
    };
    const bool noRoom = bandsFor(measure(1).size).isEmpty(); // then the whole window is fitted
    const auto bandHolding = [&](const ReadoutBox& box) -> std::optional<Band> {
        if (box.textWidth > maxText || box.size.width() > W)
            return std::nullopt;
        const QList<Band> bands = noRoom ? QList<Band>{{0, H}} : bandsFor(box.size);
        for (const Band& band : bands)
            if (band.height() >= box.size.height())
                return band; // the upper one of those that hold it
        return std::nullopt;
    };

    ReadoutFit best;
    best.pointSize = largestWhere([&](int size) { return bandHolding(measure(size)).has_value(); }, kLargestPointSize);
    const ReadoutBox box = measure(best.pointSize);
    Band band{0, H};
    if (const std::optional<Band> holding = bandHolding(box))
        band = *holding;
    else if (const QList<Band> bands = bandsFor(box.size); !noRoom && !bands.isEmpty())
        band = bands.first();
    const int boxHeight = box.size.height();
    const bool standing = in.standsOn && band.bottom == *in.standsOn - in.gap;
    const int top = standing ? band.bottom - boxHeight : band.top + (band.height() - boxHeight) / 2;
    best.rect = QRect((W - box.size.width()) / 2, top, box.size.width(), boxHeight);
    return best;
}

ReadoutFit FitReadout(const ReadoutFitInput& in, const ReadoutMeasure& measure) {
    return FitReadout(in, [&](int size) {
        const QSize box = measure(size);
        return ReadoutBox{box, box.width()};
    });
}

namespace {

QString zeros(qint64 n) {
    return QString(QString::number(std::max<qint64>(n, 0)).size(), QLatin1Char('0'));
}

} // namespace

QString WidestReadoutTemplate(int countMode, int readOutLayout, qint64 standardSeconds, const QString& overSign) {
    if (countMode == 2)
        return QStringLiteral("00:00:00");
    const qint64 hours = standardSeconds / 3600;
    const QString hourField = hours >= 100 ? zeros(hours) : QStringLiteral("00");
    QString text;
    switch (readOutLayout) {
    case 0:
        text = hourField + QStringLiteral(":00:00");
        break;
    case 1:
        text = QStringLiteral("00:00");
        break;
    case 2:
        text = hourField + QStringLiteral(":00");
        break;
    case 3:
        // Runs go on past the standard time; at least two digits, as a minute's run shows.
        text = zeros(std::max<qint64>(standardSeconds, 10));
        break;
    case 4:
        text = zeros(std::max<qint64>(standardSeconds / 60, 10));
        break;
    default:
        return QString();
    }
    return overSign + text;
}

QString WithWidestDigit(const QString& templ, const std::function<qreal(QChar)>& digitWidth) {
    QChar widest = QLatin1Char('0');
    qreal widestWidth = -1;
    for (char c = '0'; c <= '9'; ++c) {
        const qreal w = digitWidth(QLatin1Char(c));
        if (w > widestWidth) {
            widestWidth = w;
            widest = QLatin1Char(c);
        }
    }
    QString text = templ;
    text.replace(QLatin1Char('0'), widest);
    return text;
}



#include "readout_fit.h"

#include <algorithm>

int LargestFittingSize(QSize room, const ReadoutMeasure& measure, int limit) {
    auto fits = [&](int size) {
        const QSize box = measure(size);
        return box.width() <= room.width() && box.height() <= room.height();
    };
    if (!fits(1))
        return 1;
    // Grow by doubling, then halve the step: the box grows with the size.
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

ReadoutFit FitReadout(const ReadoutFitInput& in, const ReadoutMeasure& measure) {
    const int W = in.window.width();
    const int maxWidth = std::max(1, W * SaneFitPercent(in.fitPercent) / 100);
    const int spanLeft = (W - maxWidth) / 2;
    const int bottom = std::clamp(in.bottomLimit, 0, in.window.height()) - in.gap;
    QList<Band> bands = FreeBands(in.gap, bottom, in.obstacles, spanLeft, spanLeft + maxWidth, in.gap);
    if (bands.isEmpty())
        bands.append({0, in.window.height()}); // no free room at all: fit the whole window

    ReadoutFit best;
    Band bestBand = bands.first();
    best.pointSize = 0;
    for (const Band& band : bands) {
        const int size = LargestFittingSize(QSize(maxWidth, band.height()), measure);
        if (size > best.pointSize) {
            best.pointSize = size;
            bestBand = band;
        }
    }
    const QSize box = measure(best.pointSize);
    const bool standing = in.standsOn && bestBand.bottom == *in.standsOn - in.gap;
    const int top = standing ? bestBand.bottom - box.height() : bestBand.top + (bestBand.height() - box.height()) / 2;
    best.rect = QRect((W - box.width()) / 2, top, box.width(), box.height());
    return best;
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



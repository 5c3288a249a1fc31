#include "reachable_geometry.h"

#include <algorithm>

namespace {

int saneSide(int stored, int fallback) {
    if (stored <= 0)
        return fallback;
    return std::min(stored, kMaxWindowSize);
}

qint64 area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

QSize SaneWindowSize(QSize stored, QSize fallback) {
    return {saneSide(stored.width(), fallback.width()), saneSide(stored.height(), fallback.height())};
}

bool MostlyOnScreens(const QRect& window, const QList<QRect>& screens) {
    qint64 visible = 0;
    for (const QRect& screen : screens)
        visible += area(window.intersected(screen));
    return 2 * visible >= area(window) && area(window) > 0;
}

QRect KeptOnScreen(const QRect& window, const QRect& screen) {
    QRect r = window;
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.left() + screen.width() - r.width())));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.top() + screen.height() - r.height())));
    return r;
}

QRect ReachableGeometry(const QRect& wanted, const QList<QRect>& screens, const QRect& target) {
    if (MostlyOnScreens(wanted, screens))
        return wanted;
    QRect r = wanted;
    r.setWidth(std::min(r.width(), target.width()));
    r.setHeight(std::min(r.height(), target.height()));
    return KeptOnScreen(r, target);
}

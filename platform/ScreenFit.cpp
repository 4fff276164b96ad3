/*
 * Brings window bounds to a usable size first and a usable place second. One pass over the areas
 * returns at once when a title bar can be grasped, and meanwhile remembers the nearest area for
 * the fallback.
 */
#include "platform/ScreenFit.h"

#include <algorithm>
#include <limits>

TWindowBounds FitToScreens(TWindowBounds B, const std::vector<QRect>& Areas, const TWindowNeeds& Needs) {
    if (Areas.empty()) return B;
    QRect desk;
    for (const QRect& a : Areas)
        desk |= a;
    // The needed width is capped at the desktop's, since clamp requires its low bound not to
    // exceed its high one.
    B.Width = std::clamp<qint64>(B.Width, std::min<qint64>(Needs.MinWidth, desk.width()), desk.width());
    B.Height = std::clamp<qint64>(B.Height, std::min<qint64>(Needs.MinHeight, desk.height()), desk.height());
    const qint64 titleHeight = std::min<qint64>(Needs.TitleHeight, B.Height);
    const qint64 titleX = B.Left + B.Width / 2, titleY = B.Top + titleHeight / 2;
    std::size_t nearest = 0;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (std::size_t i = 0; i < Areas.size(); ++i) {
        const QRect& a = Areas[i];
        const qint64 overlap =
            std::min<qint64>(B.Left + B.Width, qint64(a.x()) + a.width()) - std::max<qint64>(B.Left, a.x());
        if (B.Top >= a.y() && B.Top + titleHeight <= qint64(a.y()) + a.height() &&
            overlap >= std::min<qint64>(B.Width, Needs.GraspWidth))
            return B;
        // Zero when the centre lies within the area's span, otherwise the gap to the nearer edge.
        const qint64 dx = std::max<qint64>({a.x() - titleX, titleX - (qint64(a.x()) + a.width()), 0});
        const qint64 dy = std::max<qint64>({a.y() - titleY, titleY - (qint64(a.y()) + a.height()), 0});
        if (dx + dy < nearestDistance) {
            nearestDistance = dx + dy;
            nearest = i;
        }
    }
    const QRect& a = Areas[nearest];
    B.Width = std::min<qint64>(B.Width, a.width());
    B.Height = std::min<qint64>(B.Height, a.height());
    // Width was cut to the area first, so the range is never empty: Left 3000 with width 1000 on
    // an area from 0 to 1920 becomes 920.
    B.Left = std::clamp<qint64>(B.Left, a.x(), qint64(a.x()) + a.width() - B.Width);
    B.Top = std::clamp<qint64>(B.Top, a.y(), qint64(a.y()) + a.height() - B.Height);
    return B;
}

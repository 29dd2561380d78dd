/*
 * Rectangle arithmetic that decides where a window goes. NearestScreen picks a screen, MovedInside
 * shifts a window into it, and CentredOver and OnSomeScreen combine the two. Only CentreOver
 * changes a window, through its SetGeometry.
 */
#include "platform/WindowPlace.h"

#include <limits>

namespace tarvik {

namespace {

qint64 Area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<qint64>(r.width()) * r.height();
}

// How far apart two rectangles are; 0 when they touch or overlap.
qint64 Gap(const QRect& a, const QRect& b)
{
    const qint64 dx = qMax<qint64>(0, qMax(b.left() - a.right(), a.left() - b.right()));
    const qint64 dy = qMax<qint64>(0, qMax(b.top() - a.bottom(), a.top() - b.bottom()));
    return dx * dx + dy * dy;
}

}  // namespace

QRect NearestScreen(const QRect& window, const QList<QRect>& screens)
{
    QRect best;
    qint64 bestShown = 0;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (const QRect& s : screens) {
        const qint64 shown = Area(s & window);
        const qint64 gap = Gap(s, window);
        // Any visible area beats distance, so the gap decides only while no screen has shown a
        // part. On a tie the earlier screen stays.
        if (shown > bestShown || (bestShown == 0 && shown == 0 && gap < bestGap)) {
            best = s;
            bestShown = shown;
            bestGap = gap;
        }
    }
    return best;
}

QRect MovedInside(const QRect& window, const QRect& screen)
{
    // Without screens NearestScreen gives an empty rectangle, and the window then stays where it
    // is.
    if (screen.isEmpty())
        return window;
    QRect r = window;
    if (r.right() > screen.right())
        r.moveRight(screen.right());
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    // Left and top come last so that they win: a window 1200 wide at 0 on a screen 1000 wide first
    // goes to -200, then back to 0.
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    return r;
}

QRect CentredOver(const QRect& window, const QRect& owner, const QList<QRect>& screens)
{
    QRect r = window;
    r.moveCenter(owner.center());
    return MovedInside(r, NearestScreen(owner, screens));
}

QRect OnSomeScreen(const QRect& window, const QList<QRect>& screens)
{
    for (const QRect& s : screens)
        if (s.intersects(window))
            return window;
    return MovedInside(window, NearestScreen(window, screens));
}

void CentreOver(FormShape& window, const FormShape* owner, ScreenInfo& screen)
{
    if (owner)
        window.SetGeometry(CentredOver(window.Geometry(), owner->Geometry(), screen.AvailableGeometries()));
}

}  // namespace tarvik

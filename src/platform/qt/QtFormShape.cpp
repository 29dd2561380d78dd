/*
 * Reads and writes the place, size and fonts of a window and its controls. Window rectangles are
 * outer ones: Geometry adds the frame to the client size and SetGeometry takes it off again, so a
 * rectangle read can be written back. Widgets destroyed meanwhile read as null and are passed
 * over.
 */
#include "platform/qt/QtFormShape.h"

#include <QApplication>
#include <QComboBox>

namespace tarvik {

namespace {

// QRect's right() is one less than left + width, but that cancels out in the differences.
QMargins FrameOf(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// A window never shown has no frame yet: it will get the one the window system
// gives the program's other windows. Its position is already the frame's.
QMargins Frame(const QWidget* window)
{
    const QMargins own = FrameOf(window);
    if (!own.isNull() || window->isVisible())
        return own;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        // Popups, tooltips and the like are top-level too, but do not carry a normal frame.
        const Qt::WindowType type = w->windowType();
        if (w != window && w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return FrameOf(w);
    }
    return own;
}

}  // namespace

QRect QtFormShape::Geometry() const
{
    if (!window_)
        return {};
    // A maximised or minimised window keeps the place it had before.
    const QRect normal =
        window_->normalGeometry().isValid() ? window_->normalGeometry() : window_->geometry();
    // The position uses the window's own frame, the size the expected one. With margins 4, 30, 4,
    // 4, a shown client of 800x600 at (104,130) gives 808x634 at (100,100).
    const QMargins own = FrameOf(window_);
    const QMargins frame = Frame(window_);
    return {normal.topLeft() - QPoint(own.left(), own.top()),
            normal.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom())};
}

void QtFormShape::SetGeometry(const QRect& r)
{
    if (!window_)
        return;
    // move() places the frame, while resize() sets the client area.
    const QMargins frame = Frame(window_);
    window_->move(r.topLeft());
    window_->resize((r.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                        .expandedTo(QSize(0, 0)));
}

ControlShape QtFormShape::Control(int i) const
{
    ControlShape c;
    QWidget* w = ControlWidget(i);
    if (!w)
        return c;
    c.name = w->objectName();
    c.geometry = w->geometry();
    c.keepsHeight = qobject_cast<QComboBox*>(w) != nullptr;
    const QFont f = w->font();
    // A QFont is sized in pixels or in points; pixelSize() is -1 for the latter.
    if (f.pixelSize() > 0)
        c.pixelSize = f.pixelSize();
    else
        c.pointSize = f.pointSizeF();
    c.face = f.family();
    return c;
}

void QtFormShape::SetControl(int i, const ControlShape& c)
{
    QWidget* w = ControlWidget(i);
    if (!w)
        return;
    QRect g = c.geometry;
    if (c.keepsHeight)
        g.setHeight(w->height());
    w->setGeometry(g.x(), g.y(), qMax(0, g.width()), qMax(0, g.height()));
    // Starts from the present font, so weight and slant survive.
    QFont f = w->font();
    if (c.pixelSize > 0)
        f.setPixelSize(c.pixelSize);
    else if (c.pointSize > 0)
        f.setPointSizeF(c.pointSize);
    if (!c.face.isEmpty() && c.face != f.family()) {
        f.setFamily(c.face);
        // "Courier New" is often missing: keep a fixed-pitch substitute.
        f.setStyleHint(c.face == QLatin1String("Courier New") ? QFont::TypeWriter : QFont::AnyStyle);
    }
    w->setFont(f);
}

void QtFormShape::FreezeUpdates(bool frozen)
{
    if (window_)
        window_->setUpdatesEnabled(!frozen);
}

}  // namespace tarvik

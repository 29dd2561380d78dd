#include "platform/qt/QtFormShape.h"

#include <QComboBox>

namespace tarvik {

QRect QtFormShape::Geometry() const
{
    if (!window_)
        return {};
    // A maximised or minimised window keeps the place it had before.
    const QRect normal =
        window_->normalGeometry().isValid() ? window_->normalGeometry() : window_->geometry();
    const QRect frame = window_->frameGeometry();
    const QRect client = window_->geometry();
    const QPoint frameOffset = client.topLeft() - frame.topLeft();
    const QSize frameExtra = frame.size() - client.size();
    return {normal.topLeft() - frameOffset, normal.size() + frameExtra};
}

void QtFormShape::SetGeometry(const QRect& r)
{
    if (!window_)
        return;
    const QSize frameExtra = window_->frameGeometry().size() - window_->geometry().size();
    window_->move(r.topLeft());
    window_->resize((r.size() - frameExtra).expandedTo(QSize(0, 0)));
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

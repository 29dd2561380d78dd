#pragma once

#include <QRect>
#include <QString>

namespace tarvik {

// One control of a window as the screen fitting sees it.
struct ControlShape {
    QString name;
    QRect geometry;            // pixels, within its parent
    bool keepsHeight = false;  // combo boxes take their height from the style
    double pointSize = -1;     // -1 when the font is sized in pixels
    int pixelSize = -1;        // -1 when the font is sized in points
    QString face;
};

// A window's place, size and controls, in pixels: for fitting it to the screen and
// for keeping its position. Left and top are the frame's, width and height the
// whole window's. Controls come in the window's own order.
class FormShape {
public:
    virtual ~FormShape() = default;

    virtual QRect Geometry() const = 0;
    virtual void SetGeometry(const QRect& r) = 0;
    virtual int ControlCount() const = 0;
    virtual ControlShape Control(int i) const = 0;
    virtual void SetControl(int i, const ControlShape& c) = 0;
    // Holds back repainting while a fit moves every control.
    virtual void FreezeUpdates(bool frozen) = 0;
};

// The left edge a window docked beside the main window has.
inline int DockedLeft(const QRect& window, const QRect& main, bool left)
{
    return left ? main.left() - window.width() : main.left() + main.width();
}

// Moves a window beside the main window, top edges level. Both rectangles are
// outer ones (frames included).
inline void DockBeside(FormShape& window, const QRect& main, bool left)
{
    QRect r = window.Geometry();
    r.moveTo(DockedLeft(r, main, left), main.top());
    window.SetGeometry(r);
}

}  // namespace tarvik

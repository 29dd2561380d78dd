/*
 * Scales windows to the screen by comparing it with a design size picked by the user's choice.
 * SetScreenSize fits the main window: it snaps the screen to a known resolution, picks the design
 * size, derives the factors and has ScaleFormControls apply them. The results stay in
 * app.st.screen, where a later call finds the previous fit and FitToolWindow finds the design
 * width it divides by, so tool windows stay unscaled until the main window has been through that
 * step.
 */
#include "ui/ScreenFit.h"

#include "rig/EndProgram.h"

#include <QSize>
#include <vector>

namespace tarvik {

namespace {

const QString kProcedure = QStringLiteral("SetScreenSize");
const QString kOwner = QStringLiteral("Form Form1");

// Rounds down to a supported size: with 1024, 800 and 640, a width of 1366 gives 1024 and 900
// gives 800. Below the smallest the result is 0, which the caller treats as too small.
int Snap(int pixels, int large, int medium, int small)
{
    if (pixels >= large)
        return large;
    if (pixels >= medium)
        return medium;
    if (pixels >= small)
        return small;
    return 0;
}

// The design size is the divisor of the scale, so "Small" has the largest one: on a 1024 wide
// screen "Small" gives 1, the default 1.28 and "Large" 1.6. Any other text, even an empty one,
// falls to 800x600.
QSize DesignSize(const QString& screenSize)
{
    if (screenSize == QLatin1String("Small"))
        return {1024, 768};
    if (screenSize == QLatin1String("Large"))
        return {640, 480};
    return {800, 600};
}

void TakeTwipsPerPixel(App& app)
{
    const int dpi = app.pf.screen->LogicalDpi();
    // A twip is 1/1440 inch: 96 dpi gives 15 and 120 dpi gives 12. The fallback for an unusable
    // dpi equals the 96 dpi value and avoids a division by zero.
    const int twips = dpi > 0 ? 1440 / dpi : 15;
    app.st.screen.TwipsPerPixelX = twips;
    app.st.screen.TwipsPerPixelY = twips;
}

// Holds back the main window's painting while it lives.
class Frozen {
public:
    explicit Frozen(FormShape* form) : form_(form)
    {
        if (form_)
            form_->FreezeUpdates(true);
    }
    // Painting resumes however the scope is left, by return or by exception; in SetScreenSize that
    // is before the catch block runs.
    ~Frozen()
    {
        if (form_)
            form_->FreezeUpdates(false);
    }
    // A copy would resume painting when it died, while the first object still wants it held back.
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;

private:
    FormShape* form_;
};

int Scaled(int value, float factor)
{
    // Rounds because a float factor can fall just short: 75 times 1.28f is slightly under 96 and
    // would truncate to 95.
    return qRound(static_cast<double>(value) * factor);
}

void Message(App& app, const QString& text)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
}

}  // namespace

bool SetScreenSize(App& app)
{
    auto& sc = app.st.screen;
    auto& cfg = app.st.cfg;
    // Numbers the step under way; declared outside the try so that the handler can report where it
    // failed.
    int line = 1;
    FormShape* form = app.up.Form1Shape();
    try {
        if (cfg.ScreenSize == sc.LastScreenSize || cfg.ScreenSize == QLatin1String("None"))
            return true;
        line = 2;
        // Hiding would let the window manager move the window: hold back painting instead.
        const Frozen frozen(form);
        sc.ResizeFormItself = true;
        TakeTwipsPerPixel(app);
        const QSize screen = app.pf.screen->SizePx();
        line = 3;
        sc.ScreenWidthPx = Snap(screen.width(), 1024, 800, 640);
        sc.ScreenHeightPx = Snap(screen.height(), 768, 600, 480);
        line = 4;
        if (sc.ScreenWidthPx == 0 || sc.ScreenHeightPx == 0) {
            Message(app, QStringLiteral("This program needs a screen resolution of at least 640x480 pixels"));
            EndProgram(app);
            return false;
        }
        line = 5;
        // This screen type narrows the choice: 640 is refused, 800 forces "Small", and at 1024
        // "Large" drops to "Medium". The result is written back to the configuration, and
        // DesignSize below works from it.
        if (cfg.ScreenType == QLatin1String("8514")) {
            if (sc.ScreenWidthPx == 640) {
                Message(app, QStringLiteral("Change your display settings to use Small Fonts\r\n"
                                            "or increase your screen resolution"));
                EndProgram(app);
                return false;
            }
            if (sc.ScreenWidthPx == 800)
                cfg.ScreenSize = QStringLiteral("Small");
            else if (cfg.ScreenSize == QLatin1String("Large"))
                cfg.ScreenSize = QStringLiteral("Medium");
        }
        line = 6;
        const QSize design = DesignSize(cfg.ScreenSize);
        sc.DesignWidthPx = design.width();
        sc.DesignHeightPx = design.height();
        line = 7;
        // "Small" on an 800x600 screen asks for 1024, so the design becomes 800x600 and a first
        // fit has factor 1. Only the width is compared, but both dimensions are replaced.
        if (sc.ScreenWidthPx < sc.DesignWidthPx) {
            sc.DesignWidthPx = sc.ScreenWidthPx;
            sc.DesignHeightPx = sc.ScreenHeightPx;
            Message(app, QStringLiteral("Window size adjusted to fit current screen resolution"));
        }
        line = 8;
        // A last height of 0 means no fit has been applied yet. Later factors build on the
        // previous one: at 1024, "Medium" scaled by 1.28; going to "Large" adds 800 / 640 = 1.25,
        // and 1.28 * 1.25 = 1.6, the same as 1024 / 640 at once.
        if (sc.LastDesignHeightPx == 0) {
            sc.FormScaleX = static_cast<float>(sc.ScreenWidthPx) / static_cast<float>(sc.DesignWidthPx);
            sc.FormScaleY = static_cast<float>(sc.ScreenHeightPx) / static_cast<float>(sc.DesignHeightPx);
        } else {
            // The window already carries an earlier fit: scale from that layout.
            sc.FormScaleX = static_cast<float>(sc.LastDesignWidthPx) / static_cast<float>(sc.DesignWidthPx);
            sc.FormScaleY = static_cast<float>(sc.LastDesignHeightPx) / static_cast<float>(sc.DesignHeightPx);
        }
        line = 10;
        // At factor 1 on both axes fonts stay untouched too, and the Last values are not updated,
        // so the next call is not cut short by the comparison at the top.
        if (sc.FormScaleX != 1.0f || sc.FormScaleY != 1.0f) {
            line = 11;
            if (form)
                ScaleFormControls(app, sc.FormScaleX, sc.FormScaleY, *form);
            sc.LastDesignHeightPx = sc.DesignHeightPx;
            sc.LastDesignWidthPx = sc.DesignWidthPx;
            sc.LastScreenSize = cfg.ScreenSize;
        }
        return true;
    } catch (const RuntimeError& e) {
        // Handles RuntimeError alone; any other exception passes on to the caller.
        EndWithTrapMessage(app, e, line, kProcedure, kOwner);
        return false;
    }
}

FormScale FitToolWindow(App& app, FormShape& window)
{
    auto& sc = app.st.screen;
    // Without a design width (a stored "ScreenSize" of "", or a choice the main
    // window has not been fitted to yet) the window stays as designed.
    if (app.st.cfg.ScreenSize == QLatin1String("None") || sc.DesignWidthPx <= 0)
        return {};
    sc.ResizeFormItself = true;
    TakeTwipsPerPixel(app);
    const QSize screen = app.pf.screen->SizePx();
    // Capped rather than snapped: a 900 wide screen stays 900 here, where the main fit would use
    // 800. These values overwrite those of the main fit.
    sc.ScreenHeightPx = qMin(screen.height(), 768);
    sc.ScreenWidthPx = qMin(screen.width(), 1024);
    // One factor serves both axes, so the proportions hold: 1366 is capped to 1024, and over a
    // design width of 800 that gives 1.28.
    const float factor = static_cast<float>(sc.ScreenWidthPx) / static_cast<float>(sc.DesignWidthPx);
    ScaleFormControls(app, factor, factor, window);
    return {factor, factor};
}

void ScaleFormControls(App& app, float x, float y, FormShape& window)
{
    const float fontFactor = (x + y) / 2;
    const bool fonts = app.st.cfg.RescaleFonts == QLatin1String("Yes");
    const QString& face = app.st.screen.MenuFontName;
    // Every control is measured before any changes: a font set on a frame would
    // otherwise reach its children before they are scaled themselves.
    std::vector<ControlShape> shapes;
    for (int i = 0; i < window.ControlCount(); ++i)
        shapes.push_back(window.Control(i));
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
        // Works on the copy measured beforehand; index i must still name the same control when it
        // is written back.
        ControlShape s = shapes[static_cast<size_t>(i)];
        if (fonts) {
            // A point size wins over a pixel size. The pixel size is held at 1 or more, since Qt
            // rejects a font of 0 pixels.
            if (s.pointSize > 0)
                s.pointSize *= fontFactor;
            else if (s.pixelSize > 0)
                s.pixelSize = qMax(1, Scaled(s.pixelSize, fontFactor));
            if (!face.isEmpty())
                s.face = face;
        }
        const QRect g = s.geometry;
        // A control that keeps its height still has its top scaled, so it stays in line with its
        // neighbours.
        const int height = s.keepsHeight ? g.height() : Scaled(g.height(), y);
        s.geometry = QRect(Scaled(g.x(), x), Scaled(g.y(), y), Scaled(g.width(), x), height);
        window.SetControl(i, s);
    }
    if (app.st.screen.ResizeFormItself) {
        const QRect g = window.Geometry();
        window.SetGeometry(
            QRect(Scaled(g.x(), x), Scaled(g.y(), y), Scaled(g.width(), x), Scaled(g.height(), y)));
    }
    // The S-meter scale's digits line up only in a fixed-pitch face.
    if (FormShape* main = app.up.Form1Shape()) {
        // Searches the main window even when a tool window was scaled, and comes after the loop
        // above because that may just have put the menu face on this control.
        for (int i = 0; i < main->ControlCount(); ++i) {
            ControlShape s = main->Control(i);
            if (s.name == QLatin1String("Label1")) {
                s.face = QStringLiteral("Courier New");
                main->SetControl(i, s);
            }
        }
    }
}

}  // namespace tarvik

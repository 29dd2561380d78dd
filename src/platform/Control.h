#pragma once

#include <QString>
#include <QStringList>

namespace tarvik {

// A colour as red, green and blue; the default colour (-1) means the control's
// own face colour: button face for buttons, the window colour for boxes.
struct Colour {
    int r = -1;
    int g = -1;
    int b = -1;

    bool IsDefault() const { return r < 0; }
    friend bool operator==(const Colour&, const Colour&) = default;
};

namespace Colours {
inline constexpr Colour Default{};
inline constexpr Colour ButtonFace{};
inline constexpr Colour Green{0, 255, 0};
inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour White{255, 255, 255};
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour LightGreen{192, 255, 192};
inline constexpr Colour LightGrey{224, 224, 224};
inline constexpr Colour Pink{255, 192, 255};
inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Yellow{255, 255, 0};
}  // namespace Colours

// What the program sets on a control and reads back from it. Windows paint
// controls from these values and store user input into them; nothing reads a
// widget to decide anything.
struct Ctl {
    QString caption;  // caption of a button or label, text of a text box
    QString toolTip;
    bool visible = true;
    bool enabled = true;
    Colour back;  // background
    Colour fore;  // text colour
    bool bold = false;
    int value = 0;  // check box / option (0 or 1), slider or bar position
    int min = 0;
    int max = 100;
    QStringList items;     // list of a combo or list box
    int listIndex = -1;    // selected entry, -1 for none
    int focusSerial = 0;   // raise by one to give the control the input focus
    int selectSerial = 0;  // raise by one to select the whole text

    bool Checked() const { return value != 0; }
    friend bool operator==(const Ctl&, const Ctl&) = default;
};

struct TimerCtl {
    bool enabled = false;
    int interval = 0;  // ms
    friend bool operator==(const TimerCtl&, const TimerCtl&) = default;
};

}  // namespace tarvik

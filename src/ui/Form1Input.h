#pragma once

#include "platform/Control.h"
#include "rig/RuntimeError.h"

#include <array>
#include <functional>

namespace tarvik {

// Code and the window change check boxes and options only through these, so that
// the click procedure runs exactly once for each change, as a click runs it.

// Sets a check box: the value is stored and, when it changed, its click
// procedure runs.
inline void SetCheckBox(Ctl& box, bool checked, const std::function<void()>& click)
{
    const int value = checked ? 1 : 0;
    if (box.value == value)
        return;
    box.value = value;
    if (click)
        click();
}

// Chooses option `index` of an array: it is set, the others are cleared, and the
// click procedure runs with the index. An index the array does not have fails.
template <size_t N>
void SelectOption(std::array<Ctl, N>& options, int index, const std::function<void(int)>& click)
{
    if (index < 0 || index >= static_cast<int>(N))
        throw RuntimeError(ErrorCode::SubscriptOutOfRange, QStringLiteral("option %1").arg(index));
    for (size_t i = 0; i < N; ++i)
        options[i].value = static_cast<int>(i) == index ? 1 : 0;
    if (click)
        click(index);
}

}  // namespace tarvik

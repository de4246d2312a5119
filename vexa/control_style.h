// The kinds of control.
#pragma once

#include <array>

namespace vexa {

// Numbers the kinds of control so that a style's value is also its place in control_style_names; a
// new style has to enter both lists at the same position, or the names after it shift.
enum class ControlStyle {
    pushbutton,
    togglebutton,
    radiobutton,
    checkbox,
    edit,
    text,
    slider,
    progressbar,
    frame,
    listbox,
    popupmenu
};

// In the order of ControlStyle.
inline constexpr std::array control_style_names{"pushbutton", "togglebutton", "radiobutton", "checkbox",
                                                "edit",       "text",         "slider",      "progressbar",
                                                "frame",      "listbox",      "popupmenu"};

inline bool is_list(ControlStyle style) { return style == ControlStyle::listbox || style == ControlStyle::popupmenu; }

}  // namespace vexa

// The windows of figures, and their controls and menus.
#pragma once

#include "vexa/model/object.h"
#include "vexa/ui/widgets.h"

namespace vexa {

// Gives every visible figure a window that shows it as it is now, and closes the other windows.
void update_windows();
// Whether any window is open.
bool has_windows();

std::vector<Control> controls_of(const Object& figure);
// The items directly under a figure, an item or a context menu.
std::vector<MenuItem> menu_of(const Object& parent);
// Stores what the user has made of a control.
void take_input(Object& control, const Event& action);
// Stores where the user has put a window, and tells whether its size has changed. A "Position" that the program has
// set meanwhile wins.
bool take_place(Object& figure, const Rect& place);

}  // namespace vexa

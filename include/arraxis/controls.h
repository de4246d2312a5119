// Controls and menus in figures. The value of an object's "Callback" goes to callback_func when the user works it.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// A new control, from an optional parent and name/value pairs. Its "Style" is pushbutton (the default), togglebutton,
// radiobutton, checkbox, edit, text, slider, progressbar, frame, listbox or popupmenu.
M<double> uicontrol();
M<double> uicontrol(const M<M<double>>& args);

// A new menu item, from an optional parent (a figure, an item or a context menu) and name/value pairs.
M<double> uimenu();
M<double> uimenu(const M<M<double>>& args);

// A new context menu, from name/value pairs.
M<double> uicontextmenu();
M<double> uicontextmenu(const M<M<double>>& args);

// The selected item of a list or pop-up menu.
M<double> popupstr(M<double> h);

// Ticks a menu item or takes its tick away, and gives the new state, "on" or "off".
M<double> umtoggle(M<double> h);

// The texts as they are: a text control wraps its lines itself.
M<M<double>> textwrap(M<double> h, M<M<double>> texts);

// Opens a progress window with a label, or moves the bar of the last one; x runs from 0 to 100. Gives its figure.
M<double> waitbar(M<double> x);
M<double> waitbar(M<double> x, M<double> title);

}  // namespace arraxis
#pragma GCC visibility pop

// Dialogs, which wait for the user's answer. Without a display each returns at once, as if it had been cancelled.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Shows the rows of a text with the icon "none", "error", "help", "warn" or "quest", and gives the index of the button
// pressed, from 0. Without a display the text goes to standard error.
M<double> msgbox(M<double> text);
M<double> msgbox(M<double> text, M<double> title);
M<double> msgbox(M<double> text, M<double> title, M<double> icon);

// A message box with the icon of an error. mode is not used.
M<double> errordlg(M<double> text);
M<double> errordlg(M<double> text, M<double> title);
M<double> errordlg(M<double> text, M<double> title, M<double> mode);

// A message box with the icon of help. mode is not used.
M<double> helpdlg(M<double> text);
M<double> helpdlg(M<double> text, M<double> title);
M<double> helpdlg(M<double> text, M<double> title, M<double> mode);

// A message box with the icon of a warning. mode is not used.
M<double> warndlg(M<double> text);
M<double> warndlg(M<double> text, M<double> title);
M<double> warndlg(M<double> text, M<double> title, M<double> mode);

// Asks a question. With a title the answer is "Yes", "No" or "Cancel"; without one it is 0, 1 or 2.
M<double> questdlg(M<double> text);
M<double> questdlg(M<double> text, M<double> title);

// Asks for a text at each prompt, and gives the row of answers, or the empty cell when cancelled. lines holds the
// heights of the fields; n is that of the first alone.
M<M<double>> inputdlg(M<M<double>> prompts);
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title);
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, M<M<double>> lines);
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, double n);
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, double n, M<M<double>> defaults);
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, M<M<double>> lines, M<M<double>> defaults);

// Offers the items after the first, which is the heading. Gives the choice, counted from 1, or 0 for none.
M<double> menu(M<M<double>> items);

// The same as print().
M<double> printdlg();

// Asks for a file to open, among patterns such as "*.mat;*.txt". Gives its name and its directory, which ends in "/",
// or empty texts when cancelled. x and y are not used.
M<double> uigetfile(M<double> filter);
M<double> uigetfile(M<double> filter, M<double> title);
M<double> uigetfile(M<double> filter, M<double> title, M<double> x, M<double> y);
M<double> uigetfile(M<double> filter, i_o_t, Mr<double> file, Mr<double> path);
M<double> uigetfile(M<double> filter, M<double> title, i_o_t, Mr<double> file, Mr<double> path);
M<double> uigetfile(M<double> filter, M<double> title, M<double> x, M<double> y, i_o_t, Mr<double> file,
                    Mr<double> path);

// As uigetfile, for a file to save.
M<double> uiputfile(M<double> filter);
M<double> uiputfile(M<double> filter, M<double> title);
M<double> uiputfile(M<double> filter, M<double> title, M<double> x, M<double> y);
M<double> uiputfile(M<double> filter, i_o_t, Mr<double> file, Mr<double> path);
M<double> uiputfile(M<double> filter, M<double> title, i_o_t, Mr<double> file, Mr<double> path);
M<double> uiputfile(M<double> filter, M<double> title, M<double> x, M<double> y, i_o_t, Mr<double> file,
                    Mr<double> path);

// Asks for a colour, starting from the colour a, or for the "BackgroundColor" of the object a. When cancelled it gives
// the colour a, or -1 for an object. title is not used.
M<double> uisetcolor(M<double> a);
M<double> uisetcolor(M<double> a, M<double> title);

// Asks for the font of the object a, or for a text that of a new text control, and gives the handle. title is not used.
M<double> uisetfont(M<double> a);
M<double> uisetfont(M<double> a, M<double> title);

}  // namespace arraxis
#pragma GCC visibility pop

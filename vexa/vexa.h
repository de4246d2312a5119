// The graphics engine: a tree of objects with properties, drawn in windows and pictures, and the dialogs.
//
// Handles are doubles: 0 is the root, a figure's handle is its number, and a negative value means none. Names of
// classes and properties, and keyword values, match in any case. Without a display no operation blocks.
#pragma once

#include "vexa/record.h"

#pragma GCC visibility push(default)
extern "C" {

// Both handlers run on the calling thread and may re-enter the engine or throw.
using vexa_callback_handler = void (*)(miniM* value);
using vexa_error_handler = void (*)(const char* message);

// Announces the caller's version. Like the two setters, it may be called from a static initialiser.
void vexa_init(int version);
// The handler receives an object's callback property, while the root's "CallbackObject" names the object.
void vexa_set_callback_handler(vexa_callback_handler handler);
// The handler receives one message for each operation that fails.
void vexa_set_error_handler(vexa_error_handler handler);

// Creates an object, or gives a negative handle for an unknown class. For "Figure" the number picks the figure
// to create or to select, -1 being the lowest free one; the other classes ignore it.
double vexa_create(const char* class_name, int number);
// Sets a property to a copy of the value, or carries out a command property such as "Kill".
void vexa_set(double handle, const char* name, const miniM* value);
// Reads a property; an unknown one is empty. The record is the engine's, and valid until the next operation.
const miniM* vexa_get(double handle, const char* name);
// 1 for a live object, else 0.
int vexa_is_handle(double handle);
// Gives an object a copy of n points. Strides count doubles; z has stride 1 and is null in 2-D; reserved is 0.
void vexa_set_points(double handle, int n, const double* x, int x_stride, const double* y, int y_stride,
                     const double* z, int reserved);
// The current figure, or -1.
double vexa_current_figure();

// Brings the windows up to date and runs the callbacks that are due.
void vexa_show();
// Lets the wheel zoom these axes, or a drag rotate them; 0 switches the mode off for the current axes.
void vexa_zoom(double axes);
void vexa_rotate3d(double axes);

// Waits for a press in a figure, or with poll set only asks: 0 for a mouse button, 1 for a key, -1 for none.
int vexa_button_press(int poll);
// Waits until the object is destroyed.
void vexa_wait_for(double handle);
// Waits until the current figure is resumed or destroyed.
void vexa_wait();
// Ends the wait on the current figure.
void vexa_resume();
// Waits until every window is closed.
void vexa_wait_all_closed();

// Shows a text with the icon "none", "error", "help" or "warn" and answers 0, or with "quest" and answers
// 0 (Yes), 1 (No) or 2 (Cancel). Without a display the text goes to standard error.
int vexa_message_box(const char* text, const char* title, const char* icon);
// Asks n questions. Answers 1 after filling the n buffers of answer_size bytes, or 0 when cancelled.
int vexa_input_dialog(const char* title, const char* const* prompts, const int* line_counts,
                      const char* const* defaults, int n, char* const* answers, int answer_size);
// Offers the texts after the first, which is the heading. Answers the choice, counted from 1, or 0.
int vexa_menu(const char* const* texts, int n);
// Ask for a file that matches shell patterns separated by ";". They answer 1 after filling in its name and its
// directory, which ends in "/", or leave both empty and answer 0.
int vexa_open_file_dialog(const char* filter, const char* title, char* file, int file_size, char* directory,
                          int directory_size);
int vexa_save_file_dialog(const char* filter, const char* title, char* file, int file_size, char* directory,
                          int directory_size);
// Asks for a colour, packed as r + 256 g + 65536 b, starting from initial (-1: none). Answers -1 when cancelled.
int vexa_color_dialog(int reserved, int initial);

}  // extern "C"
#pragma GCC visibility pop

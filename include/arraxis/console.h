// The console and its hooks.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Prints through the print hook, as all of the library's output does.
int qv_print(const char* text);

// Prints with a printf format; returns the number of characters.
int qv_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads a line through the input hook.
int qv_input(char* buffer, int size);

// The code of a waiting key, or 0, from the key hook.
int qv_kbhit();
M<double> kbhitM();

// Replace the hooks; null restores the default.
void qv_set_print_handler(void (*hook)(const char*));
void qv_set_input_handler(void (*hook)(char* buffer, int size));
void qv_set_kbhit_handler(int (*hook)());

// The default print, input and key hooks, on standard output and standard input.
void l_2409(const char* text);
void l_2410(char* buffer, int size);
int l_2411();

// Asks for a number, or with a second argument for a text.
M<double> input(M<double> prompt);
M<double> input(M<double> prompt, M<double> as_text);

// Waits for a key, or for a press in a figure.
M<double> pauseM();

// Waits for x seconds, rounded to whole ones; the texts "on" and "off" switch such waits on and off.
M<double> pauseM(M<double> x);

// Clear the terminal, and move its cursor to the top left.
M<double> clc();
M<double> home();

}  // namespace arraxis
#pragma GCC visibility pop

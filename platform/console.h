// The terminal behind standard input and standard output.
#pragma once

namespace platform {

// These do nothing unless standard output is a terminal. Columns and rows count from 1.
void console_clear();
void console_goto(int col, int row);

// Takes a character from standard input without waiting for one, or for the end of its line; 0 when there is none.
int take_waiting_key();

// Whether standard input has something to read, or has ended. A terminal has once a line is complete.
bool input_has_come();

}  // namespace platform

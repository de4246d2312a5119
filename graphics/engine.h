// The connection with the graphics engine: the records that it exchanges, and the calls that it makes back.
#pragma once

#include "arraxis/value.h"
#include "vexa/vexa.h"

inline namespace arraxis {

// Announces the run-time version and registers the two functions below. Safe in a static initialiser.
void connect_graphics_engine();

// Whether there is a figure, and a display for its window.
bool figures_are_shown();

// Hands the value of a callback property to callback_func. An exception from there, or an error that would end the
// process, is reported and ends only the callback, which runs outside the unwinding_refusals() bodies around it.
void engine_callback(miniM* value);

// Raises the engine's message as an error, and gives the result of error(). Its "Out of memory!" within
// unwinding_refusals() unwinds as a refused block does.
int engine_error(const char* message);

// The sizes, text flag and real parts of a value. When memory runs out, that is reported and the record is empty.
miniM record_of(const M<double>& value);

// The real, full value of a record, or x_M when memory runs out, which is reported.
M<double> value_of(const miniM& record);

}  // namespace arraxis

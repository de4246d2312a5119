// The walk over an argument list that every command that draws lines from data shares.
#pragma once

#include "graphics/arguments.h"

inline namespace arraxis {

inline constexpr const char* matrices_not_matching = "plot: matrices not matching";

// The number of data items in a group: x and y, of which x may be left out, or x, y and z.
enum class Group { xy, xyz };

// Prepares the current axes, draws the groups, each with its line spec if one follows, and sets the trailing pairs on
// all new lines. The chart type tells the engine how to draw them, and names the command in messages. Gives the row of
// their handles.
M<double> plot2(const char* chart_type, Group group, Arguments args);

}  // namespace arraxis

// How the x and y of a plot pair up into lines: a matrix gives one for each column or row, and a vector serves them
// all.
#pragma once

#include <optional>

#include "arraxis/value.h"

inline namespace arraxis {

// Where the values of the lines lie in a full array.
struct Strides {
    int between_points;
    int between_lines;

    const double* start_of(int line, const M<double>& data) const { return data.pr + line * between_lines; }
};

struct SeriesLayout {
    int lines;
    int points;
    Strides x, y;
    Strides z;  // of any further array that has a value for each point
};

// The layout of x and y, which have elements, and of z, which may be empty. Nothing when their sizes do not match.
// Columns are tried before rows.
std::optional<SeriesLayout> match_series(const M<double>& x, const M<double>& y, const M<double>& z);

// The row of one line's values in a full array that matches as z does.
M<double> values_of_line(const SeriesLayout& layout, int line, const M<double>& z);

}  // namespace arraxis

// Where the elements of a matrix of heights lie in the plane, for contours and surfaces.
#pragma once

#include <optional>

#include "graphics/arguments.h"

inline namespace arraxis {

// One coordinate of every node. A vector serves all rows, or all columns, through a stride of 0.
struct Coordinate {
    M<double> values;
    int between_rows;
    int between_cols;

    double at(int row, int col) const { return values.pr[row * between_rows + col * between_cols]; }
};

struct Grid {
    Coordinate x, y;
    M<double> z;
};

// The data items z, (z, extra), (x, y, z) or (x, y, z, extra), full and without names. x and y are empty when left out.
struct GridArguments {
    M<double> x, y, z;
    std::optional<M<double>> extra;
};

// The leading data items of a command; nothing unless there are one to four.
std::optional<GridArguments> grid_arguments(Arguments args);

// As grid_arguments, for the contour commands, which report any other list and a z that is no matrix.
std::optional<GridArguments> contour_arguments(Arguments args);

// Nothing unless x has a value for each column or each element of z, and y one for each row or each element.
std::optional<Grid> matching_grid(const M<double>& x, const M<double>& y, const M<double>& z);

// The grid of z's column and row numbers.
Grid numbered_grid(const M<double>& z);

}  // namespace arraxis

// The lines along which a grid of heights has one value.
#pragma once

#include <vector>

#include "graphics/surfaces/grid.h"

inline namespace arraxis {

// Points in the plane; a pair of NaN ends each piece.
struct Polyline {
    std::vector<double> x, y;
};

// The pieces come cell by cell, down each column of cells, and are joined only within a column. A height equal to the
// level counts as below it, and cells with a NaN corner are left out.
Polyline level_line(const Grid& grid, double level);

}  // namespace arraxis

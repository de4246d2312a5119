// Interpolation in a table, one axis after the other.
#pragma once

#include <array>

#include "arraxis/value.h"
#include "core/shape.h"
#include "signal/interpolation/method.h"

inline namespace arraxis {

// An axis of a table, and the coordinates of the queries on it. Both are full, and only their real parts count.
struct TableAxis {
    int dim;  // the 0-based dimension of the table along which the axis runs
    M<double> nodes;
    M<double> queries;
};

// How the coordinates of the axes combine: element by element, or each with all those of the other axes.
enum class Queries { pointwise, grid };

// The values of a full table at the queries, as an array of the given shape. A table of one axis may hold several
// columns, whose results follow one another. The table must not be shorter than an axis; for the smooth method it must
// have at least three nodes on each, and equal ones are reported and give x_M.
template <std::size_t Axes>
M<double> interpolate(const M<double>& table, const std::array<TableAxis, Axes>& axes, Queries queries,
                      InterpMethod method, const Shape& shape);

}  // namespace arraxis

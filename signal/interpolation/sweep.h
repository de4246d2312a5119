// The triangles of Fortune's sweep (A sweepline algorithm for Voronoi diagrams, Algorithmica 2, 1987).
#pragma once

#include <span>
#include <vector>

#include "signal/interpolation/plane.h"

inline namespace arraxis {

enum class SweepPrecision { double_precision, quadruple_precision };

// One clockwise triangle for each circle event, in their order, of at least three distinct finite sites in
// sweep_order(). Rounding can spoil the result when sites are nearly collinear or cocircular.
std::vector<Corners> sweep_triangulate(std::span<const PlanePoint> sites, SweepPrecision precision);

}  // namespace arraxis

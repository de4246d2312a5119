// The Delaunay triangulation, made safe against rounding.
#pragma once

#include <span>
#include <vector>

#include "signal/interpolation/plane.h"

inline namespace arraxis {

// The clockwise Delaunay triangles of distinct finite sites in sweep_order(), without those whose corners are collinear
// up to rounding. Runs within the body of its caller.
std::vector<Corners> triangulate(std::span<const PlanePoint> sites);

}  // namespace arraxis

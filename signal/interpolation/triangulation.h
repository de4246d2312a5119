// The Delaunay triangulation, made safe against rounding.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "signal/interpolation/plane.h"

inline namespace arraxis {

// The clockwise Delaunay triangles of distinct finite sites in sweep_order(), without those whose corners are collinear
// up to rounding. A lack of memory is reported, and gives nothing.
std::optional<std::vector<Corners>> triangulate(std::span<const PlanePoint> sites);

}  // namespace arraxis

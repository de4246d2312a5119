// Locating points among triangles and among other points.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "signal/interpolation/plane.h"

inline namespace arraxis {

// For each corner, twice the signed area that p spans with the opposite side. Two triangles get exactly opposite areas
// for the side that they share, so that no point falls between them.
std::array<double, 3> corner_weights(std::span<const PlanePoint> points, const Corners& corners, PlanePoint p);

// Whether a triangle without area contains the points between its corners.
enum class FlatTriangles { count, skip };

// For each query the first triangle that contains it, if only on its border, or not_found.
std::vector<int> containing_triangles(std::span<const PlanePoint> points, std::span<const Corners> triangles,
                                      std::span<const PlanePoint> queries, FlatTriangles flat);

// For each query the first of the nearest points, or not_found when no squared distance is finite.
std::vector<int> nearest_points(std::span<const PlanePoint> points, std::span<const PlanePoint> queries);

}  // namespace arraxis

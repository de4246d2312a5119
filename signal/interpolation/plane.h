// Points and triangles of the plane.
#pragma once

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "arraxis/value.h"

inline namespace arraxis {

struct PlanePoint {
    bool operator==(const PlanePoint&) const = default;
    bool finite() const { return std::isfinite(x) && std::isfinite(y); }

    double x, y;
};

inline double squared_distance(PlanePoint a, PlanePoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Stands in the place of the number of a point or a triangle.
inline constexpr int not_found = -1;

// The 0-based numbers of three points.
using Corners = std::array<int, 3>;

// The points whose coordinates are the real parts of x and y, which have equally many elements.
std::vector<PlanePoint> points_of(const M<double>& x, const M<double>& y);

// The numbers of the points from the bottom up, and from left to right at equal heights. The order is stable.
std::vector<int> sweep_order(std::span<const PlanePoint> points);

}  // namespace arraxis

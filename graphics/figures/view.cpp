// The direction from which the current axes are seen.
#include <array>
#include <cmath>
#include <numbers>

#include "arraxis/axes.h"
#include "core/arrays.h"
#include "core/report.h"
#include "graphics/arguments.h"
#include "graphics/figures/axes.h"

// Reads and sets the view of the current axes, given as a code, two angles in degrees or a
// direction vector. view(a) picks the form by the number of elements, and a vector is turned into
// angles and ends in the two-angle form.
inline namespace arraxis {
namespace {

constexpr double degrees_per_radian = 180 / std::numbers::pi;

M<double> view_by_code(double code) {
    if (code != 2 && code != 2.5 && code != 3 && code != 3.5) return fail("view(a): a must be 2,2.5 or 3");
    return set_on_axes(property::view, code);
}

// The zero vector has no direction, and gives NaN angles.
M<double> view_from(double x, double y, double z) {
    const double length = std::hypot(x, y, z);
    // Azimuth counts from the negative y axis towards positive x: (1, -1, 0) gives atan2(0.707,
    // 0.707), 45 degrees, with elevation 0.
    const double azimuth = std::atan2(x / length, -y / length);
    const double elevation = std::atan2(z / length, std::hypot(x, y) / length);
    return view(azimuth * degrees_per_radian, elevation * degrees_per_radian);
}

}  // namespace

M<double> view() { return get_property(current_axes(), property::view); }

M<double> view(M<double> a) {
    if (a.size() < 1 || a.size() > 3) return fail("view: parameter must have 1,2 or 3 elements");
    const M<double> v = as_full(a);
    return v.size() == 1 ? view_by_code(v[1]) : v.size() == 2 ? view(v[1], v[2]) : view_from(v[1], v[2], v[3]);
}

M<double> view(M<double> az, M<double> el) {
    return set_on_axes(property::view, row_of(std::array{first_element(az), first_element(el)}));
}

}  // namespace arraxis

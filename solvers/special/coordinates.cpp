// Conversions between Cartesian, polar and spherical coordinates.
#include <algorithm>

#include "arraxis/elementwise.h"
#include "arraxis/geometry.h"
#include "arraxis/operators.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// sqrt(x^2 + y^2). For real operands that is the modulus of x + iy, which neither overflows nor underflows on the way.
M<double> radius(const M<double>& x, const M<double>& y) {
    if (x.getreal() || y.getreal()) return msqrt(times(x, x) + times(y, y));
    // A product with i would turn an infinite y into NaN.
    M<double> imaginary;
    imaginary.deepcopy(1, y);
    std::ranges::swap_ranges(real_parts(imaginary), imag_parts(imaginary));
    return abs(x + imaginary);
}

// After a failure both coordinates are x_M.
struct Polar {
    M<double> angle, radius;
};

struct Cartesian {
    M<double> x, y;
};

Polar to_polar(const M<double>& x, const M<double>& y) {
    const M<double> angle = atan2(y, x);
    return {angle, failed(angle) ? x_M : radius(x, y)};
}

Cartesian to_cartesian(const M<double>& angle, const M<double>& radius) {
    const M<double> x = times(radius, cos(angle));
    return {x, failed(x) ? x_M : times(radius, sin(angle))};
}

}  // namespace

M<double> cart2pol(M<double> x, M<double> y, i_o_t, Mr<double> theta, Mr<double> r) {
    return unwinding_refusals([&] {
        const Polar polar = to_polar(x, y);
        theta = polar.angle;
        r = polar.radius;
        return x_M;
    });
}

M<double> cart2pol(M<double> x, M<double> y, M<double> z, i_o_t, Mr<double> theta, Mr<double> r, Mr<double> height) {
    height = z;
    return cart2pol(x, y, i_o, theta, r);
}

M<double> pol2cart(M<double> theta, M<double> r, i_o_t, Mr<double> x, Mr<double> y) {
    return unwinding_refusals([&] {
        const Cartesian point = to_cartesian(theta, r);
        x = point.x;
        y = point.y;
        return x_M;
    });
}

M<double> pol2cart(M<double> theta, M<double> r, M<double> height, i_o_t, Mr<double> x, Mr<double> y, Mr<double> z) {
    pol2cart(theta, r, i_o, x, y);
    z = height;
    return x_M;
}

// An operand that is x_M is empty, so that what is computed from it is empty too, without a second message.
M<double> cart2sph(M<double> x, M<double> y, M<double> z, i_o_t, Mr<double> theta, Mr<double> phi, Mr<double> r) {
    return unwinding_refusals([&] {
        const Polar horizontal = to_polar(x, y);
        const Polar vertical = to_polar(horizontal.radius, z);
        r = vertical.radius;
        phi = vertical.angle;
        theta = horizontal.angle;
        return x_M;
    });
}

M<double> sph2cart(M<double> theta, M<double> phi, M<double> r, i_o_t, Mr<double> x, Mr<double> y, Mr<double> z) {
    return unwinding_refusals([&] {
        const Cartesian direction = to_cartesian(theta, cos(phi));
        const M<double> first = times(r, direction.x);
        const bool fits = !failed(direction.x) && !failed(first);
        x = first;
        y = fits ? times(r, direction.y) : x_M;
        z = fits ? times(r, sin(phi)) : x_M;
        return x_M;
    });
}

}  // namespace arraxis

// Interpolation between scattered points.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "arraxis/interpolation.h"
#include "arraxis/linear_systems.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "arraxis/scattered.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "signal/interpolation/method.h"
#include "signal/interpolation/search.h"
#include "signal/interpolation/triangulation.h"
#include "signal/operands.h"

// Estimates values at query points from samples scattered over the plane. The public overloads
// lead to gridded_values, which expands axes to full grids, turns coordinates into points and has
// interpolate_samples write straight into the result array. Before that, merge_duplicate_points
// joins equal points, since two of them would give the biharmonic equations two equal rows.
// Complex values are merged and interpolated twice, once for each part. An error inside an
// interpolator comes back as false, which gridded_values turns into x_M.
inline namespace arraxis {
namespace {

using Points = std::span<const PlanePoint>;

// Distinct finite points in sweep_order(), and their values.
struct Samples {
    std::vector<PlanePoint> points;
    std::vector<double> values;
};

// Leaves out NaN values and points that are not finite, and gives equal points the mean of their values.
Samples merge_duplicate_points(const std::vector<PlanePoint>& points, const double* values) {
    std::vector<int> order = sweep_order(points);
    // erase_if keeps the order of what remains, so equal points stay next to each other and the
    // single pass below finds each group.
    std::erase_if(order, [&](int k) { return !points[k].finite() || std::isnan(values[k]); });
    Samples samples;
    for (auto first = order.begin(), last = first; first != order.end(); first = last) {
        double sum = values[*last++];
        while (last != order.end() && points[*last] == points[*first]) sum += values[*last++];
        // NaN values are gone already, so a NaN sum comes from infinities of opposite sign. Such a
        // point has no mean and is left out.
        if (std::isnan(sum)) continue;
        samples.points.push_back(points[*first]);
        // The difference last - first is the size of the group: values 2, 4 and 9 at one point
        // give 15 / 3 = 5.
        samples.values.push_back(sum / static_cast<double>(last - first));
    }
    return samples;
}

// Each method writes one result for each query, and gives false after an error.
bool interpolate_linearly(const Samples& samples, Points queries, double* results) {
    const std::vector<Corners> triangles = triangulate(samples.points);
    // Skipping flat triangles keeps out the case of three zero weights, where the division below
    // would be 0 / 0.
    const std::vector<int> found = containing_triangles(samples.points, triangles, queries, FlatTriangles::skip);
    std::ranges::transform(found, queries, results, [&](int t, PlanePoint p) {
        if (t == not_found) return ieee_nan;
        const Corners& corners = triangles[t];
        const std::array weights = corner_weights(samples.points, corners, p);
        const auto share = [&](int k) { return samples.values[corners[k]] * weights[k]; };
        // Dividing by the sum cancels the area and the orientation of the triangle. Weights 0.5,
        // 0.25 and 0.25 with values 10, 20 and 40 give 5 + 5 + 10 = 20, and the same weights all
        // negated give 20 too.
        return (share(0) + share(1) + share(2)) / (weights[0] + weights[1] + weights[2]);
    });
    return true;
}

bool take_nearest(const Samples& samples, Points queries, double* results) {
    std::ranges::transform(nearest_points(samples.points, queries), results,
                           [&](int k) { return k == not_found ? ieee_nan : samples.values[k]; });
    return true;
}

// Sandwell, Biharmonic spline interpolation of GEOS-3 and SEASAT altimeter data, Geophys. Res. Lett. 14, 1987.
double biharmonic_green(PlanePoint a, PlanePoint b) {
    const double square = squared_distance(a, b);
    // The limit at distance 0 is 0, but the formula would give 0 times minus infinity, which is
    // NaN. At distance 1 the result is 1 * (0 - 1) = -1.
    return square == 0 ? 0 : square * (std::log(std::sqrt(square)) - 1);
}

bool interpolate_biharmonically(const Samples& samples, Points queries, double* results) {
    const int n = static_cast<int>(samples.points.size());
    // One sample would give a 1 by 1 matrix that holds 0 and cannot be solved, so its value is
    // used for all queries.
    if (n < 2) {
        std::fill_n(results, queries.size(), n == 0 ? ieee_nan : samples.values[0]);
        return true;
    }
    // The product is formed in double, because n * n overflows a 32-bit int from n = 46341 on.
    if (error_too_large(1.0 * n * n)) return false;
    const M<double> green = make_array(Shape(n, n));
    double* element = green.pr;
    for (const PlanePoint a : samples.points) {
        for (const PlanePoint b : samples.points) *element++ = biharmonic_green(a, b);
    }
    // With these weights the surface passes through the samples: a row of green times the weights
    // is the value at that row's point.
    const M<double> weights = mldivide(green, column_of(samples.values));
    if (failed(weights)) return false;
    std::ranges::transform(queries, results, [&](PlanePoint p) {
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += biharmonic_green(p, samples.points[k]) * weights.pr[k];
        return sum;
    });
    return true;
}

bool interpolate_samples(const Samples& samples, Points queries, InterpMethod method, double* results) {
    switch (method) {
        case InterpMethod::linear: return interpolate_linearly(samples, queries, results);
        case InterpMethod::nearest: return take_nearest(samples, queries, results);
        default: return interpolate_biharmonically(samples, queries, results);
    }
}

// Whether x and y are the axes of the matrix z rather than the places of its elements.
bool are_axes(const M<double>& x, const M<double>& y, const M<double>& z) {
    if (isvector(z) || !isvector(x) || !isvector(y) || 1.0 * x.size() * y.size() != z.size()) return false;
    // Two vectors of one shape, say 1 by 3, could also be three separate points, so automesh gives
    // false for them. A 3 by 3 z then shows that they are axes.
    return automesh(x, y) || shape_of(z) == Shape(y.size(), x.size());
}

// The values at the queries, which are made full and expanded to their grid if they stand for one.
M<double> gridded_values(M<double> x, M<double> y, M<double> z, M<double>& xi, M<double>& yi, InterpMethod method) {
    return unwinding_refusals([&] {
        for (M<double>* argument : {&x, &y, &z, &xi, &yi}) argument->getfull();
        if (are_axes(x, y, z)) meshgrid(x, y, i_o, x, y);
        if (y.size() != x.size() || z.size() != x.size()) return fail(wrong_size);
        if (automesh(xi, yi)) {
            if (error_too_large(1.0 * xi.size() * yi.size())) return x_M;
            meshgrid(xi, yi, i_o, xi, yi);
        }
        if (!is_same_dims(xi, yi)) return fail("griddata: xi and yi are not same size.");

        const std::vector<PlanePoint> points = points_of(x, y), queries = points_of(xi, yi);
        const M<double> zi = make_array(shape_of(xi), z.isc());
        if (isempty(zi)) return zi;
        if (!interpolate_samples(merge_duplicate_points(points, z.pr), queries, method, zi.pr)) return x_M;
        // Merging is repeated because a NaN in one part drops the sample from that part only.
        if (z.isc() && !interpolate_samples(merge_duplicate_points(points, z.pi), queries, method, zi.pi)) return x_M;
        zi.getreal();
        return zi;
    });
}

}  // namespace

M<double> griddata(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi,
                   const M<double>& yi) {
    return griddata(x, y, z, xi, yi, interp_default_method());
}

M<double> griddata(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi, const M<double>& yi,
                   const M<double>& method) {
    M<double> across = xi, up = yi;
    return gridded_values(x, y, z, across, up, interp_method(method));
}

M<double> griddata(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi, const M<double>& yi,
                   i_o_t, Mr<double> XI, Mr<double> YI, Mr<double> ZI) {
    return griddata(x, y, z, xi, yi, interp_default_method(), i_o, XI, YI, ZI);
}

M<double> griddata(M<double> x, M<double> y, M<double> z, M<double> xi, M<double> yi, const M<double>& method, i_o_t,
                   Mr<double> XI, Mr<double> YI, Mr<double> ZI) {
    // The call leaves the expanded grid in xi and yi, so the outputs below have to be taken after
    // it. After an error they are not assigned.
    const M<double> zi = gridded_values(x, y, z, xi, yi, interp_method(method));
    if (failed(zi)) return x_M;
    XI = as_column(xi);
    YI = as_column(yi);
    ZI = zi;
    return x_M;
}

}  // namespace arraxis

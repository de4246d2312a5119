/*
 * Finds the triangle that contains a query, or the point nearest to it, with a BoxTree over
 * bounding boxes. Both searches make items from finite points only and hand search_all a function
 * that asks the tree for the cheapest item, given one cost for boxes and one for the items
 * themselves. Inside, numbers count from 0 and not_found marks a miss. tsearch and dsearch check
 * their arguments first and convert the numbers at the end.
 */
#include "signal/interpolation/search.h"

#include <algorithm>

#include "arraxis/scattered.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "signal/interpolation/box_tree.h"

inline namespace arraxis {
namespace {

bool is_inside(const std::array<double, 3>& weights, FlatTriangles flat) {
    const bool none_negative = std::ranges::all_of(weights, [](double weight) { return weight >= 0; });
    const bool none_positive = std::ranges::all_of(weights, [](double weight) { return weight <= 0; });
    // Weights of one sign mean inside, whichever way the corners turn, and a 0 among them means on
    // the border. Weights 8, 4, 4 are inside and 8, -1, 9 outside. Three zeros satisfy both tests,
    // so only count accepts them.
    return flat == FlatTriangles::count ? none_negative || none_positive : none_negative != none_positive;
}

// Calls find(tree, query) for the finite queries, in an order that keeps the branches they need in the cache.
template <class Find>
std::vector<int> search_all(std::vector<BoxTree::Item> items, std::span<const PlanePoint> queries, Find find) {
    const BoxTree tree(std::move(items), static_cast<int>(queries.size()));
    std::vector<int> found(queries.size());
    // Each result goes to the query's own place k, so the order of the sweep does not show in the
    // output.
    for (const int k : sweep_order(queries)) found[k] = queries[k].finite() ? find(tree, queries[k]) : not_found;
    return found;
}

// What was found, counted from 1, in the shape of the queries.
M<double> numbers_of(const std::vector<int>& found, const M<double>& queries, double missing) {
    const M<double> numbers = make_array(shape_of(queries));
    std::ranges::transform(found, numbers.pr, [=](int k) { return k == not_found ? missing : k + 1; });
    return numbers;
}

}  // namespace

std::array<double, 3> corner_weights(std::span<const PlanePoint> points, const Corners& corners, PlanePoint p) {
    const auto cross = [&](int from, int to) {
        const PlanePoint a = points[corners[from]], b = points[corners[to]];
        return (a.x - p.x) * (b.y - p.y) - (b.x - p.x) * (a.y - p.y);
    };
    // Each weight belongs to the corner missing from its pair. For corners (0, 0), (4, 0), (0, 4)
    // and p = (1, 1) they are 8, 4 and 4, whose sum 16 is twice the area of the triangle.
    return {cross(1, 2), cross(2, 0), cross(0, 1)};
}

std::vector<int> containing_triangles(std::span<const PlanePoint> points, std::span<const Corners> triangles,
                                      std::span<const PlanePoint> queries, FlatTriangles flat) {
    std::vector<BoxTree::Item> items;
    items.reserve(triangles.size());
    for (int t = 0; t < std::ssize(triangles); ++t) {
        if (!std::ranges::all_of(triangles[t], [&](int corner) { return points[corner].finite(); })) continue;
        // Skipped triangles make items shorter than the list, so the item carries t, its number in
        // the caller's list.
        items.push_back({{}, t});
        for (const int corner : triangles[t]) items.back().box.include(points[corner]);
    }
    return search_all(std::move(items), queries, [&](const BoxTree& tree, PlanePoint p) {
        // The cost is only 0 or infinity: a triangle cannot contain p when its box does not, so
        // the costlier test of the weights is left to triangles whose boxes pass.
        return tree.cheapest(
            [&](const BoundingBox& box) { return box.contains(p) ? 0 : ieee_inf; },
            [&](int t) { return is_inside(corner_weights(points, triangles[t], p), flat) ? 0 : ieee_inf; });
    });
}

std::vector<int> nearest_points(std::span<const PlanePoint> points, std::span<const PlanePoint> queries) {
    std::vector<BoxTree::Item> items;
    items.reserve(points.size());
    for (int k = 0; k < std::ssize(points); ++k) {
        if (points[k].finite()) items.push_back({{points[k], points[k]}, k});
    }
    return search_all(std::move(items), queries, [&](const BoxTree& tree, PlanePoint p) {
        // Squared distances rank points just as distances do and need no square root.
        return tree.cheapest([&](const BoundingBox& box) { return box.squared_distance(p); },
                             [&](int k) { return squared_distance(points[k], p); });
    });
}

M<double> tsearch(M<double> x, M<double> y, M<double> tri, M<double> xi, M<double> yi) {
    if (xi.size() != yi.size()) return fail("tsearch: xi and yi must be of same size");
    if (x.size() != y.size()) return fail("tsearch: x and y must have same number of rows");
    return unwinding_refusals([&] {
        tri.getfull();
        if (tri.rows() == 0) return nop_M;
        if (tri.cols() != 3) return fail("tsearch: tri must have 3 coloumns");

        std::vector<Corners> triangles(tri.rows());
        for (int row = 0; row < tri.rows(); ++row) {
            for (int k = 0; k < 3; ++k) {
                const int number = trunc_int_sat(*tri.addr(row + 1, k + 1));
                // The numbers in tri count from 1 and become indices into the points, which
                // containing_triangles reads without a check of its own.
                if (number < 1 || number > x.size()) return fail("tsearch: tri refers to a point that does not exist");
                triangles[row][k] = number - 1;
            }
        }
        // The triangles come from the caller and may be flat, so those count here, whereas
        // griddata skips them because it divides by the weights.
        return numbers_of(containing_triangles(points_of(x, y), triangles, points_of(xi, yi), FlatTriangles::count), xi,
                          ieee_nan);
    });
}

M<double> dsearch(M<double> x, M<double> y, M<double>, M<double> xi, M<double> yi) {
    if (xi.size() != yi.size()) return fail("dsearch: xi and yi must be of same size");
    if (x.size() != y.size()) return fail("dsearch: x and y must be of same size");
    // A query without a nearest point gets 0, which is no valid number because points count from
    // 1.
    return unwinding_refusals([&] { return numbers_of(nearest_points(points_of(x, y), points_of(xi, yi)), xi, 0); });
}

}  // namespace arraxis

/*
 * Pairs coordinate arrays into points and ranks points for a sweep.
 */
#include "signal/interpolation/plane.h"

#include "arith/arrays/ordering.h"
#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {

std::vector<PlanePoint> points_of(const M<double>& x, const M<double>& y) {
    const M<double> across = as_full(x), up = as_full(y);
    std::vector<PlanePoint> points(x.size());
    for (int k = 0; k < x.size(); ++k) points[k] = {across.pr[k], up.pr[k]};
    return points;
}

std::vector<int> sweep_order(std::span<const PlanePoint> points) {
    Ordering order(static_cast<int>(points.size()));
    // Level 0 compares y, and level 1 settles ties by x: the points (5, 1), (0, 2) and (3, 1) give
    // the order 2, 0, 1.
    order.sort(2, [&](int k, std::int64_t level) { return key_of(level == 0 ? points[k].y : points[k].x); });
    std::vector<int> numbers(order.size());
    for (int rank = 0; rank < order.size(); ++rank) numbers[rank] = order[rank].index;
    return numbers;
}

}  // namespace arraxis

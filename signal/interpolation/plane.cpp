#include "signal/interpolation/plane.h"

#include <new>

#include "arith/arrays/ordering.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {

std::vector<PlanePoint> points_of(const M<double>& x, const M<double>& y) {
    const M<double> across = as_full(x);
    if (across.size() != x.size()) return {};  // refused its full storage
    const M<double> up = as_full(y);
    if (up.size() != x.size()) return {};
    std::vector<PlanePoint> points;
    try {
        points.resize(x.size());
    } catch (const std::bad_alloc&) {
        refuse_block();  // no points, unless the refusal unwinds
        return {};
    }
    for (int k = 0; k < x.size(); ++k) points[k] = {across.pr[k], up.pr[k]};
    return points;
}

std::vector<int> sweep_order(std::span<const PlanePoint> points) {
    Ordering order(static_cast<int>(points.size()));
    order.sort(2, [&](int k, std::int64_t level) { return key_of(level == 0 ? points[k].y : points[k].x); });
    std::vector<int> numbers(order.size());
    for (int rank = 0; rank < order.size(); ++rank) numbers[rank] = order[rank].index;
    return numbers;
}

}  // namespace arraxis

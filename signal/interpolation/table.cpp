#include "signal/interpolation/table.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include "arith/loops.h"
#include "arith/scalar/real.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/scratch.h"
#include "signal/interpolation/knots.h"

inline namespace arraxis {
namespace {

// Where a coordinate lies on an axis: between two 0-based nodes, or on one if both are the same.
struct Place {
    bool outside() const { return low < 0; }

    int low, high;
    double offset;  // from the node `low`: as a fraction of the interval, but for a spline as a distance
};

constexpr Place nowhere{-1, -1, 0};
constexpr Place on_node(int node) { return {node, node, 0}; }

// The first two nodes decide the direction of an axis.
bool ascends(std::span<const double> nodes) { return nodes[0] < nodes[1]; }

// A bisection mostly waits for memory, so a batch of them advances together.
constexpr std::size_t batch_size = 32;
using Batch = std::array<int, batch_size>;

// For each coordinate of a batch, the last node that comes before it on an axis of at least two nodes, or -1.
Batch find_intervals(std::span<const double> xs, std::span<const double> nodes) {
    const double direction = ascends(nodes) ? 1 : -1;
    Batch low, high;
    low.fill(-1);
    high.fill(static_cast<int>(nodes.size()));
    for (std::size_t candidates = nodes.size(); candidates > 0; candidates /= 2) {
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const int middle = std::max(low[k] + (high[k] - low[k]) / 2, 0);
            const int passed = direction * xs[k] > direction * nodes[middle];
            low[k] += passed * (middle - low[k]);
            high[k] = middle + passed * (high[k] - middle);
        }
    }
    return low;
}

// The place for the linear or the nearest method of x, which follows the node `low`.
Place local_place(double x, int low, std::span<const double> nodes, InterpMethod method) {
    const int high = low + 1;
    if (high == std::ssize(nodes)) return nowhere;
    if (x == nodes[high]) return on_node(high);
    if (low < 0) return nowhere;
    if (method == InterpMethod::linear) return {low, high, (x - nodes[low]) / (nodes[high] - nodes[low])};
    const double sum = nodes[low] + nodes[high];
    return on_node((ascends(nodes) ? sum > 2 * x : sum < 2 * x) ? low : high);
}

void find_local_places(const TableAxis& axis, InterpMethod method, Place* places) {
    const std::span<const double> nodes = real_parts(axis.nodes), xs = real_parts(axis.queries);
    if (nodes.size() < 2) {
        std::fill_n(places, xs.size(), nowhere);
        return;
    }
    for (std::size_t start = 0; start < xs.size(); start += batch_size) {
        const std::span batch = xs.subspan(start, std::min(batch_size, xs.size() - start));
        const Batch low = find_intervals(batch, nodes);
        for (std::size_t k = 0; k < batch.size(); ++k) *places++ = local_place(batch[k], low[k], nodes, method);
    }
}

void find_spline_places(const TableAxis& axis, const Knots& knots, Place* places) {
    for (const double x : real_parts(axis.queries)) {
        const Knots::Piece piece = knots.piece_at(x);
        *places++ = {piece.first, piece.last, x - piece.start};
    }
}

template <std::size_t Axes>
class Interpolator {
public:
    Interpolator(const Shape& table, const std::array<TableAxis, Axes>& axes, Queries queries)
        : table_(table), axes_(axes), queries_(queries) {
        for (std::size_t a = 0; a < Axes; ++a) strides_[a] = table.stride(axes[a].dim);
    }

    // Finds the places of the queries, once for all parts and columns. Gives false after an error.
    bool locate(InterpMethod method) {
        for (std::size_t a = 0; a < Axes; ++a) {
            if (method == InterpMethod::smooth) {
                knots_[a] = Knots::through(real_parts(axes_[a].nodes));
                if (!knots_[a]) return false;
            }
            Place* places = places_[a].emplace(axes_[a].queries.size()).data();
            knots_[a] ? find_spline_places(axes_[a], *knots_[a], places) : find_local_places(axes_[a], method, places);
        }
        return true;
    }

    // Interpolates in one part of the table.
    void evaluate(double* table, double* results) {
        if (!knots_[0]) return for_each_query(results, [&](int at, const Places& p) { return blend(table + at, p); });
        const auto size = static_cast<std::size_t>(table_.count());
        const scratch_buffer_t<double> storage(size * (derivative_count - 1));
        derivatives_[0] = table;
        for (unsigned k = 1; k < derivative_count; ++k) derivatives_[k] = storage.at(size * (k - 1));
        differentiate();
        for_each_query(results, [&](int at, const Places& p) { return spline_value(at, p); });
    }

private:
    using Places = std::array<Place, Axes>;
    static constexpr unsigned derivative_count = 1 << Axes;

    // The sizes of the grid of the queries, or else their number by the number of columns.
    Shape loop_counts() const {
        Shape counts(1, 1);
        if (queries_ == Queries::grid) {
            for (const TableAxis& axis : axes_) counts[axis.dim] = axis.queries.size();
            return counts;
        }
        return Shape(axes_[0].queries.size(), Axes == 1 ? table_[1] : 1);
    }

    // Stores value(start, places) in each result, where `start` is the position of the query's column in the table.
    template <class Value>
    void for_each_query(double* results, Value value) const {
        const bool grid = queries_ == Queries::grid;
        const Shape counts = loop_counts();
        Subscripts sub{};
        for (sub[2] = 0; sub[2] < counts[2]; ++sub[2]) {
            for (sub[1] = 0; sub[1] < counts[1]; ++sub[1]) {
                for (sub[0] = 0; sub[0] < counts[0]; ++sub[0]) {
                    Places places;
                    for (std::size_t a = 0; a < Axes; ++a) places[a] = (*places_[a])[sub[grid ? axes_[a].dim : 0]];
                    const bool outside = std::ranges::any_of(places, &Place::outside);
                    *results++ = outside ? ieee_nan : value(grid ? 0 : sub[1] * table_[0], places);
                }
            }
        }
    }

    // Interpolates linearly along the first `Left` axes. On a node its neighbours, which may be NaN, play no part.
    template <std::size_t Left = Axes>
    double blend(const double* corner, const Places& places) const {
        if constexpr (Left == 0) {
            return *corner;
        } else {
            const auto [low, high, fraction] = places[Left - 1];
            const double first = blend<Left - 1>(corner + low * strides_[Left - 1], places);
            if (low == high) return first;
            return first + fraction * (blend<Left - 1>(corner + high * strides_[Left - 1], places) - first);
        }
    }

    // Splines are linear in their data, so one through the values of other splines is fixed by the mixed derivatives
    // at the nodes, and a query needs only those at the corners of its cell.
    void differentiate() {
        for (std::size_t a = 0; a < Axes; ++a) {
            const Lines lines(table_, axes_[a].dim);
            const unsigned bit = 1 << a;
            for (unsigned along = 0; along < bit; ++along) {
                for (int line = 0; line < lines.count(); ++line) {
                    knots_[a]->find_slopes(lines.of(derivatives_[along], line),
                                           lines.of(derivatives_[along | bit], line));
                }
            }
        }
    }

    // Interpolates one of the derivatives with splines along the first `Left` axes.
    template <std::size_t Left = Axes>
    double spline_value(int corner, const Places& places, unsigned along = 0) const {
        if constexpr (Left == 0) {
            return derivatives_[along][corner];
        } else {
            constexpr std::size_t a = Left - 1;
            const auto [low, high, distance] = places[a];
            const auto value = [&](int node) { return spline_value<a>(corner + node * strides_[a], places, along); };
            const auto slope = [&](int node) {
                return spline_value<a>(corner + node * strides_[a], places, along | 1 << a);
            };
            const double width = axes_[a].nodes.pr[high] - axes_[a].nodes.pr[low];
            const auto all = knots_[a]->coefficients(width, value(low), value(high), slope(low), slope(high));
            const int order = knots_[a]->order();
            return horner(&all[all.size() - order], order, distance);
        }
    }

    const Shape table_;
    const std::array<TableAxis, Axes>& axes_;
    const Queries queries_;
    std::array<int, Axes> strides_;
    std::array<std::optional<scratch_buffer_t<Place>>, Axes> places_;

    // For the smooth method only. Bit a of the index of a derivative says that it is taken along axis a.
    std::array<std::unique_ptr<Knots>, Axes> knots_;
    std::array<double*, derivative_count> derivatives_{};
};

}  // namespace

template <std::size_t Axes>
M<double> interpolate(const M<double>& table, const std::array<TableAxis, Axes>& axes, Queries queries,
                      InterpMethod method, const Shape& shape) {
    if (shape.count() == 0) return {};
    if (error_too_large(shape.count())) return x_M;
    return unwinding_refusals([&]() -> M<double> {
        Interpolator<Axes> interpolator(shape_of(table), axes, queries);
        if (!interpolator.locate(method)) return x_M;
        if (table.size() == 0) return x_M;  // a table with axes is empty only when its storage was refused
        const M<double> values = make_array(shape, table.isc());
        interpolator.evaluate(table.pr, values.pr);
        if (table.isc()) interpolator.evaluate(table.pi, values.pi);
        values.getreal();
        return values;
    });
}

template M<double> interpolate(const M<double>&, const std::array<TableAxis, 1>&, Queries, InterpMethod, const Shape&);
template M<double> interpolate(const M<double>&, const std::array<TableAxis, 2>&, Queries, InterpMethod, const Shape&);
template M<double> interpolate(const M<double>&, const std::array<TableAxis, 3>&, Queries, InterpMethod, const Shape&);

}  // namespace arraxis

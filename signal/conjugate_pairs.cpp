// Ordering complex numbers into conjugate pairs.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "arith/arrays/dimensions.h"
#include "arith/arrays/ordering.h"
#include "arith/loops.h"
#include "arraxis/polynomials.h"
#include "arraxis/sorting.h"
#include "core/machine.h"
#include "core/report.h"

// Rearranges complex values so that each stands beside its conjugate, the one below the real axis
// first, with the real values after all pairs. cplxpair() cuts the array into lines along one
// dimension and hands each to paired(), which sorts the line, splits it by imaginary part, matches
// the two halves and then settles near ties. The matching relies on that sort, so the sort must
// come first. The tolerance is relative: it is multiplied by the magnitude of the values compared.
inline namespace arraxis {
namespace {

using Values = std::vector<Complex>;

struct Pair {
    Complex lower, upper;
};

// By ascending real part, and then by decreasing distance from the real axis.
void order_from_left(Values& values) {
    std::ranges::stable_sort(values, {},
                             [](Complex z) { return std::pair(key_of(z.real()), key_of(-std::abs(z.imag()))); });
}

// Gives each value below the real axis the nearest free conjugate above it. Both lists are ordered from the left.
std::optional<std::vector<Pair>> find_pairs(const Values& lower, Values upper, double tolerance) {
    if (lower.size() != upper.size()) return {};
    std::vector<Pair> pairs;
    for (auto first_free = upper.begin(); const Complex z : lower) {
        auto nearest = upper.end();
        double reach = tolerance * std::abs(z);
        // Real parts ascend in upper, so once one lies further right than the reach, the later
        // ones do too. The reach shrinks to the best distance found, which ends the search sooner.
        for (auto other = first_free; other != upper.end() && other->real() - z.real() <= reach; ++other) {
            const double distance = std::abs(*other - std::conj(z));
            // Written as a negation so that a NaN distance is rejected as well.
            if (!(distance <= reach)) continue;
            nearest = other;
            reach = distance;
            if (distance == 0) break;
        }
        if (nearest == upper.end()) return {};
        pairs.push_back({z, *nearest});
        // Moves the match to the front of the free values and steps past it. The rotation keeps
        // the others in order, which the next search needs; a plain swap would not.
        std::rotate(first_free++, nearest, nearest + 1);
    }
    return pairs;
}

// Pairs whose real parts agree within the tolerance go by decreasing distance from the real axis.
void order_ties(std::vector<Pair>& pairs, double tolerance) {
    for (auto first = pairs.begin(); first != pairs.end();) {
        // A group is measured from its first pair, not from neighbour to neighbour, so a long run
        // of small steps does not merge into one group.
        const auto last = std::find_if(first + 1, pairs.end(), [&, z = first->lower](const Pair& pair) {
            return pair.lower.real() - z.real() > tolerance * std::max(std::abs(z), std::abs(pair.lower));
        });
        std::ranges::stable_sort(first, last, {}, [](const Pair& pair) { return pair.lower.imag(); });
        first = last;
    }
}

// The pairs and then the real values; nothing when a complex value has no conjugate.
std::optional<Values> paired(Values values, double tolerance) {
    order_from_left(values);
    Values lower, upper, reals, result;
    for (const Complex z : values) {
        // A value with a negligible imaginary part counts as real but is stored unchanged. For
        // 1+2i, 3, 1-2i the result is 1-2i, 1+2i, 3.
        const bool is_complex = z.imag() != 0 && std::abs(z.imag()) > tolerance * std::abs(z);
        (!is_complex ? reals : z.imag() < 0 ? lower : upper).push_back(z);
    }
    std::optional<std::vector<Pair>> pairs = find_pairs(lower, std::move(upper), tolerance);
    if (!pairs) return {};
    order_ties(*pairs, tolerance);
    for (const Pair& pair : *pairs) result.insert(result.end(), {pair.lower, pair.upper});
    result.insert(result.end(), reals.begin(), reals.end());
    return result;
}

}  // namespace

M<double> cplxpair(M<double> x) { return cplxpair(x, nop_M); }
M<double> cplxpair(M<double> x, M<double> tol) { return cplxpair(x, tol, zero_M); }

M<double> cplxpair(M<double> x, M<double> tol, const M<double>& dim) {
    if (x.size() == 0) return nop_M;
    const std::optional<int> along = validate_dim("cplxpair", x, dim);
    if (!along) return x_M;
    if (!x.isc()) return sort(x, *along + 1);

    x.getfull();
    const double tolerance = first_value_or(tol, 100 * machine_eps);
    const M<double> result = make_array(shape_of(x), true);
    const Lines lines(shape_of(x), *along);
    Values values(lines.length);
    for (int line = 0; line < lines.count(); ++line) {
        const int start = lines.start(line);
        for (int k = 0; k < lines.length; ++k) values[k] = stored_value(x, start + k * lines.stride);
        const std::optional<Values> ordered = paired(values, tolerance);
        // One line that cannot be paired fails the whole call.
        if (!ordered) return fail("cplxpair: complex values cannot be paired");
        for (int k = 0; k < lines.length; ++k) store_value(result, start + k * lines.stride, (*ordered)[k]);
    }
    return result;
}

}  // namespace arraxis

// Permutations, combinations and binomial coefficients.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "arith/scalar/real.h"
#include "arraxis/number_theory.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

using Positions = std::vector<int>;

// A matrix of `count` rows of elements of v. The first row takes those at the given positions, and `advance` turns
// the positions of one row into those of the next.
template <class Advance>
M<double> arrangements(const M<double>& v, double count, Positions positions, Advance advance) {
    return unwinding_refusals([&]() -> M<double> {
        const int width = static_cast<int>(positions.size());
        const M<double> source = as_full(v);
        M<double> result = make_array({static_cast<int>(count), width}, source.isc());
        copy_class_flags(result, source);
        for (int row = 0; row < count; ++row) {
            if (row > 0) advance(positions);
            for (int col = 0; col < width; ++col) {
                store_value(result, row + col * result.rows(), stored_value(source, positions[col]));
            }
        }
        return result;
    });
}

// The lexicographic successor of a choice from n positions, which must not be the last.
void next_combination(Positions& chosen, int n) {
    auto moved = chosen.end() - 1;
    for (int highest = n - 1; *moved == highest; --highest) --moved;
    std::iota(moved, chosen.end(), *moved + 1);
}

// (a + b)! / (a! b!) for whole a, b >= 0, exact below 2^53. No factor is below 2, so overflow soon ends a long loop.
double binomial_of_parts(double a, double b) {
    if (std::isnan(a + b)) return qv_nan();
    const auto [fewer, more] = std::minmax(a, b);
    double product = 1;
    for (int k = 1; k <= fewer && std::isfinite(product); ++k) {
        const double common = product < 0x1p53 ? std::gcd(static_cast<std::int64_t>(product), k) : k;
        product = product / common * ((more + k) / (k / common));
    }
    return product;
}

double binomial(double m, double k) {
    if (k < 0 || (k > m && m >= 0)) return 0;
    if (m < 0) return alternating_sign(k) * binomial_of_parts(k, -m - 1);
    return binomial_of_parts(k, m - k);
}

}  // namespace

// Read from right to left, the rows are in lexicographic order.
M<double> perms(const M<double>& v) {
    const int n = v.size();
    if (n == 0) return nop_M;
    const double count = qv_gamma(n + 1.0);
    if (error_too_large(count * n)) return x_M;
    Positions first(n);
    std::iota(first.rbegin(), first.rend(), 0);
    return arrangements(v, count, first, [](Positions& order) { std::next_permutation(order.rbegin(), order.rend()); });
}

M<double> nchoosek(const M<double>& v, const M<double>& k) {
    const int n = v.size();
    if (n == 0) return nop_M;
    const double width = std::trunc(first_value(k));
    if (n == 1) return binomial(std::trunc(first_value(v)), width);
    if (!(width >= 1 && width <= n)) return nop_M;
    const double count = binomial(n, width);
    if (error_too_large(count * width)) return x_M;
    Positions first(static_cast<int>(width));
    std::iota(first.begin(), first.end(), 0);
    return arrangements(v, count, first, [n](Positions& chosen) { next_combination(chosen, n); });
}

}  // namespace arraxis

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "arith/scalar/complex.h"
#include "arraxis/predicates.h"
#include "arraxis/singular_values.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/text.h"

inline namespace arraxis {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

double modulus_at(const M<double>& x, int k) { return x.pi ? cplx_abs(x.pr + k, x.pi + k) : std::abs(x.pr[k]); }

bool has_nan(const M<double>& x) {
    const auto is_nan = [](double part) { return std::isnan(part); };
    return std::ranges::any_of(real_parts(x), is_nan) || std::ranges::any_of(imag_parts(x), is_nan);
}

double largest_modulus(const M<double>& x) {
    double largest = 0;
    for (int k = 0; k < x.nnz; ++k) largest = std::max(largest, modulus_at(x, k));
    return largest;
}

double smallest_modulus(const M<double>& x) {
    double smallest = x.nnz < x.size() ? 0 : infinity;
    for (int k = 0; k < x.nnz; ++k) smallest = std::min(smallest, modulus_at(x, k));
    return smallest;
}

// The sum of (|x| / unit)^p, with the zeros that a sparse x does not store.
double power_sum(const M<double>& x, double p, double unit) {
    double sum = x.nnz < x.size() ? (x.size() - x.nnz) * std::pow(0.0, p) : 0;
    if (p == 2 && unit == 1) {
        for (const double part : real_parts(x)) sum += part * part;
        for (const double part : imag_parts(x)) sum += part * part;
    } else if (p == 1 && unit == 1) {
        for (int k = 0; k < x.nnz; ++k) sum += modulus_at(x, k);
    } else {
        for (int k = 0; k < x.nnz; ++k) sum += std::pow(modulus_at(x, k) / unit, p);
    }
    return sum;
}

double root(double sum, double p) { return p == 2 ? std::sqrt(sum) : std::pow(sum, 1 / p); }

// The norm of all elements as one vector.
double elementwise_norm(const M<double>& x, double p) {
    if (p == infinity) return largest_modulus(x);
    if (p == -infinity) return smallest_modulus(x);
    const double sum = power_sum(x, p, 1);
    if (p > 0 && (sum == infinity || sum < DBL_MIN)) {
        const double unit = largest_modulus(x);
        if (unit != 0 && unit != infinity) return unit * root(power_sum(x, p, unit), p);
    }
    return root(sum, p);
}

// The largest sum of the moduli in one of the columns (p = 1) or rows (p = Inf).
double largest_line_sum(const M<double>& x, double p) {
    const int rows = x.rows();
    std::vector<double> sums(p == 1 ? x.cols() : rows);
    for (int k = 0; k < x.nnz; ++k) {
        const int position = stored_position(x, k);
        sums[p == 1 ? position / rows : position % rows] += modulus_at(x, k);
    }
    return std::ranges::max(sums);
}

struct Selector {
    double p;
    bool elementwise;
};

// Nothing when p names no norm of x.
std::optional<Selector> select_norm(const M<double>& x, const M<double>& p) {
    if (isempty(p)) return std::nullopt;
    double order = first_value(p);
    if (p.isstr()) {
        const std::string name = text_of(p);
        if (name == "fro") return Selector{2, true};
        if (name != "inf") return std::nullopt;
        order = infinity;
    }
    if (isvector(x)) return Selector{order, true};
    if (order == 1 || order == 2 || order == infinity) return Selector{order, false};
    return std::nullopt;
}

}  // namespace

M<double> norm(M<double> x) { return norm(x, 2); }

M<double> norm(M<double> x, M<double> p) {
    if (error_2d(x, "norm")) return x_M;
    if (isempty(x)) return not_a_number;
    const std::optional<Selector> selector = select_norm(x, p);
    if (!selector) return fail("norm: x matrix, P not 1, 2, inf or fro");
    if (has_nan(x)) return not_a_number;
    if (selector->elementwise) return elementwise_norm(x, selector->p);
    return selector->p == 2 ? svd(x)[1] : largest_line_sum(x, selector->p);
}

}  // namespace arraxis

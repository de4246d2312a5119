/*
 * Computes vector and matrix norms. norm(x) first tries a plain sum of squares and falls back to
 * norm(x, 2), which checks the input, turns P into a selector and then treats all elements as one
 * vector, sums the moduli along lines, or takes the first singular value. The helpers loop over
 * stored elements, so the zeros of sparse input are accounted for separately.
 */
#include "linalg/norm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "arraxis/predicates.h"
#include "arraxis/singular_values.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/text.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

bool has_nan(const M<double>& x) {
    const auto is_nan = [](double part) { return std::isnan(part); };
    return std::ranges::any_of(real_parts(x), is_nan) || std::ranges::any_of(imag_parts(x), is_nan);
}

double smallest_modulus(const M<double>& x) {
    double smallest = x.nnz < x.size() ? 0 : ieee_inf;
    for (int k = 0; k < x.nnz; ++k) smallest = std::min(smallest, modulus_at(x, k));
    return smallest;
}

// The sum of (|x| / unit)^p, with the zeros that a sparse x does not store.
double power_sum(const M<double>& x, double p, double unit) {
    // pow(0, p) is 0 for p > 0, 1 for p = 0 and Inf for p < 0, so for p = -1 one zero makes the
    // sum Inf and root() turns that into 0.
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
    if (p == ieee_inf) return largest_modulus(x);
    if (p == -ieee_inf) return smallest_modulus(x);
    const double sum = power_sum(x, p, 1);
    // Powers can overflow or underflow though the norm itself fits. For [3e200 4e200] and p = 2
    // the sum is Inf; with unit 4e200 it is 0.5625 + 1 = 1.5625, and 4e200 * 1.25 gives 5e200.
    if (p > 0 && (sum == ieee_inf || sum < machine_realmin)) {
        const double unit = largest_modulus(x);
        if (unit != 0 && unit != ieee_inf) return unit * root(power_sum(x, p, unit), p);
    }
    return root(sum, p);
}

// The largest sum of the moduli in one of the columns (p = 1) or rows (p = Inf).
double largest_line_sum(const M<double>& x, double p) {
    const int rows = x.rows();
    const M<double> sums = zero_array({p == 1 ? x.cols() : rows, 1});
    for (int k = 0; k < x.nnz; ++k) {
        // Positions run down the columns from 0: with 3 rows, position 7 lies in column 2 and row
        // 1.
        const int position = stored_position(x, k);
        sums.pr[p == 1 ? position / rows : position % rows] += modulus_at(x, k);
    }
    // x is not empty here, since norm() has answered that case, so there is a line to take the
    // maximum of.
    return std::ranges::max(real_parts(sums));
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
        order = ieee_inf;
    }
    if (isvector(x)) return Selector{order, true};
    if (order == 1 || order == 2 || order == ieee_inf) return Selector{order, false};
    return std::nullopt;
}

}  // namespace

std::optional<double> plain_vector_norm(const M<double>& x) {
    if (x.ndims != 2 || (x.rows() != 1 && x.cols() != 1) || x.issparse() || x.pi) return std::nullopt;
    const double sum = power_sum(x, 2, 1);
    if (!(sum >= machine_realmin && sum < ieee_inf)) return std::nullopt;  // NaN, overflow or underflow
    return std::sqrt(sum);
}

M<double> norm(M<double> x) {
    if (const std::optional<double> length = plain_vector_norm(x)) return *length;
    return norm(x, 2);
}

M<double> norm(M<double> x, M<double> p) {
    if (error_2d(x, "norm")) return x_M;
    if (isempty(x)) return ieee_nan;
    const std::optional<Selector> selector = select_norm(x, p);
    if (!selector) return fail("norm: x matrix, P not 1, 2, inf or fro");
    // The searches for a largest or smallest modulus pass over NaN, so it has to be caught before
    // them.
    if (has_nan(x)) return ieee_nan;
    if (selector->elementwise) return elementwise_norm(x, selector->p);
    return selector->p == 2 ? svd(x)[1] : largest_line_sum(x, selector->p);
}

}  // namespace arraxis

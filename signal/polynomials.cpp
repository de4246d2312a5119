/*
 * Works on polynomials held as coefficient vectors with the highest power first: builds them from
 * roots, finds their roots, evaluates, fits and differentiates them. The roots are the eigenvalues
 * of a companion matrix, and poly goes the other way by multiplying out one factor for each finite
 * root or eigenvalue. Leading zeros are stripped before the companion matrix is built, as that
 * divides by the first coefficient.
 */
#include "arraxis/polynomials.h"

#include <algorithm>
#include <cmath>

#include "arith/engine/processor.h"
#include "arraxis/eigenvalues.h"
#include "arraxis/elementwise.h"
#include "arraxis/factorizations.h"
#include "arraxis/filters.h"
#include "arraxis/linear_systems.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/ranges.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "linalg/operands.h"
#include "signal/coefficients.h"
#include "signal/operands.h"

inline namespace arraxis {
namespace {

// Multiplies out the factors x - root, for the finite elements of a full array.
M<double> expanded(const M<double>& root_values) {
    const M<double> coefficients = zero_array({1, root_values.size() + 1}, root_values.isc());
    int count = 1;
    with_element_type(coefficients, [&]<class T>(T) {
        const kernels::VectorView<T> c = vector_of<T>(coefficients);
        c(1) = 1;
        for (int k = 1; k <= root_values.size(); ++k) {
            const T root = vector_of<T>(root_values)(k);
            if (!std::isfinite(kernels::real_part(root)) || !std::isfinite(kernels::imaginary_part(root))) continue;
            // Runs downwards so that c(place - 1) is still the coefficient from before this root.
            // The roots 2 and 3 take 1 0 0 to 1 -2 0 and then to 1 -5 6.
            for (int place = ++count; place > 1; --place) c(place) -= root * T(c(place - 1));
        }
    });
    return resized(coefficients, 1, count);
}

// Horner's rule on real data. A block of points advances together, as a single one must wait for each of its steps.
void evaluate_real(std::span<const double> p, std::span<const double> x, double* y) {
    constexpr std::size_t block_length = 512;
    run_widened([&] {
        for (std::size_t start = 0; start < x.size(); start += block_length) {
            const std::size_t end = std::min(start + block_length, x.size());
            std::fill(y + start, y + end, p[0]);
            for (const double coefficient : p.subspan(1)) {
                for (std::size_t k = start; k < end; ++k) y[k] = x[k] * y[k] + coefficient;
            }
        }
    });
}

// u' v, one term of the product rule. That of a constant u is the scalar 0, whatever v holds.
M<double> derivative_times(const M<double>& u, const M<double>& v) {
    // An empty u has degree -1 and so counts as constant. For the coefficients 3 2 1 the constant
    // term is cut off and 3 2 is multiplied by 2 1, which gives 6 2.
    const int degree = u.size() - 1;
    if (degree < 1 || isempty(v)) return 0;
    return conv(times(resized(as_row(u), 1, degree), colon(degree, -1, 1)), as_row(v));
}

M<double> strip_leading_zeros(const M<double>& p) {
    const M<double> rest = without_leading_zeros(p);
    return isempty(rest) ? M<double>(0) : rest;
}

}  // namespace

// The position is 0-based and in storage order, so in a full array it is also the number of zeros
// in front. Without a nonzero element it is x.nnz, one past the end.
int first_nonzero(const M<double>& x) {
    int position = 0;
    while (position < x.nnz && stored_value(x, position) == 0.0) ++position;
    return position;
}

M<double> without_leading_zeros(const M<double>& p) {
    const M<double> row = as_row(p);
    const int zero_count = first_nonzero(row);
    // For 0 0 3 1 this takes elements 3 to 4. Zeros alone make the range empty, and with it the
    // result.
    return zero_count == 0 ? row : M<double>(row(colon(zero_count + 1, row.size())));
}

// The first coefficient must not be zero. The eigenvalues are the roots: 1 -5 6 gives the rows 5
// -6 and 1 0, with eigenvalues 2 and 3.
M<double> companion_matrix(const M<double>& p) {
    const int order = p.size() - 1;
    if (order < 1) return nop_M;
    if (error_too_large(1.0 * order * order)) return x_M;
    const M<double> first_row = -rdivide(p(colon(2, order + 1)), p(1));
    return vertcat(first_row, identity_matrix(order - 1, order));
}

M<double> poly(M<double> x) {
    if (isempty(x)) return 1;
    return unwinding_refusals([&] {
        const M<double> root_values = isvector(x) ? as_full(x) : eig(x);
        if (failed(root_values)) return x_M;
        const M<double> c = expanded(root_values);
        const auto is_significant = [](double part) { return std::abs(part) >= machine_eps; };
        // The complex eigenvalues of a real matrix come in conjugate pairs, so imaginary parts
        // left in the coefficients are rounding errors and are dropped. For a complex x they stay
        // if any reaches machine_eps.
        return x.isc() && std::ranges::any_of(imag_parts(c), is_significant) ? c : real(c);
    });
}

M<double> roots(M<double> p) {
    if (isempty(p)) return nop_M;
    if (!isvector(p)) return fail("roots: %s is not a vector", p);
    return unwinding_refusals([&] {
        const M<double> c = without_leading_zeros(p);
        if (isempty(c)) return nop_M;
        int count = c.size();
        while (stored_value(c, count - 1) == 0.0) --count;
        // Each trailing zero is a root at exactly 0, split off here so that eig need not find it.
        // For 2 -6 0 count is 2, the companion matrix is 3 and the roots are 0 and 3.
        const M<double> companion = companion_matrix(resized(c, 1, count));
        return failed(companion) ? x_M : vertcat(zero_array({c.size() - count, 1}), eig(companion));
    });
}

M<double> polyval(M<double> p, M<double> x) {
    if (isempty(p) || isempty(x)) return zero_array(shape_of(x));
    return unwinding_refusals([&] {
        p.getfull();
        x.getfull();
        const M<double> y = make_array(shape_of(x), iscomplex(p) || x.isc());
        if (y.isc()) {
            const auto coefficient = [&](int k) { return stored_value(p, k); };
            for (int k = 0; k < y.nnz; ++k) store_value(y, k, polynomial_value(p.nnz, coefficient, stored_value(x, k)));
        } else {
            evaluate_real(real_parts(p), real_parts(x), y.pr);
        }
        return y;
    });
}

M<double> polyvalm(M<double> p, M<double> x) {
    if (error_square(x, "polyvalm")) return x_M;
    if (isempty(p) || isempty(x)) return zero_array(shape_of(x));
    return unwinding_refusals([&] {
        p.getfull();
        const M<double> identity = identity_matrix(x.rows(), x.cols());
        // Horner's rule with matrix products: 1 -5 6 gives x (x - 5 I) + 6 I. The identity keeps
        // each coefficient on the diagonal, where a bare scalar would be added to every element.
        M<double> y = times(p(1), identity);
        for (int k = 2; k <= p.size(); ++k) y = times(p(k), identity) + x * y;
        return y;
    });
}

M<double> polyfit(M<double> x, M<double> y, const M<double>& n) {
    if (isempty(n)) return fail("polyfit: n may not be empty");
    const int points = x.size(), degree = std::max(round_int(first_value(n)), 0);
    y.reshape(points, 1);
    if (y.size() != points || error_too_large(points * (degree + 1.0))) return x_M;
    if (points == 0) return nop_M;
    return unwinding_refusals([&] {
        const M<double> powers = power(repmat(as_column(x), 1, degree + 1), repmat(colon(0, degree), points, 1));
        M<double> q, r;
        qr(powers, 0, i_o, q, r);
        // The solution is a column that starts with the coefficient of power 0, as the columns of
        // powers do. Three quarter turns make it a row with the highest power first, the order
        // polyval reads.
        return rot90(mldivide(r, ctranspose(q) * as_full(y)), 3);
    });
}

M<double> polyder(const M<double>& u) { return polyder(u, one_M); }

M<double> polyder(const M<double>& u, const M<double>& v) {
    // Unless one is the scalar 0, both terms have u.size() + v.size() - 2 coefficients, so they
    // add up without padding.
    return unwinding_refusals([&] { return strip_leading_zeros(derivative_times(u, v) + derivative_times(v, u)); });
}

M<double> polyder(const M<double>& u, i_o_t, Mr<double> q, Mr<double> d) { return polyder(u, one_M, i_o, q, d); }

M<double> polyder(const M<double>& u, const M<double>& v, i_o_t, Mr<double> q, Mr<double> d) {
    return unwinding_refusals_to(
        [&] {
            const M<double> numerator = strip_leading_zeros(derivative_times(u, v) - derivative_times(v, u));
            const M<double> denominator = strip_leading_zeros(conv(v, v));
            q = numerator;
            d = denominator;
            return x_M;
        },
        q, d);
}

}  // namespace arraxis

/*
 * Converts linear systems between state space, transfer function and zeros with poles and gains.
 * The transfer function is the hub: the other two forms each convert to it and from it, not
 * directly to each other. A state space is first cut down by single_input, then expanded through
 * characteristic polynomials, and clear_residue may clean the numerator afterwards. Conversions
 * out of a transfer function start with tf_normalize, so that the rest can count on a leading 1 in
 * a den that has a nonzero coefficient.
 */
#include "signal/systems/forms.h"

#include <algorithm>
#include <vector>

#include "arith/arrays/arguments.h"
#include "arraxis/elementwise.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/polynomials.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/ranges.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/subscripts/selection.h"
#include "linalg/operands.h"
#include "signal/coefficients.h"
#include "signal/operands.h"

inline namespace arraxis {
namespace {

// A coefficient is taken for a rounding error up to this multiple of its scale.
constexpr double residue_level = 10 * machine_eps;

constexpr const char* sizes_disagree = "ss2tf: a, b, c and d do not make a system with one input";

// The full x(row, :), or x_M when that has been reported as out of range.
M<double> selected_row(const M<double>& x, int row) {
    const M<double> selected = x(row, c_p);
    // The subscript above comes first because it is what reports a row out of range; this only
    // turns its result into x_M.
    return row <= x.rows() ? selected : x_M;
}

// poly() of a square matrix, which keeps its degree when the eigenvalues are not finite.
M<double> characteristic_polynomial(const M<double>& a) {
    const M<double> c = poly(a);
    // poly leaves out roots that are not finite, which would make the row too short for the
    // numerator and denominator to line up. NaN in the full length takes its place.
    return c.size() == a.rows() + 1 ? c : nan_array({1, a.rows() + 1});
}

// det(s I - a + b c) - det(s I - a) is the numerator of c (s I - a)^-1 b.
M<double> numerator_of(const StateSpace& system, int output, const M<double>& den) {
    const M<double> weights = selected_row(system.c, output);
    const M<double> feedback = failed(weights) ? x_M : system.b * weights;
    const M<double> closed_loop = failed(feedback) ? x_M : system.a - feedback;
    if (failed(closed_loop)) return x_M;
    // The arithmetic above lets scalars through: a 1 by 1 b and c would be subtracted from every
    // element of a larger a. The shapes are therefore checked even though nothing failed.
    if (shape_of(system.b) != Shape(system.a.rows(), 1) || weights.size() != system.a.cols()) {
        return fail(sizes_disagree);
    }
    // The - 1 subtracts det(s I - a), and d adds its own multiple of den. With a = -2, b = 1, c =
    // 3 and d = 0, the closed loop -5 gives 1 5, less 1 2 leaves 0 3, that is 3 / (s + 2).
    return characteristic_polynomial(closed_loop) + times(system.d(output) - 1, den);
}

// Makes both full, and den a row that starts with 1.
void tf_normalize(TransferFunction& system) {
    const M<double> rest = without_leading_zeros(system.den);
    // A den of zeros alone keeps its length here instead of becoming empty.
    system.den = isempty(rest) ? as_row(system.den) : rest;
    system.num.getfull();
    if (isempty(system.den)) return;
    const M<double> leading = system.den(1);
    // Both are divided by the same number, which keeps their ratio: 4 over 0 2 6 becomes 2 over 1
    // 3.
    system.num = rdivide(system.num, leading);
    system.den = rdivide(system.den, leading);
}

// The full matrix with columns dropped, or columns of zeros added, at its left.
M<double> right_aligned(const M<double>& x, int width) {
    if (x.cols() <= width) return horzcat(zero_array({x.rows(), width - x.cols()}), x);
    return x(c_p, colon(x.cols() - width + 1, x.cols()));
}

// A full numerator with elements, from its first column that is more than rounding errors, or else its last.
M<double> significant_columns(const M<double>& num) {
    const double threshold = residue_level * std::min(1.0, largest_modulus(num));
    int position = 0;
    while (position < num.size() - 1 && modulus_at(num, position) <= threshold) ++position;
    // The scan runs down the columns, so the division counts whole columns and rounds a partial
    // one down, which keeps it. With the rows 0 0 1 and 0 2 3, position is 3 and 3 / 2 drops one
    // column.
    return right_aligned(num, num.cols() - position / num.rows());
}

}  // namespace

M<double> selected_columns(const M<double>& x, const M<double>& which) {
    const M<double> subscript = as_full(which), selected = as_full(x)(c_p, subscript);
    return Positions(&subscript, x.cols()).all_below(x.cols()) ? selected : x_M;
}

std::optional<StateSpace> single_input(StateSpace system, const M<double>& iu) {
    for (M<double>* matrix : {&system.a, &system.b, &system.c, &system.d}) {
        if (error_2d(*matrix, "ss2tf")) return {};
        matrix->getfull();
    }
    for (M<double>* matrix : {&system.b, &system.d}) {
        if (isempty(*matrix)) continue;
        const M<double> selected = selected_columns(*matrix, iu);
        if (failed(selected)) return {};
        *matrix = selected;
    }
    // Gives numerator_of an element d(output) to read for every row of c.
    if (isempty(system.d)) system.d = zero_array({system.c.rows(), 1});
    return system;
}

std::optional<TransferFunction> transfer_function_of(const StateSpace& system) {
    if (error_square(system.a, "eig")) return {};
    const M<double> den = characteristic_polynomial(system.a);
    // Without b and c no input reaches an output through the states, so d itself is the numerator.
    if (isempty(system.b) && isempty(system.c)) {
        if (system.d.cols() > 1) return refuse(sizes_disagree);
        return TransferFunction{system.d, isempty(system.a) && isempty(system.d) ? nop_M : den};
    }
    M<double> num = zero_array({system.d.rows(), den.size()});
    for (int output = 1; output <= num.rows(); ++output) {
        const M<double> row = numerator_of(system, output, den);
        if (failed(row)) return {};
        num(output, c_p) = row;
    }
    return TransferFunction{num, den};
}

// Without a direct term the numerator starts with as many zeros as the sequence c b, c a b, c a^2 b ... does.
void clear_residue(M<double>& num, const StateSpace& system) {
    if (isempty(system.b)) return;
    const int order = system.a.rows();
    const M<double> a_magnitudes = abs(system.a);
    for (int output = 1; output <= num.rows(); ++output) {
        if (element_at(system.d, output - 1) != 0.0) continue;
        M<double> row = system.c(output, c_p), row_bound = abs(row);
        for (int step = 1; step <= order; ++step) {
            // The bound grows with the magnitudes that went into the product, so cancellation down
            // to rounding level counts as zero. With a = [0 1; 0 0], b = [0; 1] and c = [1 0], c b
            // is 0 and clears column 2, then c a b is 1 and ends the loop. A NaN ends it too, as
            // its comparison is false.
            if (!istrue(abs(row * system.b) <= residue_level * order * (row_bound * abs(system.b)))) break;
            num(output, step + 1) = 0.0;
            row = row * system.a;
            row_bound = row_bound * a_magnitudes;
        }
    }
}

std::optional<TransferFunction> transfer_function_of(const ZerosPolesGains& system) {
    const auto& [z, p, k] = system;
    if (error_2d(z, "zp2tf")) return {};
    const M<double> gains = as_column(k), den = real(poly(as_column(p)));
    if (!isempty(z) && gains.size() < z.cols()) return refuse("zp2tf: k is too small");

    std::vector<M<double>> rows;
    // Rows can differ in length because poly skips infinite zeros. They are collected first, as
    // the common width is known only at the end, and then aligned on their constant terms.
    int width = den.size();
    for (int output = 1; output <= (isempty(z) ? gains.size() : z.cols()); ++output) {
        rows.push_back(times(gains(output), isempty(z) ? one_M : real(poly(z(c_p, output)))));
        width = std::max(width, rows.back().size());
    }
    if (error_too_large(1.0 * rows.size() * width)) return {};
    M<double> num = zero_array({static_cast<int>(rows.size()), width});
    for (int output = 1; output <= num.rows(); ++output) num(output, c_p) = right_aligned(rows[output - 1], width);
    return TransferFunction{num, den};
}

std::optional<StateSpace> state_space_of(TransferFunction system) {
    if (error_2d(system.num, "tf2ss")) return {};
    tf_normalize(system);
    const auto& [num, den] = system;
    const int width = den.size();
    // Columns beyond the width of den are allowed if they hold only zeros. Storage runs by
    // columns, so they are the first elements of num. A num no wider than den makes the bound 0 or
    // less and passes.
    if (first_nonzero(num) < 1.0 * (num.cols() - width) * num.rows()) {
        return refuse("tf2ss: numerator order exceeds denominator order");
    }
    const M<double> a = companion_matrix(den);
    if (failed(a) || error_too_large(1.0 * num.rows() * width)) return {};
    StateSpace result{a, identity_matrix(a.rows(), 1), nop_M, nop_M};
    if (isempty(num) || isempty(den)) return result;

    const M<double> aligned = right_aligned(num, width);
    result.d = aligned(c_p, 1);
    // Takes the direct term out of the numerator. For 2 3 over 1 5, d is 2 and c is 3 - 2 * 5 =
    // -7, and 2 - 7 / (s + 5) is the same system.
    if (width > 1) result.c = right_aligned(aligned, width - 1) - result.d * right_aligned(den, width - 1);
    return result;
}

std::optional<ZerosPolesGains> zeros_poles_gains_of(TransferFunction system) {
    if (error_2d(system.num, "tf2zp")) return {};
    tf_normalize(system);
    const M<double> poles = roots(system.den);
    if (failed(poles)) return {};
    if (isempty(system.num)) return ZerosPolesGains{nop_M, poles, nop_M};

    const M<double> num = significant_columns(system.num);
    // Outputs with fewer zeros than the others keep Inf in their spare places, which poly skips on
    // the way back. The gain of an all-zero row stays 0.
    ZerosPolesGains result{filled_array({num.cols() - 1, num.rows()}, ieee_inf), poles, zero_array({num.rows(), 1})};
    for (int output = 1; output <= num.rows(); ++output) {
        const M<double> row = without_leading_zeros(num(output, c_p)), found = roots(row);
        if (failed(found)) return {};
        if (!isempty(found)) result.z(colon(1, found.size()), output) = found;
        if (!isempty(row)) result.k(output) = row(1);
    }
    return result;
}

}  // namespace arraxis

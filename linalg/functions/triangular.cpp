#include "linalg/functions/triangular.h"

#include <cmath>

#include "arraxis/linear_systems.h"
#include "arraxis/operators.h"
#include "arraxis/product.h"
#include "core/machine.h"
#include "linalg/eigen/rescaling.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// The angle by which rounding can turn an eigenvalue of multiplicity up to four.
constexpr double cluster_angle = 1e-3;

constexpr int most_roots = 64;
constexpr int most_terms = 200;
constexpr double series_radius = 0.25;

bool lies_on_cut(kernels::Complex z) { return z.re < 0 && std::abs(z.im) <= cluster_angle * -z.re; }

template <class Property>
bool has_on_diagonal(const M<double>& t, Property property) {
    for (int k = 0; k < t.rows(); ++k) {
        const Complex z = stored_value(t, k * (t.rows() + 1));
        if (property(kernels::Complex(z.real(), z.imag()))) return true;
    }
    return false;
}

// The root of the diagonal element z of t: from the upper side of the cut if only rounding has put z below it.
kernels::Complex diagonal_root(kernels::Complex z, const M<double>& t, Origin origin) {
    const auto is_twin_above = [z](kernels::Complex w) { return w.im >= 0 && modulus(w - z) <= cluster_angle * -z.re; };
    const bool strayed =
        z.im < 0 && lies_on_cut(z) && (origin == Origin::real_matrix || has_on_diagonal(t, is_twin_above));
    return strayed ? -square_root(z) : square_root(z);
}

// log(I + x) = x - x^2 / 2 + x^3 / 3 - ...
M<double> logarithmic_series(const M<double>& x) {
    M<double> sum = x;
    M<double> power = x;
    for (int k = 2; k <= most_terms && column_sum_norm(power) > machine_eps * column_sum_norm(sum); ++k) {
        power = -power * x;
        sum = sum + power / M<double>(k);
    }
    return sum;
}

// The series loses a bit of the diagonal for each root that was taken, but these elements are known directly.
void restore_diagonal(const M<double>& logarithm, const M<double>& first_root) {
    for (int k = 0; k < logarithm.size(); k += logarithm.rows() + 1) {
        store_value(logarithm, k, 2.0 * std::log(stored_value(first_root, k)));
    }
}

}  // namespace

bool has_negative_diagonal(const M<double>& t) { return has_on_diagonal(t, lies_on_cut); }

M<double> triangular_root(const M<double>& t, Origin origin) {
    const M<double> root = working_copy(t, true);
    const auto r = matrix_of<kernels::Complex>(root);
    for (int col = 1; col <= r.cols(); ++col) {
        r(col, col) = diagonal_root(r(col, col), t, origin);
        for (int row = col - 1; row >= 1; --row) {
            if (r(row, col) == 0) continue;  // even where the divisor is zero too
            r(row, col) /= r(row, row) + r(col, col);
            kernels::axpy(-r(row, col), r.column(row).first(row - 1), r.column(col));
        }
    }
    root.getreal();
    return root;
}

M<double> triangular_logarithm(const M<double>& t, Origin origin) {
    if (has_on_diagonal(t, [](kernels::Complex z) { return z == 0; })) return nan_array(shape_of(t));
    const M<double> identity = identity_matrix(t.rows(), t.rows());
    const M<double> first_root = triangular_root(t, origin);
    M<double> root = t;
    int roots = 0;
    for (; roots < most_roots && column_sum_norm(root - identity) >= series_radius; ++roots) {
        root = roots == 0 ? first_root : triangular_root(root, origin);
    }
    const M<double> logarithm = working_copy(logarithmic_series(root - identity), true);
    scale_by_power_of_2(logarithm, roots);
    if (roots > 0) restore_diagonal(logarithm, first_root);
    logarithm.getreal();
    return logarithm;
}

}  // namespace arraxis

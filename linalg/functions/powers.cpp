// Roots, logarithms and powers of a matrix: from its eigenvectors, or from its Schur form when those are dependent.
#include <algorithm>
#include <cmath>
#include <optional>

#include "arraxis/elementwise.h"
#include "arraxis/linear_systems.h"
#include "arraxis/manipulation.h"
#include "arraxis/matrix_functions.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/reductions.h"
#include "arraxis/special_matrices.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/eigen/eigensystem.h"
#include "linalg/eigen/forms.h"
#include "linalg/functions/triangular.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// Eigenvectors whose condition number is above this would cost the result too many digits.
constexpr double worst_condition = 1e6;

// How far off the axis a simple real eigenvalue may lie when it was found in complex arithmetic.
constexpr double rounding_angle = 1e-13;

// Nothing when the square matrix is defective, or nearly so. The exact condition number costs little beside the
// eigenvectors, and an estimate would err on the unsafe side.
std::optional<Eigensystem> diagonalise(const M<double>& a) {
    const Eigensystem found = eig_worker(a, Wanted::vectors);
    if (failed(found.values) || !all_finite(found.vectors)) return found;
    if (column_sum_norm(found.vectors) * column_sum_norm(inv(found.vectors)) <= worst_condition) return found;
    return {};
}

// The matrix with the same eigenvectors and other eigenvalues.
M<double> with_eigenvalues(const Eigensystem& system, const M<double>& values) {
    return system.vectors * diag(values) / system.vectors;
}

bool has_negative_real(const M<double>& values) {
    for (int k = 0; k < values.size(); ++k) {
        const Complex lambda = stored_value(values, k);
        if (std::abs(lambda.imag()) < rounding_angle * -lambda.real()) return true;
    }
    return false;
}

bool is_nearly_real(const M<double>& x) {
    const double largest = largest_modulus(x);
    const auto is_small = [&](double part) { return std::abs(part) < machine_eps * largest; };
    return std::isfinite(largest) && std::ranges::all_of(imag_parts(x), is_small);
}

// A function whose branch cut is the negative real axis.
struct PrincipalFunction {
    const char* name;
    M<double> (*of_elements)(const M<double>& x);
    M<double> (*of_triangle)(const M<double>& t, Origin origin);
    M<double> (*inverse)(const M<double>& x);
};

constexpr PrincipalFunction root{"sqrtm", [](const M<double>& x) { return msqrt(x); }, triangular_root,
                                 [](const M<double>& x) { return x * x; }};
constexpr PrincipalFunction logarithm{"logm", [](const M<double>& x) { return log(x); }, triangular_logarithm,
                                      [](const M<double>& x) { return expm(x); }};

M<double> without_rounding_part(const M<double>& x, bool must_be_real) {
    x.getreal();
    return x.isc() && (must_be_real || is_nearly_real(x)) ? real(x) : x;
}

M<double> from_schur_form(const PrincipalFunction& f, const M<double>& a) {
    const bool is_real = isreal(a);
    const auto [u, t] = hess_schur_worker(a, Form::schur);
    if (failed(u)) return x_M;
    const M<double> x = u * f.of_triangle(t, is_real ? Origin::real_matrix : Origin::complex_matrix) * ctranspose(u);
    return without_rounding_part(x, is_real && !has_negative_diagonal(t));
}

// Takes a by value, as isreal() may drop its imaginary part.
M<double> evaluate(const PrincipalFunction& f, M<double> a) {
    if (error_square(a, f.name)) return x_M;
    if (isempty(a)) return nop_M;
    return unwinding_refusals([&]() -> M<double> {
        const std::optional<Eigensystem> system = diagonalise(a);
        if (!system) return from_schur_form(f, a);
        if (failed(system->values)) return x_M;
        return without_rounding_part(with_eigenvalues(*system, f.of_elements(system->values)),
                                     isreal(a) && !has_negative_real(system->values));
    });
}

M<double> evaluate(const PrincipalFunction& f, const M<double>& a, Mr<double>& result, Mr<double>& residual) {
    return unwinding_refusals([&]() -> M<double> {
        const M<double> x = evaluate(f, a);
        if (failed(x)) return set_outputs(x_M, result, residual);
        const double relative_error = column_sum_norm(f.inverse(x) - as_full(a)) / column_sum_norm(a);
        result = x;
        residual = M<double>(relative_error);
        return x_M;
    });
}

// By repeated squaring. The exponent stays a double, as it may be beyond every integer type.
M<double> whole_power(M<double> a, double exponent) {
    if (exponent == 0) return identity_matrix(a.rows(), a.rows());
    a.setstr(false);
    a.setlogical(false);
    for (; std::fmod(exponent, 2) == 0; exponent /= 2) a = a * a;
    M<double> x = unnamed(a);
    while ((exponent = std::floor(exponent / 2)) > 0) {
        a = a * a;
        if (std::fmod(exponent, 2) == 1) x = x * a;
    }
    return x;
}

M<double> matrix_to_scalar(const M<double>& a, const M<double>& exponent) {
    const Complex p = element_at(exponent, 0);
    if (p.imag() == 0 && p.real() < 0) return matrix_to_scalar(inv(a), -p.real());
    if (p.imag() == 0 && std::isfinite(p.real()) && p.real() == std::floor(p.real())) return whole_power(a, p.real());
    const std::optional<Eigensystem> system = diagonalise(a);
    if (!system) return expm(exponent * from_schur_form(logarithm, a));
    return with_eigenvalues(*system, power(system->values, exponent));
}

M<double> scalar_to_matrix(const M<double>& base, const M<double>& b) {
    const std::optional<Eigensystem> system = diagonalise(b);
    if (!system) return expm(log(base) * as_full(b));
    return with_eigenvalues(*system, power(base, system->values));
}

}  // namespace

M<double> sqrtm(const M<double>& a) { return evaluate(root, a); }
M<double> sqrtm(const M<double>& a, i_o_t, Mr<double> x, Mr<double> residual) { return evaluate(root, a, x, residual); }

M<double> logm(const M<double>& a) { return evaluate(logarithm, a); }

M<double> logm(const M<double>& a, i_o_t, Mr<double> l, Mr<double> residual) {
    return evaluate(logarithm, a, l, residual);
}

M<double> mpower(M<double> a, M<double> b) {
    if (a.size() == 1 && b.size() == 1) return power(a, b);
    if (error_square(a, "mpower") || error_square(b, "mpower")) return x_M;
    if (isempty(a) || isempty(b)) return nop_M;
    if (!isscalar(a) && !isscalar(b)) return fail("mpower: matrix^matrix not supported.");
    return unwinding_refusals([&] {
        const M<double> x = isscalar(b) ? matrix_to_scalar(a, as_full(b)) : scalar_to_matrix(as_full(a), b);
        x.getreal();
        return x;
    });
}

M<double> trace(M<double> a) {
    const M<double> diagonal = diag(a);
    return failed(diagonal) ? x_M : sum(diagonal);
}

}  // namespace arraxis

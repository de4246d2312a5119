// Conversions between the real forms, with a 2-by-2 block for each conjugate pair, and the complex ones.
#include <optional>

#include "arraxis/linear_systems.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/similarity.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/kernels/iteration.h"
#include "linalg/kernels/rotation.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

using ComplexMatrix = kernels::MatrixView<kernels::Complex>;

// The rotation whose first column is the eigenvector for the first eigenvalue of a 2-by-2 block.
kernels::ComplexRotation triangularising_rotation(ComplexMatrix block) {
    const double unit = kernels::binary_unit(
        std::max({magnitude(block(1, 1)), magnitude(block(1, 2)), magnitude(block(2, 1)), magnitude(block(2, 2))}));
    const kernels::Complex a = block(1, 1) / unit, b = block(1, 2) / unit;
    const kernels::Complex c = block(2, 1) / unit, d = block(2, 2) / unit;
    kernels::Complex first, second;
    cplx_eig2x2(a.re, a.im, b.re, b.im, c.re, c.im, d.re, d.im, &first.re, &first.im, &second.re, &second.im);

    // The sine must be real, so the eigenvector (first - d, c) is turned until c is.
    const kernels::Complex turn = c.im == 0 ? 1 : conjugate(phase(c));
    kernels::Complex upper = (first - d) * turn;
    return make_complex_rotation(upper, real_part(c * turn));
}

void triangularise_blocks(ComplexMatrix u, ComplexMatrix t) {
    for (int m = t.cols(); m >= 2; --m) {
        const double diagonal = modulus(t(m - 1, m - 1)) + modulus(t(m, m));
        if (diagonal + modulus(t(m, m - 1)) > diagonal) {
            const kernels::ComplexRotation g = triangularising_rotation(t.block(m - 1, m, m - 1, m));
            rotate(g, t.row(m - 1).from(m - 1), t.row(m).from(m - 1));
            rotate(for_columns(g), t.column(m - 1).first(m), t.column(m));
            rotate(for_columns(g), u.column(m - 1), u.column(m));
        }
        t(m, m - 1) = 0;
    }
}

// The identity with a block [1 1; i -i] at every other complex element on the diagonal of d; nothing if one of the
// blocks would start in the last row.
std::optional<M<double>> pairing_matrix(const M<double>& d) {
    const int n = d.rows();
    const M<double> pairing = identity_matrix(n, n, true);
    const ComplexMatrix t = matrix_of<kernels::Complex>(pairing);
    int complex_elements = 0;
    for (int k = 1; k <= n; ++k) {
        if (element_at(d, (k - 1) * (n + 1)).imag() == 0 || ++complex_elements % 2 == 0) continue;
        if (k == n) return {};
        t(k, k + 1) = 1;
        t(k + 1, k) = kernels::Complex(0, 1);
        t(k + 1, k + 1) = kernels::Complex(0, -1);
    }
    return pairing;
}

}  // namespace

M<double> rsf2csf(M<double> u, M<double> t, i_o_t, Mr<double> complex_u, Mr<double> complex_t) {
    if (error_square(u, "rsf2csf") || error_square(t, "rsf2csf")) return x_M;
    if (u.rows() != t.rows()) return fail("rsf2csf: U and T must be of same size.");
    if (isempty(u)) return set_outputs(nop_M, complex_u, complex_t);
    return unwinding_refusals_to(
        [&] {
            const M<double> basis = working_copy(u, true), form = working_copy(t, true);
            triangularise_blocks(matrix_of<kernels::Complex>(basis), matrix_of<kernels::Complex>(form));
            basis.getreal();
            form.getreal();
            complex_u = basis;
            complex_t = form;
            return x_M;
        },
        complex_u, complex_t);
}

M<double> cdf2rdf(const M<double>& v, const M<double>& d, i_o_t, Mr<double> real_v, Mr<double> real_d) {
    if (error_square(d, "cdf2rdf")) return set_outputs(x_M, real_v, real_d);
    if (isempty(d)) return set_outputs(nop_M, real_v, real_d);
    return unwinding_refusals_to(
        [&]() -> M<double> {
            const std::optional<M<double>> t = pairing_matrix(d);
            if (!t) return set_outputs(fail("cdf2rdf: complex eigenvalues must come in pairs."), real_v, real_d);
            const M<double> vectors = v / *t;
            if (failed(vectors)) return set_outputs(x_M, real_v, real_d);
            const M<double> blocks = *t * d / *t;
            vectors.getreal();
            blocks.getreal();
            real_v = vectors;
            real_d = blocks;
            return x_M;
        },
        real_v, real_d);
}

}  // namespace arraxis

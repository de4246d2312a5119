#include "linalg/dense_lu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "arith/blas.h"
#include "arith/blas_threads.h"
#include "core/machine.h"
#include "core/report.h"
#include "linalg/kernels/level1.h"
#include "linalg/kernels/lu.h"
#include "linalg/lapack.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

constexpr int inverse_job = 1;
constexpr int determinant_job = 10;

// From this order on a real matrix is factored in panels of this many columns.
constexpr int panel_order = 128;
constexpr int panel_width = 128;

// The element (row, col) of the square matrix a of order n, counted from 1.
double* at(double* a, int n, int row, int col) { return a + (row - 1) + static_cast<std::ptrdiff_t>(col - 1) * n; }

// L U = P A by the right-looking blocked algorithm of LAPACK's dgetrf (Golub and Van Loan, 3.4.2): each panel of
// columns by dgetrf, then the rows right of it by a triangular solve and the trailing matrix by a product, which go
// out in parts of columns. Returns dgetrf's info.
int factor_in_panels(double* a, int n, int* pivots) {
    int info = 0;
    const int unit = 1;
    const double one = 1, minus_one = -1;
    for (int first = 1; first <= n; first += panel_width) {
        const int width = std::min(panel_width, n - first + 1), last = first + width - 1;
        const int rows = n - first + 1, left = first - 1, right = n - last;
        int panel_info = 0;
        dgetrf_(&rows, &width, at(a, n, first, first), &n, pivots + left, &panel_info);
        if (info == 0 && panel_info > 0) info = panel_info + left;
        for (int k = first; k <= last; ++k) pivots[k - 1] += left;
        if (left > 0) dlaswp_(&left, a, &n, &first, &last, pivots, &unit);
        if (right == 0) continue;
        dlaswp_(&right, at(a, n, 1, last + 1), &n, &first, &last, pivots, &unit);
        const int parts = product_parts(right, 0.5 * width * width * right);
        run_parts(parts, [&](int part) {
            const int start = part_start(part, parts, right), count = part_start(part + 1, parts, right) - start;
            if (count <= 0) return;
            dtrsm_("L", "L", "N", "U", &width, &count, &one, at(a, n, first, first), &n,
                   at(a, n, first, last + 1 + start), &n, 1, 1, 1, 1);
        });
        shared_dgemm("N", "N", right, right, width, minus_one, at(a, n, last + 1, first), n, at(a, n, first, last + 1),
                     n, one, at(a, n, last + 1, last + 1), n);
    }
    return info;
}

}  // namespace

// As dgetri: U^-1 by dtrtri, then X from X L = U^-1 a block of columns at a time from the right, each block by a
// product with the blocks right of it and a triangular solve, and last the columns exchanged back. A row of X depends
// only on the same row of U^-1, so the product and the solve of each block go out in parts of rows, with the columns
// of L that they need copied out first.
int invert_in_parts(double* a, int n, const int* pivots, double* work) {
    int info = 0;
    dtrtri_("U", "N", &n, a, &n, &info, 1, 1);
    if (info > 0) return info;
    const int unit = 1;
    const double one = 1, minus_one = -1;
    for (int first = (n - 1) / inverse_block * inverse_block + 1; first >= 1; first -= inverse_block) {
        const int width = std::min(inverse_block, n - first + 1), right = n - first - width + 1;
        for (int col = first; col < first + width; ++col) {
            double* l = work + static_cast<std::ptrdiff_t>(col - first) * n;
            for (int row = col + 1; row <= n; ++row) {
                l[row - 1] = *at(a, n, row, col);
                *at(a, n, row, col) = 0;
            }
        }
        const int parts = product_parts(n, 1.0 * n * width * (right + 0.5 * width));
        run_parts(parts, [&](int part) {
            const int start = part_start(part, parts, n), count = part_start(part + 1, parts, n) - start;
            if (count <= 0) return;
            if (right > 0) {
                dgemm_("N", "N", &count, &width, &right, &minus_one, at(a, n, start + 1, first + width), &n,
                       work + first + width - 1, &n, &one, at(a, n, start + 1, first), &n, 1, 1);
            }
            dtrsm_("R", "L", "N", "U", &count, &width, &one, work + first - 1, &n, at(a, n, start + 1, first), &n, 1, 1,
                   1, 1);
        });
    }
    for (int col = n - 1; col >= 1; --col) {
        if (pivots[col - 1] != col) dswap_(&n, at(a, n, 1, col), &unit, at(a, n, 1, pivots[col - 1]), &unit);
    }
    return 0;
}

namespace {

// Turns the negated multipliers that zgefa leaves, each in the row order of its own step, into the columns of L.
void finish_multipliers(kernels::MatrixView<kernels::Complex> a, kernels::VectorView<int> pivots) {
    for (int col = 1; col < a.cols(); ++col) {
        kernels::scale(-1.0, a.column(col).from(col + 1));
        for (int k = col + 1; k < a.rows(); ++k) swap_elements(a(k, col), a(pivots(k), col));
    }
}

// std::frexp and std::ldexp, with the common case of normal numbers done inline on the bits.
constexpr std::uint64_t exponent_bits = std::uint64_t{0x7ff} << 52;
constexpr int half_exponent = 1022;  // the biased exponent of a number from 0.5 to 1

int biased_exponent(double x) { return static_cast<int>((std::bit_cast<std::uint64_t>(x) & exponent_bits) >> 52); }

double with_biased_exponent(double x, int biased) {
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & ~exponent_bits) | static_cast<std::uint64_t>(biased)
                                                                                          << 52);
}

double split_exponent(double x, int* exponent) {
    const int biased = biased_exponent(x);
    if (biased == 0 || biased == 0x7ff) return std::frexp(x, exponent);
    *exponent = biased - half_exponent;
    return with_biased_exponent(x, half_exponent);
}

double scaled(double mantissa, int exponent) {
    const int biased = half_exponent + exponent;
    if (biased_exponent(mantissa) != half_exponent || biased < 1 || biased > 0x7fe)
        return std::ldexp(mantissa, exponent);
    return with_biased_exponent(mantissa, biased);
}

}  // namespace

double pivot_product(kernels::VectorView<double> pivots) {
    if (const std::optional<double> plain = plain_pivot_product(pivots)) return *plain;
    double mantissa = 1;
    int exponent = 0;
    for (int k = 1; k <= pivots.size(); ++k) {
        int of_pivot = 0, of_product = 0;
        mantissa = split_exponent(mantissa * split_exponent(pivots(k), &of_pivot), &of_product);
        exponent += of_pivot + of_product;
    }
    return scaled(mantissa, exponent);
}

DenseLu::DenseLu(const M<double>& a) : packed_(a), order_(a.rows()), pivots_(order_) {
    int info = 0;
    if (a.isc()) {
        kernels::zgefa(a.pr, a.pi, &order_, &order_, pivots_.data(), &info);
    } else if (order_ >= panel_order) {
        info = factor_in_panels(a.pr, order_, pivots_.data());
    } else {
        dgetrf_(&order_, &order_, a.pr, &order_, pivots_.data(), &info);
    }
}

void DenseLu::solve(const M<double>& b) const {
    const int columns = b.cols();
    if (!packed_.isc()) {
        // The columns are solved independently: in parts, a part to a thread.
        const int parts = product_parts(columns, 1.0 * order_ * order_ * columns);
        return run_parts(parts, [&](int part) {
            const int first = part_start(part, parts, columns), count = part_start(part + 1, parts, columns) - first;
            int info = 0;
            if (count > 0) {
                dgetrs_("N", &order_, &count, packed_.pr, &order_, pivots_.data(), b.addr(1, first + 1), &order_, &info,
                        1);
            }
        });
    }
    const int job = 0;
    for (int col = 1; col <= columns; ++col) {
        kernels::zgesl(packed_.pr, packed_.pi, &order_, &order_, pivots_.data(), b.addr(1, col), b.addi(1, col), &job);
    }
}

M<double> DenseLu::determinant() const {
    if (packed_.isc()) {
        const M<double> det = complex_job(determinant_job);
        const int bits = 4 * static_cast<int>(det.pr[1]);
        return complex_scalar({std::ldexp(det.pr[0], bits), std::ldexp(det.pi[0], bits)});
    }
    double product = pivot_product(matrix_of<double>(packed_).diagonal());
    for (int k = 1; k <= order_; ++k) {
        if (pivots_[k - 1] != k) product = -product;
    }
    return product;
}

M<double> DenseLu::inverse() && {
    if (packed_.isc()) {
        complex_job(inverse_job);
        return packed_;
    }
    const int work_size = inverse_block * order_;
    const scratch_buffer_t<double> work(work_size);
    int zero_pivot = 0;
    if (order_ >= panel_order) {
        zero_pivot = invert_in_parts(packed_.pr, order_, pivots_.data(), work.data());
    } else {
        dgetri_(&order_, packed_.pr, &order_, pivots_.data(), work.data(), &work_size, &zero_pivot);
    }
    return zero_pivot == 0 ? packed_ : filled_array({order_, order_}, ieee_inf);
}

M<double> DenseLu::lower() const {
    const M<double> l = identity_matrix(order_, order_, packed_.isc());
    with_element_type(l, [&]<class T>(T) {
        for (int col = 1; col < order_; ++col) {
            kernels::copy(matrix_of<T>(packed_).column(col).from(col + 1), matrix_of<T>(l).column(col).from(col + 1));
        }
    });
    if (l.isc()) finish_multipliers(matrix_of<kernels::Complex>(l), {pivots_.data(), order_});
    return l;
}

M<double> DenseLu::upper() const { return keep_upper_triangle(private_copy(packed_)); }

M<double> DenseLu::exchange_rows(const M<double>& x, int direction) const {
    const int columns = x.cols();
    const int first = 1;
    for (double* parts : {x.pr, x.pi}) {
        if (parts) dlaswp_(&columns, parts, &order_, &first, &order_, pivots_.data(), &direction);
    }
    return x;
}

M<double> DenseLu::complex_job(int job) const {
    const M<double> det = make_array({1, 2}, true);
    const M<double> work = make_array({order_, 1}, true);
    kernels::zgedi(packed_.pr, packed_.pi, &order_, &order_, pivots_.data(), det.pr, det.pi, work.pr, work.pi, &job);
    return det;
}

}  // namespace arraxis

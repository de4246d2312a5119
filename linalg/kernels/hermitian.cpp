#include "linalg/kernels/hermitian.h"

#include <cstddef>

#include "arith/blas.h"
#include "arith/blas_threads.h"
#include "linalg/kernels/block_reflector.h"
#include "linalg/kernels/householder.h"
#include "linalg/kernels/iteration.h"
#include "linalg/kernels/level2.h"
#include "linalg/kernels/rotation.h"
#include "linalg/kernels/rotation_waves.h"
#include "linalg/kernels/work_vector.h"

inline namespace arraxis {
namespace kernels {
namespace {

// The reflections that one block reflector gathers, and the rows that one panel of the reduction takes: a narrow
// panel keeps the corrections of each product with the matrix cheap, and was the fastest from order 64 to 1000.
constexpr int reflections_per_block = 64;
constexpr int rows_per_panel = 16;

VectorView<Complex> phases_in(const double* tau, int n) {
    return {{const_cast<double*>(tau), const_cast<double*>(tau) + 1}, n, 2};
}

// y = a x, for the hermitian matrix whose lower triangle is in a, a column at a time.
template <class T>
void hermitian_product_by_columns(MatrixView<T> a, VectorView<T> x, VectorView<T> y) {
    fill(0, y);
    for (int col = 1; col <= a.cols(); ++col) {
        const VectorView<T> below = a.column(col).from(col + 1);
        y(col) += real_part(a(col, col)) * x(col) + inner_product(below, x.from(col + 1));
        axpy(x(col), below, y.from(col + 1));
    }
}

// a = P a P with P = I - u u' / h, on the lower triangle of a hermitian a (Golub and Van Loan, 8.3.1).
template <class T>
void reflect_both_sides(VectorView<T> u, double h, MatrixView<T> a, VectorView<T> work) {
    const VectorView<T> w = work.first(u.size());
    hermitian_product_by_columns(a, u, w);
    scale(1 / h, w);
    axpy(-real_part(inner_product(u, w)) / (2 * h), u, w);
    for (int col = 1; col <= a.cols(); ++col) {
        axpy(-conjugate(w(col)), u.from(col), a.column(col).from(col));
        axpy(-conjugate(u(col)), w.from(col), a.column(col).from(col));
    }
}

// y = a x, for the hermitian matrix whose lower triangle is in a, by the BLAS where it can.
void hermitian_product(MatrixView<double> a, VectorView<double> x, VectorView<double> y) {
    const int n = a.rows(), lda = a.leading_dimension(), one = 1;
    const double unit = 1, zero = 0;
    dsymv_("L", &n, &unit, a.data(), &lda, x.data(), &one, &zero, y.data(), &one, 1);
}

// The BLAS has no product for split complex numbers.
void hermitian_product(MatrixView<Complex> a, VectorView<Complex> x, VectorView<Complex> y) {
    hermitian_product_by_columns(a, x, y);
}

// The lower triangle of a -= u w' + w u', in parts of whole columns, a part to a thread: a part's diagonal block by the
// rank-2k update, the rows below it by two products, which is how the update goes through them on one thread.
void subtract_rank_2k(MatrixView<double> u, MatrixView<double> w, MatrixView<double> a) {
    const int n = a.rows(), k = u.cols(), ldu = u.leading_dimension(), ldw = w.leading_dimension();
    const int lda = a.leading_dimension();
    const double minus = -1, unit = 1;
    const int parts = product_parts(n, 1.0 * n * n * k);
    run_parts(parts, [&](int part) {
        const int first = triangle_part_start(part, parts, n, false);
        const int cols = triangle_part_start(part + 1, parts, n, false) - first, below = n - first - cols;
        if (cols <= 0) return;
        const double *u_rows = u.data() + first, *w_rows = w.data() + first;
        double* target = a.data() + first + static_cast<std::ptrdiff_t>(first) * lda;
        dsyr2k_("L", "N", &cols, &k, &minus, u_rows, &ldu, w_rows, &ldw, &unit, target, &lda, 1, 1);
        if (below <= 0) return;
        dgemm_("N", "T", &below, &cols, &k, &minus, u_rows + cols, &ldu, w_rows, &ldw, &unit, target + cols, &lda, 1,
               1);
        dgemm_("N", "T", &below, &cols, &k, &minus, w_rows + cols, &ldw, u_rows, &ldu, &unit, target + cols, &lda, 1,
               1);
    });
}

// For split complex numbers, by products of blocks of columns; those on the diagonal write above it too.
void subtract_rank_2k(MatrixView<Complex> u, MatrixView<Complex> w, MatrixView<Complex> a) {
    constexpr int width = 64;
    const int n = a.rows(), k = u.cols();
    for (int first = 1; first <= n; first += width) {
        const int last = std::min(first + width - 1, n);
        const MatrixView<Complex> target = a.block(first, n, first, last);
        multiply(-1, u.block(first, n, 1, k), Op::none, w.block(first, last, 1, k), Op::adjoint, 1, target);
        multiply(-1, w.block(first, n, 1, k), Op::none, u.block(first, last, 1, k), Op::adjoint, 1, target);
    }
}

// The reduction of tridiagonalise in panels of rows from the bottom up (the scheme of Dongarra, Hammarling and
// Sorensen, 1989). A panel makes its reflections one after the other as tridiagonalise does, but leaves the matrix
// above it as it was: each reflection's rank-2 change a -= u w' + w u' is kept in the columns of u and w, the row that
// the next reflection reduces is brought up to date from them, and a u is corrected by them. Then one product of
// matrices applies the changes of the whole panel to the rows above it.
template <class T>
struct TridiagonalPanels {
    MatrixView<T> a;
    VectorView<double> e;
    VectorView<Complex> phases;
    VectorView<T> inner_products{};

    void run(int panel_rows) {
        for (int top = a.rows() - 1; top >= 1; top -= panel_rows) reduce_panel(top, std::min(panel_rows, top));
    }

    // The reflections of the rows top + 1 down to top + 2 - count.
    void reduce_panel(int top, int count) {
        WorkMatrix<T> u_storage(top, count), w_storage(top, count);
        const MatrixView<T> u = u_storage.view();
        const MatrixView<T> w = w_storage.view();
        WorkVector<T> product(top), inner_storage(count);
        inner_products = inner_storage.view();
        for (int done = 0; done < count; ++done) {
            const int last = top - done;
            bring_row_up_to_date(last + 1, u.block(1, top, 1, done), w.block(1, top, 1, done));
            reduce_row(last, u.column(done + 1).first(last), w.column(done + 1).first(last), u.block(1, last, 1, done),
                       w.block(1, last, 1, done), product.view().first(last));
        }
        const int rest = top + 1 - count;
        subtract_rank_2k(u.block(1, rest, 1, count), w.block(1, rest, 1, count), a.block(1, rest, 1, rest));
    }

    // Row `row`, up to the diagonal, receives the changes of the reflections in u and w: it falls by
    // u(row, :) w' + w(row, :) u', which is conj(w) u(row, :)' + conj(u) w(row, :)' as a column.
    void bring_row_up_to_date(int row, MatrixView<T> u, MatrixView<T> w) {
        if (row > u.rows()) return;
        const VectorView<T> elements = a.row(row).first(row);
        multiply_vector(-1, w.block(1, row, 1, w.cols()), Form::conjugate, u.row(row), false, 1, elements);
        multiply_vector(-1, u.block(1, row, 1, u.cols()), Form::conjugate, w.row(row), false, 1, elements);
    }

    // The reflection of row last + 1 as tridiagonalise makes it; its u and w go into the columns given, empty ones
    // standing for no reflection. The earlier reflections of the panel are in done_u and done_w.
    void reduce_row(int last, VectorView<T> u, VectorView<T> w, MatrixView<T> done_u, MatrixView<T> done_w,
                    VectorView<T> product) {
        const VectorView<T> row = a.row(last + 1).first(last);
        const double size = magnitude_sum(row);
        if (size < near_underflow) {
            fill(0, row);
            return;
        }
        for (int k = 1; k <= last; ++k) u(k) = conjugate(row(k)) / size;
        const auto [h, length, direction] = make_reflector_onto(last, u);
        if (last > 1) {
            hermitian_product(a.block(1, last, 1, last), u, product);
            const VectorView<T> inner = inner_products.first(done_u.cols());
            multiply_vector(1, done_w, Form::adjoint, u, false, 0, inner);
            multiply_vector(-1, done_u, Form::plain, inner, false, 1, product);
            multiply_vector(1, done_u, Form::adjoint, u, false, 0, inner);
            multiply_vector(-1, done_w, Form::plain, inner, false, 1, product);
            copy(product, w);
            scale(1 / h, w);
            axpy(-real_part(inner_product(u, w)) / (2 * h), u, w);
        }
        row(last) = conjugate(u(last)) * size;
        e(last + 1) = length * size;
        phases(last) = -conjugate(direction) * phases(last + 1);
        if (last == 1) fill(0, u);
    }
};

template <class T>
void tridiagonalise(MatrixView<T> a, VectorView<double> d, VectorView<double> e, VectorView<Complex> phases,
                    const Crossovers& crossovers) {
    const int n = a.rows();
    if (n >= crossovers.tridiagonal_panels) {
        fill(0, e);
        fill(1, phases);
        TridiagonalPanels<T>{a, e, phases}.run(rows_per_panel);
        for (int k = 1; k <= n; ++k) d(k) = real_part(a(k, k));
        return;
    }
    WorkVector<T> reflector(n);
    WorkVector<T> work(n);
    fill(0, e);
    fill(1, phases);
    for (int last = n - 1; last >= 1; --last) {
        const VectorView<T> row = a.row(last + 1).first(last);
        const double size = magnitude_sum(row);
        if (size < near_underflow) {
            fill(0, row);
            continue;
        }
        const VectorView<T> u = reflector.view().first(last);
        for (int k = 1; k <= last; ++k) u(k) = conjugate(row(k)) / size;
        const auto [h, length, direction] = make_reflector_onto(last, u);
        if (last > 1) reflect_both_sides(u, h, a.block(1, last, 1, last), work.view());

        row(last) = conjugate(u(last)) * size;
        e(last + 1) = length * size;
        phases(last) = -conjugate(direction) * phases(last + 1);
    }
    for (int k = 1; k <= n; ++k) d(k) = real_part(a(k, k));
}

// The vector of the reflection that reduced row k + 1 of a, which has k elements, and its h; an h of 0 stands for no
// reflection.
template <class T>
double stored_reflection(MatrixView<T> a, int k, VectorView<T> u) {
    const VectorView<T> row = a.row(k + 1).first(k);
    const double size = magnitude_sum(row);
    if (size == 0) return 0;
    for (int col = 1; col <= k; ++col) u(col) = conjugate(row(col)) / size;
    return real_part(inner_product(u, u)) / 2;
}

// z = P(n - 1) ... P(2) P(1) z, where P(k) reduced row k + 1, gathered into block reflectors of this many reflections.
template <class T>
void undo_reflections_in_blocks(MatrixView<T> a, MatrixView<T> z, int block) {
    const int n = a.rows();
    for (int first = 1; first < n; first += block) {
        const int last = std::min(first + block - 1, n - 1);
        const int count = last - first + 1;
        BlockReflector<T> product(last, count);
        WorkVector<double> h(count);
        for (int j = 1; j <= count; ++j) {
            const int k = last + 1 - j;
            h.view()(j) = stored_reflection(a, k, product.vectors().column(j).first(k));
        }
        product.gather(h.view());
        product.apply_from_left(z.block(1, last, 1, z.cols()));
    }
}

template <class T>
void undo_reflections(MatrixView<T> a, MatrixView<T> z, const Crossovers& crossovers) {
    if (a.rows() >= crossovers.reflection_blocks) return undo_reflections_in_blocks(a, z, reflections_per_block);
    WorkVector<T> reflector(a.rows());
    for (int last = 1; last < a.rows(); ++last) {
        const VectorView<T> row = a.row(last + 1).first(last);
        const double size = magnitude_sum(row);
        if (size == 0) continue;
        const VectorView<T> u = reflector.view().first(last);
        for (int k = 1; k <= last; ++k) u(k) = conjugate(row(k)) / size;
        reflect_from_left(u, real_part(inner_product(u, u)) / 2, z.block(1, last, 1, z.cols()));
    }
}

// The implicit QL iteration. e(k) couples d(k) with d(k + 1); z is empty when no vectors are wanted.
struct TridiagonalIteration {
    VectorView<double> d;
    VectorView<double> e;
    MatrixView<double> z;
    const Crossovers& crossovers = measured_crossovers;
    RotationWaves rotations{z, {}, RotationWaves::LeadingZeros::skipped, crossovers};

    // Returns 0, or the index of the eigenvalue that did not converge.
    int run() {
        const int n = d.size();
        for (int k = 1; k <= n; ++k) e(k) = k < n ? e(k + 1) : 0;
        for (int first = 1; first <= n; ++first) {
            int sweeps_left = sweeps_per_row * n;
            for (int last = end_of_block(first); last > first; last = end_of_block(first)) {
                if (sweeps_left-- == 0) {
                    rotations.flush();
                    return first;
                }
                sweep(first, last);
            }
        }
        rotations.flush();
        sort_ascending();
        return 0;
    }

    int end_of_block(int first) const {
        int last = first;
        while (last < d.size() && !splits_at(e(last), std::abs(d(last)) + std::abs(d(last + 1)))) ++last;
        return last;
    }

    // One step with the eigenvalue of the leading 2-by-2 block that is nearer to d(first) as the shift.
    void sweep(int first, int last) {
        const double gap = (d(first + 1) - d(first)) / (2 * e(first));
        double target = d(last) - d(first) + e(first) / (gap + phase(gap) * modulus(Complex(gap, 1)));
        double correction = 0;
        Rotation g{1, 1};
        rotations.start_sweep(false);
        for (int k = last - 1; k >= first; --k) {
            const double bulge = g.s * e(k);
            const double coupling = g.c * e(k);
            e(k + 1) = modulus(Complex(bulge, target));
            if (e(k + 1) == 0) {
                // The bulge has underflowed, and the block has split here.
                d(k + 1) -= correction;
                e(last) = 0;
                return;
            }
            const Complex direction = phase(Complex(target, bulge));
            g = {direction.re, direction.im};
            const double lower = d(k + 1) - correction;
            const double r = (d(k) - lower) * g.s + 2 * g.c * coupling;
            correction = g.s * r;
            d(k + 1) = lower + correction;
            target = g.c * r - coupling;
            rotations.rotate(g, k + 1, k);
        }
        d(first) -= correction;
        e(first) = target;
        e(last) = 0;
    }

    void sort_ascending() {
        for (int k = 1; k < d.size(); ++k) {
            int smallest = k;
            for (int other = k + 1; other <= d.size(); ++other) {
                if (d(other) < d(smallest)) smallest = other;
            }
            std::swap(d(k), d(smallest));
            exchange(z.column(k), z.column(smallest));
        }
    }
};

}  // namespace

int htridi(const int* nm, const int* n, double* ar, double* ai, double* d, double* e, double* e2, double* tau,
           const Crossovers& crossovers) {
    if (ai) {
        tridiagonalise(matrix_view(ar, ai, *n, *n, *nm), vector_view(d, *n), vector_view(e, *n), phases_in(tau, *n),
                       crossovers);
    } else {
        tridiagonalise(matrix_view(ar, *n, *n, *nm), vector_view(d, *n), vector_view(e, *n), phases_in(tau, *n),
                       crossovers);
    }
    for (int k = 0; k < *n; ++k) e2[k] = e[k] * e[k];
    return 0;
}

int imtql1(const int* n, double* d, double* e, int* ierr) {
    *ierr = TridiagonalIteration{vector_view(d, *n), vector_view(e, *n), {}}.run();
    return 0;
}

int imtql2(const int* nm, const int* n, double* d, double* e, double* z, int* ierr, const Crossovers& crossovers) {
    *ierr = TridiagonalIteration{vector_view(d, *n), vector_view(e, *n), matrix_view(z, *n, *n, *nm), crossovers}.run();
    return 0;
}

int htribk(const int* nm, const int* n, const double* ar, const double* ai, const double* tau, const int* m, double* zr,
           double* zi, const Crossovers& crossovers) {
    const VectorView<Complex> phases = phases_in(tau, *n);
    if (ai) {
        const MatrixView<Complex> z = matrix_view(zr, zi, *n, *m, *nm);
        for (int col = 1; col <= *m; ++col) fill(0, imaginary_parts(z.column(col)));
        for (int row = 1; row <= *n; ++row) scale(conjugate(phases(row)), z.row(row));
        undo_reflections(matrix_view(ar, ai, *n, *n, *nm), z, crossovers);
    } else {
        const MatrixView<double> z = matrix_view(zr, *n, *m, *nm);
        for (int row = 1; row <= *n; ++row) scale(phases(row).re, z.row(row));
        undo_reflections(matrix_view(ar, *n, *n, *nm), z, crossovers);
    }
    return 0;
}

}  // namespace kernels
}  // namespace arraxis

#include "linalg/kernels/hermitian.h"

#include "linalg/kernels/householder.h"
#include "linalg/kernels/iteration.h"
#include "linalg/kernels/rotation.h"
#include "linalg/kernels/rotation_waves.h"
#include "linalg/kernels/work_vector.h"

inline namespace arraxis {
namespace kernels {
namespace {

VectorView<Complex> phases_in(const double* tau, int n) {
    return {{const_cast<double*>(tau), const_cast<double*>(tau) + 1}, n, 2};
}

// a = P a P with P = I - u u' / h, on the lower triangle of a hermitian a (Golub and Van Loan, 8.3.1).
template <class T>
void reflect_both_sides(VectorView<T> u, double h, MatrixView<T> a, VectorView<T> work) {
    const VectorView<T> w = work.first(u.size());
    fill(0, w);
    for (int col = 1; col <= a.cols(); ++col) {
        const VectorView<T> below = a.column(col).from(col + 1);
        w(col) += real_part(a(col, col)) * u(col) + inner_product(below, u.from(col + 1));
        axpy(u(col), below, w.from(col + 1));
    }
    scale(1 / h, w);
    axpy(-real_part(inner_product(u, w)) / (2 * h), u, w);
    for (int col = 1; col <= a.cols(); ++col) {
        axpy(-conjugate(w(col)), u.from(col), a.column(col).from(col));
        axpy(-conjugate(u(col)), w.from(col), a.column(col).from(col));
    }
}

template <class T>
void tridiagonalise(MatrixView<T> a, VectorView<double> d, VectorView<double> e, VectorView<Complex> phases) {
    const int n = a.rows();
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

template <class T>
void undo_reflections(MatrixView<T> a, MatrixView<T> z) {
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
    RotationWaves rotations{z};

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

int htridi(const int* nm, const int* n, double* ar, double* ai, double* d, double* e, double* e2, double* tau) {
    if (ai) {
        tridiagonalise(matrix_view(ar, ai, *n, *n, *nm), vector_view(d, *n), vector_view(e, *n), phases_in(tau, *n));
    } else {
        tridiagonalise(matrix_view(ar, *n, *n, *nm), vector_view(d, *n), vector_view(e, *n), phases_in(tau, *n));
    }
    for (int k = 0; k < *n; ++k) e2[k] = e[k] * e[k];
    return 0;
}

int imtql1(const int* n, double* d, double* e, int* ierr) {
    *ierr = TridiagonalIteration{vector_view(d, *n), vector_view(e, *n), {}}.run();
    return 0;
}

int imtql2(const int* nm, const int* n, double* d, double* e, double* z, int* ierr) {
    *ierr = TridiagonalIteration{vector_view(d, *n), vector_view(e, *n), matrix_view(z, *n, *n, *nm)}.run();
    return 0;
}

int htribk(const int* nm, const int* n, const double* ar, const double* ai, const double* tau, const int* m, double* zr,
           double* zi) {
    const VectorView<Complex> phases = phases_in(tau, *n);
    if (ai) {
        const MatrixView<Complex> z = matrix_view(zr, zi, *n, *m, *nm);
        for (int col = 1; col <= *m; ++col) fill(0, imaginary_parts(z.column(col)));
        for (int row = 1; row <= *n; ++row) scale(conjugate(phases(row)), z.row(row));
        undo_reflections(matrix_view(ar, ai, *n, *n, *nm), z);
    } else {
        const MatrixView<double> z = matrix_view(zr, *n, *m, *nm);
        for (int row = 1; row <= *n; ++row) scale(phases(row).re, z.row(row));
        undo_reflections(matrix_view(ar, *n, *n, *nm), z);
    }
    return 0;
}

}  // namespace kernels
}  // namespace arraxis

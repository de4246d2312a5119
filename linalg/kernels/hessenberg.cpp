#include "linalg/kernels/hessenberg.h"

#include "linalg/kernels/householder.h"
#include "linalg/kernels/work_vector.h"

inline namespace arraxis {
namespace kernels {
namespace {

// Eliminates column m - 1 below row m by a similarity, and returns the pivot row.
int eliminate_column(MatrixView<double> a, int m, int high) {
    const int pivot_row = m - 1 + index_of_largest(a.column(m - 1).range(m, high));
    if (pivot_row != m) {
        exchange(a.row(pivot_row).from(m - 1), a.row(m).from(m - 1));
        exchange(a.column(pivot_row).first(high), a.column(m));
    }
    const double pivot = a(m, m - 1);
    if (pivot == 0) return pivot_row;

    const VectorView<double> multipliers = a.column(m - 1).range(m + 1, high);
    for (int k = 1; k <= multipliers.size(); ++k) multipliers(k) /= pivot;
    for (int col = m; col <= a.cols(); ++col) axpy(-a(m, col), multipliers, a.column(col).from(m + 1));
    for (int k = 1; k <= multipliers.size(); ++k) axpy(multipliers(k), a.column(m + k).first(high), a.column(m));
    return pivot_row;
}

void accumulate_eliminations(MatrixView<double> a, int low, int high, VectorView<int> pivots, MatrixView<double> z) {
    set_identity(z);
    for (int m = high - 1; m > low; --m) {
        copy(a.column(m - 1).range(m + 1, high), z.column(m).from(m + 1));
        exchange(z.row(m).range(m, high), z.row(pivots(m)).from(m));
    }
}

template <class T>
void reduce_by_reflections(MatrixView<T> a, int low, int high, VectorView<T> ort) {
    WorkVector<T> work(high);
    for (int m = low + 1; m < high; ++m) {
        const VectorView<T> column = a.column(m - 1).range(m, high);
        const VectorView<T> u = ort.range(m, high);
        const double size = magnitude_sum(column);
        u(1) = 0;
        if (size < near_underflow) continue;

        for (int k = 1; k <= u.size(); ++k) u(k) = column(k) / size;
        const auto [h, length, direction] = make_reflector_onto(1, u);
        reflect_from_left(u, h, a.block(m, high, m, a.cols()));
        reflect_from_right(u, h, a.block(1, high, m, high), work.view());
        u(1) *= size;
        column(1) = direction * (-length * size);
    }
}

template <class T>
void multiply_reflections(MatrixView<T> a, int low, int high, VectorView<T> ort, MatrixView<T> z) {
    set_identity(z);
    for (int m = high - 1; m > low; --m) {
        const VectorView<T> u = ort.range(m, high);
        const double size = modulus(u(1));
        if (size == 0) continue;

        // With u divided by its first element's modulus, no product of two elements of the matrix is formed.
        copy(a.column(m - 1).range(m + 1, high), u.from(2));
        for (int k = 1; k <= u.size(); ++k) u(k) /= size;
        reflect_from_left(u, modulus(a(m, m - 1)) / size, z.block(m, high, m, high));
    }
}

}  // namespace

int elmhes(const int* nm, const int* n, const int* low, const int* igh, double* a, int* pivots) {
    for (int m = *low + 1; m < *igh; ++m) pivots[m - 1] = eliminate_column(matrix_view(a, *n, *n, *nm), m, *igh);
    return 0;
}

int eltran(const int* nm, const int* n, const int* low, const int* igh, const double* a, const int* pivots, double* z) {
    accumulate_eliminations(matrix_view(a, *n, *n, *nm), *low, *igh, vector_view(pivots, *igh),
                            matrix_view(z, *n, *n, *nm));
    return 0;
}

int orthes(const int* nm, const int* n, const int* low, const int* igh, double* a, double* ort) {
    reduce_by_reflections(matrix_view(a, *n, *n, *nm), *low, *igh, vector_view(ort, *igh));
    return 0;
}

int corth(const int* nm, const int* n, const int* low, const int* igh, double* ar, double* ai, double* ortr,
          double* orti) {
    reduce_by_reflections(matrix_view(ar, ai, *n, *n, *nm), *low, *igh, vector_view(ortr, orti, *igh));
    return 0;
}

int ortran(const int* nm, const int* n, const int* low, const int* igh, const double* a, double* ort, double* z) {
    multiply_reflections(matrix_view(a, *n, *n, *nm), *low, *igh, vector_view(ort, *igh), matrix_view(z, *n, *n, *nm));
    return 0;
}

void accumulate_reflections(MatrixView<Complex> a, int low, int high, VectorView<Complex> ort, MatrixView<Complex> z) {
    multiply_reflections(a, low, high, ort, z);
}

}  // namespace kernels
}  // namespace arraxis

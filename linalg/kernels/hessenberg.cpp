#include "linalg/kernels/hessenberg.h"

#include <algorithm>

#include "linalg/kernels/block_reflector.h"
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

// Takes the reflection of rows m to high from column m - 1, which must be up to date, calls apply(u, h) with the
// reflection scaled as it was found, and leaves in ort and a what the reduction leaves. Returns h for the vector
// [ort(m); a(m + 1:high, m - 1)], or 0 for no reflection.
template <class T, class Apply>
double take_reflection(MatrixView<T> a, int m, int high, VectorView<T> ort, Apply apply) {
    const VectorView<T> column = a.column(m - 1).range(m, high);
    const VectorView<T> u = ort.range(m, high);
    const double size = magnitude_sum(column);
    u(1) = 0;
    if (size < near_underflow) return 0;
    for (int k = 1; k <= u.size(); ++k) u(k) = column(k) / size;
    const auto [h, length, direction] = make_reflector_onto(1, u);
    apply(u, h);
    u(1) *= size;
    column(1) = direction * (-length * size);
    return h * size * size;
}

}  // namespace

template <class T>
void reduce_by_reflections_unblocked(MatrixView<T> a, int low, int high, VectorView<T> ort) {
    WorkVector<T> work(high);
    for (int m = low + 1; m < high; ++m) {
        take_reflection(a, m, high, ort, [&](VectorView<T> u, double h) {
            reflect_from_left(u, h, a.block(m, high, m, a.cols()));
            reflect_from_right(u, h, a.block(1, high, m, high), work.view());
        });
    }
}

template void reduce_by_reflections_unblocked(MatrixView<double>, int, int, VectorView<double>);
template void reduce_by_reflections_unblocked(MatrixView<Complex>, int, int, VectorView<Complex>);

template <class T>
void multiply_reflections_unblocked(MatrixView<T> a, int low, int high, VectorView<T> ort, MatrixView<T> z) {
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

template void multiply_reflections_unblocked(MatrixView<double>, int, int, VectorView<double>, MatrixView<double>);
template void multiply_reflections_unblocked(MatrixView<Complex>, int, int, VectorView<Complex>, MatrixView<Complex>);

namespace {

// Panels of so many columns, from this many rows and columns in the central block, where they begin to pay.
constexpr int hessenberg_panel_width = 32;
constexpr int hessenberg_blocked_order = 88;

// The reflections of a panel reach the matrix as A Q = A - Y V' from the right, where Y = A V S, and as Q' from the
// left (Quintana-Orti and van de Geijn, "Improving the performance of reduction to Hessenberg form", ACM TOMS 32,
// 2006). Each column of the panel is brought up to date just before its reflection is taken from it, and the rest of
// the matrix when the panel is done.
template <class T>
class HessenbergPanel {
public:
    // Columns first - 1 and on, for reflections of the rows from first to high.
    HessenbergPanel(MatrixView<T> a, int first, int high, VectorView<T> ort, int width)
        : a_(a),
          first_(first),
          high_(high),
          ort_(ort),
          width_(width),
          reflector_(high - first + 1, width),
          y_storage_(high, width),
          h_storage_(width),
          y_(y_storage_.view()),
          h_(h_storage_.view()) {}

    void reduce() {
        for (int j = 1; j <= width_; ++j) take(j);
        update_rest();
    }

private:
    int local(int row) const { return row - first_ + 1; }
    MatrixView<T> v() const { return reflector_.vectors(); }

    void take(int j) {
        const int m = first_ + j - 1;
        const MatrixView<T> column = a_.block(1, high_, m - 1, m - 1);
        if (j > 1) {
            multiply(-1, y_.block(1, high_, 1, j - 1), Op::none, v().block(local(m - 1), local(m - 1), 1, j - 1),
                     Op::adjoint, 1, column);
            for (int i = 1; i < j; ++i) {
                const int row = first_ + i - 1;
                if (h_(i) != 0)
                    reflect_from_left(v().column(i).from(local(row)), h_(i), a_.block(row, high_, m - 1, m - 1));
            }
        }
        h_(j) = take_reflection(a_, m, high_, ort_, [](VectorView<T>, double) {});
        if (h_(j) == 0) return;
        const VectorView<T> vector = v().column(j).from(local(m));
        vector(1) = ort_(m);
        copy(a_.column(m - 1).range(m + 1, high_), vector.from(2));
        form_y(j, m);
    }

    // Y(:, j) = (A v - Y(:, 1:j-1) V' v) / h, with the columns of A as they were when the panel began.
    void form_y(int j, int m) {
        const MatrixView<T> u = v().block(local(m), v().rows(), j, j);
        const MatrixView<T> y = y_.block(1, high_, j, j);
        multiply(1 / h_(j), a_.block(1, high_, m, high_), Op::none, u, Op::none, 0, y);
        WorkMatrix<T> inner_storage(j - 1, 1);
        const MatrixView<T> inner = inner_storage.view();
        multiply(1, v().block(local(m), v().rows(), 1, j - 1), Op::adjoint, u, Op::none, 0, inner);
        multiply(-1 / h_(j), y_.block(1, high_, 1, j - 1), Op::none, inner, Op::none, 1, y);
    }

    void update_rest() {
        const int next = first_ + width_;
        multiply(-1, y_, Op::none, v().block(local(next - 1), v().rows(), 1, width_), Op::adjoint, 1,
                 a_.block(1, high_, next - 1, high_));
        reflector_.gather(h_);
        reflector_.apply_adjoint_from_left(a_.block(first_, high_, next - 1, a_.cols()));
    }

    MatrixView<T> a_;
    int first_;
    int high_;
    VectorView<T> ort_;
    int width_;
    BlockReflector<T> reflector_;
    WorkMatrix<T> y_storage_;
    WorkVector<double> h_storage_;
    MatrixView<T> y_;
    VectorView<double> h_;
};

// The reflections of reduce_by_reflections_unblocked, in panels; the last few columns go one by one.
template <class T>
void reduce_by_reflections(MatrixView<T> a, int low, int high, VectorView<T> ort) {
    if (high - low + 1 < hessenberg_blocked_order) return reduce_by_reflections_unblocked(a, low, high, ort);
    int first = low + 1;
    for (; high - first >= 2 * hessenberg_panel_width; first += hessenberg_panel_width) {
        HessenbergPanel<T>(a, first, high, ort, hessenberg_panel_width).reduce();
    }
    reduce_by_reflections_unblocked(a, first - 1, high, ort);
}

// Q e(col) = H(low + 1) ... H(col) e(col) for col > low: from the last panel back, the panel of reflections first to
// last changes only rows and columns from `first` on (as in form_q of qr.cpp).
template <class T>
void multiply_reflections(MatrixView<T> a, int low, int high, VectorView<T> ort, MatrixView<T> z) {
    if (high - low + 1 < hessenberg_blocked_order) return multiply_reflections_unblocked(a, low, high, ort, z);
    set_identity(z);
    for (int last = high - 1; last > low; last -= hessenberg_panel_width) {
        const int first = std::max(last - hessenberg_panel_width + 1, low + 1);
        BlockReflector<T> reflector(high - first + 1, last - first + 1);
        WorkVector<double> h_storage(reflector.count());
        const VectorView<double> h = h_storage.view();
        for (int m = first; m <= last; ++m) {
            const int j = m - first + 1;
            if (ort(m) == 0) continue;
            h(j) = modulus(a(m, m - 1)) * modulus(ort(m));
            const VectorView<T> vector = reflector.vectors().column(j).from(j);
            vector(1) = ort(m);
            copy(a.column(m - 1).range(m + 1, high), vector.from(2));
        }
        reflector.gather(h);
        reflector.apply_from_left(z.block(first, high, first, high));
    }
}

}  // namespace

void reduce_by_elimination_unblocked(MatrixView<double> a, int low, int high, VectorView<int> pivots) {
    for (int m = low + 1; m < high; ++m) pivots(m) = eliminate_column(a, m, high);
}

namespace {

constexpr int elimination_panel_width = 32;

// The eliminations of a panel, with exchanges P and multipliers L in the panel's columns E, make the matrix
// N^-1 P' A P N with N = I + L E', where L is exchanged by the panel's later pivots. From the right only the panel's
// columns change, by Y = P' A P L; from the left the rows below the panel's first row lose L times the panel's rows.
// The exchanges reach the matrix, Y and L at once. Each column is brought up to date from the panel's first row down
// just before its pivot is chosen, and the rows above and the rest of the matrix, by products, when the panel is done
// (as in Quintana-Orti and van de Geijn's form of the reduction by reflections).
class EliminationPanel {
public:
    // Columns first - 1 and on, for eliminations below the rows from first to high.
    EliminationPanel(MatrixView<double> a, int first, int high, VectorView<int> pivots, int width)
        : a_(a),
          first_(first),
          high_(high),
          pivots_(pivots),
          width_(width),
          l_storage_(high - first + 1, width),
          y_storage_(high - first + 1, width),
          l_(l_storage_.view()),
          y_(y_storage_.view()) {}

    void reduce() {
        for (int j = 1; j <= width_; ++j) take(j);
        update_rest();
    }

private:
    int local(int row) const { return row - first_ + 1; }

    // Row `row` of the panel's eliminations leaves rows row + 1 to high less multiplier i times row `row`.
    VectorView<double> multipliers_below(int i) { return l_.column(i).from(local(first_ + i - 1) + 1); }

    void take(int j) {
        const int m = first_ + j - 1;
        const VectorView<double> column = a_.column(m - 1).first(high_);
        if (j > 1) {
            axpy(1, y_.column(j - 1), column.range(first_, high_));
            for (int i = 1; i < j; ++i) {
                const int row = first_ + i - 1;
                axpy(-column(row), multipliers_below(i), column.range(row + 1, high_));
            }
        }
        const int pivot_row = m - 1 + index_of_largest(column.range(m, high_));
        pivots_(m) = pivot_row;
        if (pivot_row != m) {
            exchange(a_.row(pivot_row).from(m - 1), a_.row(m).from(m - 1));
            exchange(a_.column(pivot_row).first(high_), a_.column(m).first(high_));
            exchange(y_.row(local(pivot_row)).first(j - 1), y_.row(local(m)).first(j - 1));
            exchange(l_.row(local(pivot_row)).first(j - 1), l_.row(local(m)).first(j - 1));
        }
        const double pivot = a_(m, m - 1);
        if (pivot == 0) return;

        const VectorView<double> multipliers = column.range(m + 1, high_);
        for (int k = 1; k <= multipliers.size(); ++k) multipliers(k) /= pivot;
        copy(multipliers, multipliers_below(j));
        multiply(1, a_.block(first_, high_, m + 1, high_), Op::none, l_.block(local(m) + 1, l_.rows(), j, j), Op::none,
                 0, y_.block(1, y_.rows(), j, j));
    }

    void update_rest() {
        const int last = first_ + width_ - 1;
        WorkMatrix<double> above_storage(first_ - 1, width_);
        const MatrixView<double> above = above_storage.view();
        multiply(1, a_.block(1, first_ - 1, first_, high_), Op::none, l_, Op::none, 0, above);
        for (int i = 1; i <= width_; ++i) axpy(1, above.column(i), a_.column(first_ + i - 1).first(first_ - 1));
        axpy(1, y_.column(width_), a_.column(last).range(first_, high_));
        for (int i = 1; i < width_; ++i) {
            const int row = first_ + i - 1;
            multiply(-1, l_.block(local(row) + 1, local(last), i, i), Op::none, a_.block(row, row, last, a_.cols()),
                     Op::none, 1, a_.block(row + 1, last, last, a_.cols()));
        }
        multiply(-1, l_.block(local(last) + 1, l_.rows(), 1, width_), Op::none, a_.block(first_, last, last, a_.cols()),
                 Op::none, 1, a_.block(last + 1, high_, last, a_.cols()));
    }

    MatrixView<double> a_;
    int first_;
    int high_;
    VectorView<int> pivots_;
    int width_;
    WorkMatrix<double> l_storage_;
    WorkMatrix<double> y_storage_;
    MatrixView<double> l_;
    MatrixView<double> y_;
};

// The eliminations of reduce_by_elimination_unblocked, in panels; the last few columns go one by one.
void reduce_by_elimination(MatrixView<double> a, int low, int high, VectorView<int> pivots,
                           const Crossovers& crossovers) {
    if (high - low + 1 < crossovers.elimination_panels) return reduce_by_elimination_unblocked(a, low, high, pivots);
    int first = low + 1;
    for (; high - first >= 2 * elimination_panel_width; first += elimination_panel_width) {
        EliminationPanel(a, first, high, pivots, elimination_panel_width).reduce();
    }
    reduce_by_elimination_unblocked(a, first - 1, high, pivots);
}

}  // namespace

int elmhes(const int* nm, const int* n, const int* low, const int* igh, double* a, int* pivots,
           const Crossovers& crossovers) {
    reduce_by_elimination(matrix_view(a, *n, *n, *nm), *low, *igh, vector_view(pivots, *igh), crossovers);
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

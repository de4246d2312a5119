// A pair of real matrices under the orthogonal transformations of the QZ kernels.
#pragma once

#include "linalg/kernels/small_reflection.h"

inline namespace arraxis {
namespace kernels {

struct Pencil {
    MatrixView<double> a;
    MatrixView<double> b;
    MatrixView<double> q;  // gathers the transformations of the rows, unless it is empty
    MatrixView<double> z;  // likewise for the columns

    // Transformations leave out the rows above `top` and the columns beyond `right`.
    int top = 1;
    int right = a.cols();

    int order() const { return a.cols(); }

    // Reflects `count` rows from `first` on. To the left of column `left` a is zero in these rows, and b is triangular.
    void reflect_rows(const SmallReflection& p, int first, int count, int left) const {
        p.apply_to_rows(a.block(1, order(), left, right), first, count);
        p.apply_to_rows(b.block(1, order(), first, right), first, count);
        p.apply_to_rows(q, first, count);
    }

    // Reflects `count` columns from `last` leftward. Below row `bottom` a is zero in these columns.
    void reflect_columns(const SmallReflection& p, int last, int count, int bottom) const {
        p.apply_to_columns(a.block(top, bottom, 1, order()), last, count, -1);
        p.apply_to_columns(b.block(top, last, 1, order()), last, count, -1);
        p.apply_to_columns(z, last, count, -1);
    }

    // Zeroes the `count` - 1 elements below a(row, col) by a reflection of rows.
    void clear_below_in_a(int row, int col, int count) const {
        reflect_rows(SmallReflection(a(row, col), a(row + 1, col), count == 3 ? a(row + 2, col) : 0), row, count, col);
        for (int k = 1; k < count; ++k) a(row + k, col) = 0;
    }

    // Zeroes the `count` - 1 elements to the left of b(row, row) by a reflection of columns.
    void clear_left_in_b(int row, int count, int bottom) const {
        const SmallReflection p(b(row, row), b(row, row - 1), count == 3 ? b(row, row - 2) : 0);
        reflect_columns(p, row, count, bottom);
        for (int k = 1; k < count; ++k) b(row, row - k) = 0;
    }
};

// The pencil in the arguments of a QZ kernel.
inline Pencil pencil_view(int nm, int n, double* a, double* b, int matz, double* z, double* q) {
    const auto if_wanted = [&](double* x) { return matz && x ? matrix_view(x, n, n, nm) : MatrixView<double>(); };
    return {matrix_view(a, n, n, nm), matrix_view(b, n, n, nm), if_wanted(q), if_wanted(z)};
}

}  // namespace kernels
}  // namespace arraxis

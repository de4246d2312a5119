// The triangular parts of full and sparse matrices.
#include "arraxis/triangular.h"

#include <algorithm>

#include "core/arrays.h"
#include "core/pool.h"
#include "core/rounding.h"

// Takes the lower or upper triangular part of a matrix. The tril and triu overloads all lead to
// l_4724, which uses diagonal 0 when none is given and describes the wanted part as a Triangle. A
// sparse matrix is then filtered entry by entry, a full one copied column by column, with a second
// pass for the imaginary part.
inline namespace arraxis {
namespace {

// The rows from `first` up to `end`, counted from 0.
struct RowRange {
    int first;
    int end;
};

// One side of a diagonal of a matrix, with the diagonal itself.
struct Triangle {
    // With 4 rows, column 2 and offset 1 the diagonal is at row 1: the lower part keeps rows 1 to
    // 3, the upper part rows 0 and 1.
    RowRange rows_of(int col) const {
        // The diagonal may pass above or below the matrix in this column. Clipping then yields an
        // empty or a full range, so copy_part never leaves the column.
        const auto clipped = [&](long row) { return static_cast<int>(std::clamp<long>(row, 0, rows)); };
        const long diagonal_row = col - offset;
        // The diagonal belongs to both parts; the + 1 includes it, because the end is exclusive.
        return lower ? RowRange{clipped(diagonal_row), rows} : RowRange{0, clipped(diagonal_row + 1)};
    }

    // Positions count from 0 down the columns: with 4 rows, position 9 is row 1 of column 2.
    bool contains(int position) const {
        const RowRange range = rows_of(position / rows);
        return position % rows >= range.first && position % rows < range.end;
    }

    int rows;
    int cols;
    // Positive above the main diagonal, negative below it.
    long offset;
    bool lower;
};

M<double> sparse_part(const M<double>& x, const Triangle& triangle) {
    SparseBuilder part;
    for (int entry = 0; entry < x.nnz; ++entry) {
        if (triangle.contains(x.ir[entry])) part.add(x.ir[entry], stored_value(x, entry));
    }
    return part.finish(Shape(triangle.rows, triangle.cols), x.isc());
}

void copy_part(const double* in, double* out, const Triangle& triangle) {
    for (int col = 0; col < triangle.cols; ++col, in += triangle.rows, out += triangle.rows) {
        const auto [first, end] = triangle.rows_of(col);
        std::fill(out, out + first, 0.0);
        std::copy(in + first, in + end, out + first);
        std::fill(out + end, out + triangle.rows, 0.0);
    }
}

}  // namespace

M<double> tril(const M<double>& x) { return l_4724(x, 0, 1); }
M<double> tril(const M<double>& x, const M<double>& k) { return l_4724(x, k, 1); }
M<double> triu(const M<double>& x) { return l_4724(x, 0, 0); }
M<double> triu(const M<double>& x, const M<double>& k) { return l_4724(x, k, 0); }

M<double> l_4724(const M<double>& x, const M<double>& k, int lower) {
    return unwinding_refusals([&]() -> M<double> {
        const int offset = trunc_int_sat(first_value(k));
        if (x.size() == 0) return nop_M;
        // The test for an empty matrix has to come first, since zero rows would make this a
        // division by zero.
        const Triangle triangle{x.rows(), x.size() / x.rows(), offset, lower != 0};
        if (x.issparse()) return sparse_part(x, triangle);

        M<double> part = make_array(Shape(triangle.rows, triangle.cols), x.isc());
        copy_part(x.pr, part.pr, triangle);
        if (x.isc()) copy_part(x.pi, part.pi, triangle);
        return part;
    });
}

}  // namespace arraxis

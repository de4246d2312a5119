// Plane rotations, and the QR factors after a change of one column (Golub and Van Loan, 6.5.2).
#include <algorithm>
#include <cmath>

#include "arraxis/elementwise.h"
#include "arraxis/factorizations.h"
#include "arraxis/linear_systems.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/singular_values.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

using kernels::conjugate;
using kernels::VectorView;

// (x, y) becomes (conj(a) x + conj(b) y, a y - b x).
template <class T>
void rotate_pair(T a, T b, VectorView<T> x, VectorView<T> y) {
    for (int k = 1; k <= x.size(); ++k) {
        const T upper = x(k);
        const T lower = y(k);
        x(k) = conjugate(a) * upper + conjugate(b) * lower;
        y(k) = a * lower - b * upper;
    }
}

// Working copies of Q and R, of one element type.
struct Factors {
    Factors(const M<double>& q_given, const M<double>& r_given, bool complex = false)
        : q(working_copy(q_given, complex || r_given.isc())), r(working_copy(r_given, q.isc())) {}

    // Zeroes r(k + 1, col) against r(k, col) by the rotation of planerot(), and keeps the product q r. Apart from that
    // column, the two rows are zero up to column k.
    void annihilate(int k, int col) const {
        with_element_type(r, [&]<class T>(T) {
            const auto left = matrix_of<T>(q);
            const auto right = matrix_of<T>(r);
            // Leaving here also keeps a column with two zeros from being divided by a zero length.
            if (right(k + 1, col) == 0) return;
            // For the pair (3, 4) length is 5, a is 0.6 and b is 0.8, and the pair becomes (5, 0).
            // Both results are stored directly, so the zero is exact.
            const double length = kernels::norm2(right.column(col).range(k, k + 1));
            const T a = right(k, col) / length;
            const T b = right(k + 1, col) / length;
            right(k, col) = length;
            right(k + 1, col) = 0;
            // Column col is already done and the others up to k hold zeros in both rows, so only
            // those after k change; past the last column the ranges are empty.
            rotate_pair(a, b, right.row(k).from(k + 1), right.row(k + 1).from(k + 1));
            // The conjugated coefficients apply the inverse rotation to the columns of Q, which
            // cancels the one on the rows of R.
            rotate_pair(conjugate(a), conjugate(b), left.column(k), left.column(k + 1));
        });
    }

    M<double> deliver(Mr<double>& q_out, Mr<double>& r_out) const {
        q_out = q;
        r_out = r;
        return x_M;
    }

    // q must stay declared before r, because the initializer of r asks whether q is complex.
    M<double> q, r;
};

// Raises the error of the subscript, and gives true, unless x has that column.
bool error_no_column(const M<double>& x, double column) {
    // Fractions are cut off later, so 3.7 still names the last of 3 columns. NaN fails the test
    // and goes on to the error.
    if (column >= 1 && column < x.cols() + 1.0) return false;
    const M<double> attempt = x(c_p, M<double>(std::floor(column)));
    return true;
}

bool error_bad_update(const char* function, const M<double>& q, const M<double>& r, const M<double>& column) {
    if (error_2d(q, function) || error_2d(r, function)) return true;
    if (isempty(column)) report("%s: column number may not be empty", function);
    return isempty(column);
}

// Gives an economy Q a column, and R a row of zeros, for the part of x that lies outside the range of Q.
void extend_basis(Factors& factors, const M<double>& x) {
    const int rows = factors.q.rows();
    const int width = factors.q.cols();
    const M<double> extended = resized(factors.q, rows, width + 1);
    const bool is_outside = with_element_type(extended, [&]<class T>(T) {
        const auto q = matrix_of<T>(extended);
        const auto rest = q.column(width + 1);
        kernels::copy(vector_of<T>(x), rest);
        // Measured before the projections, so that the remainder is judged against the length of x
        // itself.
        const double negligible = rows * machine_eps * kernels::norm2(rest);
        // The second pass removes what rounding in the first left along the columns of Q.
        for (int pass = 0; pass < 2; ++pass) {
            for (int col = 1; col <= width; ++col) axpy(-inner_product(q.column(col), rest), q.column(col), rest);
        }
        const double length = kernels::norm2(rest);
        for (int row = 1; row <= rows; ++row) rest(row) /= length;
        return length > negligible;
    });
    // The division above may have been by zero, but then the extended matrix is dropped here.
    if (!is_outside) return;
    factors.q = extended;
    factors.r = resized(factors.r, width + 1, factors.r.cols());
}

// R with Q' x as its column `place`, and zeros in any gap before that.
M<double> with_column(const Factors& factors, const M<double>& x, int place) {
    const int cols = factors.r.cols();
    const M<double> widened = resized(factors.r, factors.r.rows(), std::max(cols + 1, place));
    with_element_type(widened, [&]<class T>(T) {
        const auto q = matrix_of<T>(factors.q);
        const auto r = matrix_of<T>(widened);
        // Right to left, so that no column is overwritten before it has moved.
        for (int col = cols; col >= place; --col) copy(r.column(col), r.column(col + 1));
        for (int row = 1; row <= r.rows(); ++row) r(row, place) = inner_product(q.column(row), vector_of<T>(x));
    });
    return widened;
}

bool error_bad_insertion(const M<double>& q, const M<double>& r, const M<double>& x) {
    if (shape_of(x) == Shape(q.rows(), 1) && q.cols() == r.rows() && !isempty(q)) return false;
    // Multiplying first lets the product raise its own size error; the message here serves what it
    // accepts, such as an R that does not fit Q.
    if (!failed(ctranspose(q) * x)) report("qrinsert: the sizes of Q, R and x do not agree");
    return true;
}

struct Cosines {
    M<double> c, s;
};

Cosines givens_cosines(const M<double>& x, const M<double>& y) {
    if (istrue(x == 0)) return {0, 1};
    const M<double> pair = horzcat(x, y);
    const M<double> length = failed(pair) ? pair : norm(pair);
    if (failed(length)) return {x_M, x_M};
    const M<double> modulus = abs(x);
    // For x = 3 and y = 4 this gives c = 0.6 and s = 0.8, and [c s; -conj(s) c] maps them to 5 and
    // 0.
    return {modulus / length, (x / modulus) * (conj(y) / length)};
}

// [top; a b], or x_M after the first error.
M<double> with_last_row(const M<double>& top, const M<double>& a, const M<double>& b) {
    if (failed(top)) return x_M;
    const M<double> bottom = horzcat(a, b);
    return failed(bottom) ? bottom : vertcat(top, bottom);
}

}  // namespace

M<double> qrdelete(const M<double>& q, const M<double>& r, const M<double>& j, i_o_t, Mr<double> q1, Mr<double> r1) {
    if (error_bad_update("qrdelete", q, r, j)) return set_outputs(x_M, q1, r1);
    return unwinding_refusals([&] {
        const M<double> columns = working_copy(j);
        for (const double column : real_parts(columns)) {
            if (error_no_column(r, column)) return set_outputs(x_M, q1, r1);
        }
        M<double> narrowed = r;
        narrowed(c_p, columns) = nop_M;
        const int first = trunc_int_sat(columns[1]);
        // Without column 2, a 4-by-4 R is 4-by-3 with one element below the diagonal in columns 2
        // and 3, so k runs from 2 to 3. The bound rows - 1 keeps row k + 1 inside R.
        const int last = std::min(narrowed.cols(), narrowed.rows() - 1);
        // Views check no subscript, so the columns of Q that the rotations touch are checked here.
        if (first <= last && error_no_column(q, last + 1)) return set_outputs(x_M, q1, r1);
        const Factors factors(q, narrowed);
        for (int k = first; k <= last; ++k) factors.annihilate(k, k);
        return factors.deliver(q1, r1);
    });
}

M<double> qrinsert(const M<double>& q, const M<double>& r, const M<double>& j, const M<double>& x, i_o_t, Mr<double> q1,
                   Mr<double> r1) {
    if (error_bad_update("qrinsert", q, r, j)) return set_outputs(x_M, q1, r1);
    if (r.cols() == 0) return qr(x, i_o, q1, r1);
    return unwinding_refusals([&]() -> M<double> {
        const int place = trunc_int_sat(first_value(j));
        // The size is computed in double, with one row more than R has because extend_basis() may
        // add one.
        if ((place < 1 && error_no_column(r, first_value(j))) || error_bad_insertion(q, r, x) ||
            error_too_large((r.rows() + 1.0) * std::max<double>(place, r.cols() + 1.0))) {
            return set_outputs(x_M, q1, r1);
        }
        Factors factors(q, r, x.isc());
        const M<double> column = working_copy(x, factors.q.isc());
        if (q.cols() < q.rows()) extend_basis(factors, column);
        // This follows extend_basis(), whose new column of Q and row of R take up the part of x
        // outside the old range.
        factors.r = with_column(factors, column, place);
        // From the bottom up, each rotation moves the weight of the column one row higher and
        // fills no more than the diagonal of row k + 1. With 4 rows and place 2, k is 3, then 2; a
        // place at or past the last row needs none.
        for (int k = factors.r.rows() - 1; k >= place; --k) factors.annihilate(k, place);
        return factors.deliver(q1, r1);
    });
}

M<double> givens(const M<double>& x, const M<double>& y) {
    return unwinding_refusals([&]() -> M<double> {
        const auto [c, s] = givens_cosines(x, y);
        return failed(s) ? s : with_last_row(horzcat(c, s), -conj(s), c);
    });
}

M<double> givens(const M<double>& x, const M<double>& y, i_o_t, Mr<double> c, Mr<double> s) {
    return unwinding_refusals([&] {
        const Cosines cosines = givens_cosines(x, y);
        c = cosines.c;
        s = cosines.s;
        return x_M;
    });
}

M<double> planerot(const M<double>& x, i_o_t, Mr<double> g, Mr<double> y) {
    return unwinding_refusals([&]() -> M<double> {
        const M<double> given = x;
        const M<double> second = given(2);
        if (given.size() < 2) return set_outputs(x_M, g, y);
        if (element_at(given, 1) == 0.0) {
            g = identity_matrix(2, 2);
            return set_outputs(given, y);
        }
        // For (3, 4) this is [3 4; -4 3], which divided by 5 takes x to (5, 0).
        const M<double> unscaled = with_last_row(ctranspose(given), -second, given(1));
        if (failed(unscaled)) return set_outputs(x_M, g, y);
        const M<double> length = norm(given);
        g = unscaled / length;
        return set_outputs(vertcat(length, 0), y);
    });
}

}  // namespace arraxis

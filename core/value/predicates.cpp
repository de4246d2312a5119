/*
 * Answers questions about matrices and cell arrays with 1 or 0, and reports arguments of the wrong
 * shape. Questions about shape read only the sizes, while those about content go through the
 * stored elements, so that sparse and full matrices can share a test. The isequal() overloads for
 * cells and longer argument lists all come down to the one for two matrices. The error_ functions
 * return 1 after a report, so that a caller can leave at once.
 */
#include "arraxis/predicates.h"

#include <algorithm>
#include <cmath>

#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// The bound itself is excluded, so isint() gives 0 for 1e7 and also for infinity, which equals its
// own floor.
constexpr double largest_integer_tested = 1e7;

// Counts the sizes other than 1, so a scalar passes, as does 1 by 1 by 5, but 0 by 0 has two such
// sizes and fails.
template <class T>
int at_most_one_long_side(const M<T>& a) {
    return std::count_if(a.dims, a.dims + a.ndims, [](int size) { return size != 1; }) <= 1;
}

// Whether every stored element of a equals the element of b at its position.
bool stored_elements_match(const M<double>& a, const M<double>& b) {
    for (int k = 0; k < a.nnz; ++k) {
        if (stored_value(a, k) != element_at(b, stored_position(a, k))) return false;
    }
    return true;
}

template <class T>
int error_unless_matrix(const M<T>& a, const char* function, const char* format) {
    if (a.ndims <= 2) return 0;
    report(format, function, a, a.ndims);
    return 1;
}

}  // namespace

int isempty(const M<double>& a) { return a.size() == 0; }
int isempty(const M<M<double>>& c) { return c.size() == 0; }
int isscalar(const M<double>& a) { return a.size() == 1; }
int isscalar(const M<M<double>>& c) { return c.size() == 1; }
int is_scalar(const M<double>& a) { return isscalar(a); }
int isvector(const M<double>& a) { return at_most_one_long_side(a); }
int isvector(const M<M<double>>& c) { return at_most_one_long_side(c); }
int is_vector(const M<double>& a) { return isvector(a); }
int is_square(const M<double>& a) { return a.rows() == a.cols(); }
int is_same_dims(const M<double>& a, const M<double>& b) { return shape_of(a) == shape_of(b); }

int islogical(const M<double>& a) { return a.islogical(); }
int issparse(const M<double>& a) { return a.issparse(); }
// Whatever is not text counts as numeric, logical matrices included.
int isnumeric(const M<double>& a) { return !a.isstr(); }
int isnumeric(const M<M<double>>&) { return 0; }
int isstr(const M<double>& a) { return a.isstr(); }
// Gives 1 for a cell array without elements, as all_of does.
int isstr(const M<M<double>>& c) { return std::ranges::all_of(cell_elements(c), &M<double>::isstr); }
int iscell(const M<double>&) { return 0; }
int iscell(const M<M<double>>&) { return 1; }
// getreal() drops an imaginary part that is all zeros, even though a is const, so a.pi can be null
// after this call.
int iscomplex(const M<double>& a) { return a.getreal(); }
int iscomplex(const M<M<double>>&) { return 0; }
int isreal(const M<double>& a) { return !iscomplex(a); }
int isreal(const M<M<double>>&) { return 0; }
int isstruct(const M<double>&) { return 0; }
int isstruct(const M<M<double>>&) { return 0; }
int is_struct(const M<double>&) { return 0; }
int isglobal(const M<double>&) { return 0; }
int isstudent() { return 0; }
int isieee() { return 1; }

// An empty matrix passes. NaN fails, because it does not equal its own floor.
int isint(const M<double>& a) {
    const auto is_small_integer = [](double x) { return std::floor(x) == x && std::fabs(x) < largest_integer_tested; };
    return std::ranges::all_of(real_parts(a), is_small_integer) && !iscomplex(a.pi, a.nnz);
}

// NaN is neither below nor above 0 and so is not true, which x != 0 would get wrong.
int istrue(double x) { return x < 0 || x > 0; }

int istrue(const M<double>& a) {
    // A sparse matrix that stores fewer entries than it has elements contains a zero, which
    // settles the answer.
    if (a.nnz == 0 || a.nnz < a.size()) return 0;
    for (int k = 0; k < a.nnz; ++k) {
        if (!istrue(a.pr[k]) && !(a.pi && istrue(a.pi[k]))) return 0;
    }
    return 1;
}

namespace {

// ishermitian of a full square matrix, a pair of elements at a time: a(row, col) and a(col, row) are each the
// conjugate of the other, or neither is.
bool is_full_hermitian(const M<double>& a) {
    const int n = a.rows();
    // The product is taken in ptrdiff_t, so that the offset of a late column cannot overflow an
    // int.
    const auto at = [n](const double* part, int row, int col) {
        return part[row + static_cast<std::ptrdiff_t>(col) * n];
    };
    for (int col = 0; col < n; ++col) {
        // Comparing a real part with itself fails only for NaN; an imaginary part equals its own
        // negative only when it is 0.
        if (at(a.pr, col, col) != at(a.pr, col, col) || (a.pi && at(a.pi, col, col) != -at(a.pi, col, col)))
            return false;
        for (int row = 0; row < col; ++row) {
            if (at(a.pr, row, col) != at(a.pr, col, row)) return false;
            if (a.pi && at(a.pi, row, col) != -at(a.pi, col, row)) return false;
        }
    }
    return true;
}

}  // namespace

int ishermitian(const M<double>& a) {
    if (!is_square(a)) return error("ishermitian: '%s' matrix not square", name_or_unknown(a.name));
    const int n = a.rows();
    // Leaves before the divisions by n below; an empty matrix gives 1 when sparse and 0 when full.
    if (n == 0) return a.issparse();
    if (!a.issparse() && a.nnz == n * n) return is_full_hermitian(a);
    for (int k = 0; k < a.nnz && stored_position(a, k) < n * n; ++k) {
        // With n = 3, position 5 is row 2, column 1, and its mirror is 2 * 3 + 1 = 7. An element
        // that is not stored is still compared when its stored mirror comes up.
        const int row = stored_position(a, k) % n, col = stored_position(a, k) / n;
        if (stored_value(a, k) != std::conj(element_at(a, row * n + col))) return 0;
    }
    return 1;
}

int isnegative(const double* values, int n) {
    return n > 0 && std::any_of(values, values + n, [](double x) { return x < 0; });
}

int iscomplex(const double* imaginary_parts, int n) {
    // A null pointer means no imaginary parts and gives 0; a NaN differs from 0 and so counts as
    // complex.
    return imaginary_parts && n > 0 &&
           std::any_of(imaginary_parts, imaginary_parts + n, [](double x) { return x != 0; });
}

int isequal(const M<double>& a, const M<double>& b) {
    // iscomplex() first drops imaginary parts that are all zeros, so 1+0i equals 1. Text and
    // logical flags are not compared.
    if (!is_same_dims(a, b) || iscomplex(a) != iscomplex(b)) return 0;
    if (a.issparse() || b.issparse()) return stored_elements_match(a, b) && stored_elements_match(b, a);
    return std::ranges::equal(real_parts(a), real_parts(b)) && std::ranges::equal(imag_parts(a), imag_parts(b));
}

int isequal(const M<double>& a, const M<double>& b, const M<M<double>>& more) {
    return isequal(a, b) && std::ranges::all_of(cell_elements(more), [&](const M<double>& x) { return isequal(a, x); });
}

int isequal(const M<M<double>>& c1, const M<M<double>>& c2) {
    const auto equal = [](const M<double>& a, const M<double>& b) { return isequal(a, b); };
    return shape_of(c1) == shape_of(c2) && std::ranges::equal(cell_elements(c1), cell_elements(c2), equal);
}

// Here more is one further cell array, compared with c1 as a whole, whereas the matrix overload
// above takes each element of more as an operand.
int isequal(const M<M<double>>& c1, const M<M<double>>& c2, const M<M<double>>& more) {
    return isequal(c1, c2) && (isempty(more) || isequal(c1, more));
}

// Asks whether some element equals b, not whether all do: {1, 2} against 2 gives 1.
int isequal(const M<M<double>>& c, const M<double>& b) {
    return std::ranges::any_of(cell_elements(c), [&](const M<double>& x) { return isequal(x, b); });
}

int error_2d(const M<double>& a, const char* function) {
    return error_unless_matrix(a, function, "%s: 2-d matrix expected, but matrix %s has %s dimensions");
}

int error_2d(const M<M<double>>& c, const char* function) {
    return error_unless_matrix(c, function, "%s: 2-d matrix expected, but cell matrix %s has %s dimensions");
}

int error_square(const M<double>& a, const char* function) {
    // Tested first, so that a matrix with pages gets one message and not two.
    if (error_2d(a, function)) return 1;
    if (is_square(a)) return 0;
    report("%s: square matrix expected, but matrix %s has %s rows and %s columns", function, a, a.rows(), a.cols());
    return 1;
}

}  // namespace arraxis

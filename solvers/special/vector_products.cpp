// The dot product and the cross product.
#include "solvers/special/vector_products.h"

#include "arith/scalar/complex_value.h"
#include "arraxis/conversions.h"
#include "arraxis/elementwise.h"
#include "arraxis/geometry.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/reductions.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

constexpr int components = 3;

// Makes a row a column, and returns whether it was a row.
bool stand_upright(M<double>& x) {
    // A 1-by-1 array counts as a row too and stays 1-by-1, so the later check for three components
    // still refuses it.
    if (x.getndims() > 2 || x.rows() != 1) return false;
    x.reshape(x.cols(), 1);
    return true;
}

// True means that the refusal has already been reported, and the caller has only to return x_M.
bool error_no_components(const M<double>& x, int dim) {
    if (x.size(dim) == components) return false;
    report("cross: %s does not have a 3-dimension", x);
    return true;
}

// For full arrays of one shape, in which the components of a vector lie `stride` apart.
M<double> cross_products(const M<double>& a, const M<double>& b, int stride) {
    M<double> result = make_array(shape_of(a), a.isc() || b.isc());
    const auto term = [&](int p, int q) { return product(stored_value(a, p), stored_value(b, q)); };
    // A block holds `stride` interleaved vectors, and its first `stride` elements are their first
    // components.
    for (int block = 0; block < a.size(); block += components * stride) {
        for (int first = block; first < block + stride; ++first) {
            for (int k = 0; k < components; ++k) {
                // The two components after k, in cyclic order. In a 2-by-3 array with stride 2,
                // the vector with first = 1 lies at 1, 3 and 5; for k = 2 this gives p = 1 and q =
                // 3, so element 5 becomes a[1] * b[3] - a[3] * b[1].
                const int p = first + (k + 1) % components * stride, q = first + (k + 2) % components * stride;
                store_value(result, first + k * stride, term(p, q) - term(q, p));
            }
        }
    }
    return result;
}

}  // namespace

std::optional<double> short_dot(const M<double>& a, const M<double>& b) {
    constexpr int longest = 256;
    const auto plain_vector = [](const M<double>& x) {
        return x.ndims == 2 && (x.rows() == 1 || x.cols() == 1) && !x.issparse() && !x.pi;
    };
    // Only the lengths must agree, so a row may meet a column.
    if (!plain_vector(a) || !plain_vector(b) || a.nnz != b.nnz || a.nnz < 2 || a.nnz > longest) return std::nullopt;
    double total = 0;
    for (int k = 0; k < a.nnz; ++k) total += a.pr[k] * b.pr[k];
    return total;
}

// Like a sum, the result carries no flags.
M<double> dot(const M<double>& a, const M<double>& b) {
    if (const std::optional<double> total = short_dot(a, b)) {
        M<double> result(*total);
        result.flags = 0;
        return result;
    }
    // A dim of zero counts as not given in the general path.
    return dot(a, b, zero_M);
}

M<double> dot(M<double> a, M<double> b, const M<double>& dim) {
    // An empty dim, or one that truncates to zero such as 0.5, leaves the choice of the dimension
    // to sum.
    const bool dim_given = dim.size() > 0 && trunc_int_sat(first_value(dim)) != 0;
    // Two vectors are paired element by element whatever their orientations. Only a given dim with
    // equal shapes keeps them as they are, because there the orientation decides what is summed.
    if (isvector(a) && isvector(b) && !(dim_given && is_same_dims(a, b))) {
        a.reshape(a.size(), 1);
        b.reshape(b.size(), 1);
    }
    // The first operand is conjugated, so the order of complex operands matters: dot(i, 1) is -i.
    const M<double> products = times(conj(a), b);
    return failed(products) ? x_M : sum(products, dim);
}

M<double> cross(M<double> a, M<double> b) {
    // Rows are tried before columns, so two 3-by-3 matrices are taken column by column. Vectors of
    // any length pass here, and the call with a dim refuses those without three components.
    if ((isvector(a) && isvector(b)) || (a.rows() == components && b.rows() == components)) return cross(a, b, 1);
    if (a.cols() == components && b.cols() == components) return cross(a, b, 2);
    return fail("cross: %s and %s do not have a common 3-dimension", a, b);
}

M<double> cross(M<double> a, M<double> b, M<double> dim) {
    const int along = round_int(first_value(dim));
    // Both operands must be stood upright before the checks below, which would otherwise find one
    // component in a row, or unequal sizes for a row and a column.
    const bool a_was_row = along == 1 && stand_upright(a), b_was_row = along == 1 && stand_upright(b);
    if (error_no_components(a, along) || error_no_components(b, along)) return x_M;
    if (!is_same_dims(a, b)) return fail("cross: %s and %s must be of same size", a, b);
    M<double> result = cross_products(as_full(a), as_full(b), shape_of(a).stride(along - 1));
    // One row among the operands is enough to make the result a row.
    if (a_was_row || b_was_row) result.reshape(1, components);
    return a.issparse() || b.issparse() ? sparse(result) : result;
}

}  // namespace arraxis

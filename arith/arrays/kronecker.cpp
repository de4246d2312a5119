// The Kronecker product.

#include "arith/scalar/complex_value.h"
#include "arraxis/conversions.h"
#include "arraxis/product.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// The pages of an array count as further columns.
int total_columns(const M<double>& x) { return x.size() / x.rows(); }

// multiply(position, left, right) sets an element of the result from those at two positions of a and b.
template <class Multiply>
void for_each_product(const M<double>& a, const M<double>& b, Multiply multiply) {
    // Counts through the result in storage order, which is why the loops are nested as they are:
    // columns of a, columns of b, rows of a, rows of b.
    int position = 0;
    // Steps from the top of one column to the next, which needs full arrays, where each element is
    // stored.
    for (int top_a = 0; top_a < a.nnz; top_a += a.rows()) {
        for (int top_b = 0; top_b < b.nnz; top_b += b.rows()) {
            for (int left = top_a; left < top_a + a.rows(); ++left) {
                for (int right = top_b; right < top_b + b.rows(); ++right) multiply(position++, left, right);
            }
        }
    }
}

M<double> full_kron(const M<double>& a, const M<double>& b, const Shape& shape) {
    const M<double> result = make_array(shape, a.isc() || b.isc());
    // Real operands get a loop of their own, which multiplies plain doubles.
    if (result.isc()) {
        for_each_product(a, b, [&](int position, int left, int right) {
            store_value(result, position, product(stored_value(a, left), stored_value(b, right)));
        });
    } else {
        for_each_product(a, b,
                         [&](int position, int left, int right) { result.pr[position] = a.pr[left] * b.pr[right]; });
    }
    return result;
}

M<double> sparse_kron(const M<double>& a, const M<double>& b, const Shape& shape) {
    SparseBuilder result;
    for (int left = 0; left < a.nnz; ++left) {
        // The result position of the top left element of this entry's block. For a 2-by-2 and a
        // 3-by-2 matrix the result has 6 rows; position 3 of a, row 1 of column 1, gives 1 * 2 * 6
        // + 1 * 3 = 15, which is row 3 of column 2.
        const int corner = a.ir[left] / a.rows() * total_columns(b) * shape[0] + a.ir[left] % a.rows() * b.rows();
        for (int right = 0; right < b.nnz; ++right) {
            const Complex value = product(stored_value(a, left), stored_value(b, right));
            // Even non-zero factors can underflow to a zero product, which needs no entry.
            if (value != 0.0) result.add(corner + b.ir[right] / b.rows() * shape[0] + b.ir[right] % b.rows(), value);
        }
    }
    return result.finish(shape, a.isc() || b.isc());
}

}  // namespace

M<double> kron(const M<double>& a, const M<double>& b) {
    // Must come before total_columns(), which divides by the number of rows.
    if (a.size() == 0 || b.size() == 0) return nop_M;
    // Two sizes that fit an int can have a product that does not, hence the double.
    if (error_too_large(1.0 * a.size() * b.size())) return x_M;
    return unwinding_refusals([&]() -> M<double> {
        const Shape shape(a.rows() * b.rows(), total_columns(a) * total_columns(b));
        if (!a.issparse() && !b.issparse()) return full_kron(a, b, shape);
        // An Inf or NaN makes something of the zeros too.
        if (!all_finite(a) || !all_finite(b)) return sparse(full_kron(as_full(a), as_full(b), shape));
        // One operand may still be full here, and sparse_kron() reads ir of both.
        return sparse_kron(sparse(a), sparse(b), shape);
    });
}

}  // namespace arraxis

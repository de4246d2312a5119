/*
 * Computes means, standard deviations, covariances, correlations and trapezoidal integrals. The
 * standard deviation and the covariance both start from deviations(), which subtracts the mean
 * along one dimension, and corrcoef only rescales what cov returns. Dimensions are 0-based inside
 * this code but 1-based in calls to mean and sum, hence the + 1 there.
 */
#include "arraxis/statistics.h"

#include <algorithm>
#include <optional>

#include "arith/arrays/dimensions.h"
#include "arraxis/differences.h"
#include "arraxis/elementwise.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/ranges.h"
#include "arraxis/reductions.h"
#include "arraxis/special_matrices.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "signal/operands.h"

inline namespace arraxis {
namespace {

// x less its mean along a 0-based dimension.
M<double> deviations(const M<double>& x, int dim) {
    const M<double> centre = mean(x, dim + 1);
    if (failed(centre)) return x_M;
    if (isscalar(centre)) return x - centre;
    const M<double> counts = filled_array({1, max_dims}, 1);
    // Repeats the means only along the dimension they were taken over. For a 3 by 2 x and dim 0
    // the 1 by 2 means are repeated 3 times downwards, back to the shape of x.
    counts.pr[dim] = x.dims[dim];
    const M<double> centres = repmat(centre, counts);
    return failed(centres) ? x_M : x - centres;
}

M<double> squared_moduli(const M<double>& x) { return x.isc() ? real(times(conj(x), x)) : times(x, x); }

// The samples run down the columns.
M<double> sample_matrix(const M<double>& x, const M<double>& y) {
    if (!isempty(y)) return horzcat(x(c_p), y(c_p));
    if (isvector(x)) return x(c_p);
    return error_2d(x, "cov") ? x_M : unnamed(x);
}

M<double> correlations(const M<double>& covariances) {
    if (isempty(covariances)) return covariances;  // x_M too
    const M<double> variances = diag(covariances);
    // Divides element (i, j) by the root of variance i times variance j. Variances 4 and 9 with a
    // covariance of 3 give 3 / 6 = 0.5.
    return rdivide(covariances, msqrt(variances * ctranspose(variances)));
}

}  // namespace

M<double> mean(const M<double>& x) { return mean(x, zero_M); }

M<double> mean(const M<double>& x, const M<double>& dim) {
    if (isempty(x)) return ieee_nan;
    const M<double> total = sum(x, dim);
    // The quotient of the sizes is the number of elements behind each sum: a 3 by 2 x summed to 1
    // by 2 gives 6 / 2 = 3.
    return failed(total) ? x_M : rdivide(total, x.size() / total.size());
}

M<double> stdM(const M<double>& x) { return stdM(x, zero_M); }
M<double> stdM(const M<double>& x, const M<double>& flag) { return stdM(x, flag, zero_M); }

M<double> stdM(const M<double>& x, const M<double>& flag, const M<double>& dim) {
    const std::optional<int> along = validate_dim("std", x, dim);
    if (!along) return x_M;
    if (isempty(x)) return nop_M;
    const int count = x.dims[*along];
    // A single sample has no spread, and count - 1 would divide by 0.
    if (count == 1) return zero_array(shape_of(x));
    const int divisor = istrue(first_value_or(flag, 0)) ? count : count - 1;
    const M<double> centred = deviations(x, *along);
    if (failed(centred)) return x_M;
    return msqrt(rdivide(sum(squared_moduli(centred), *along + 1), divisor));
}

M<double> cov(const M<double>& x) { return cov(x, nop_M, zero_M); }
// A scalar y is taken as the flag, not as data.
M<double> cov(const M<double>& x, const M<double>& y) { return isscalar(y) ? cov(x, nop_M, y) : cov(x, y, zero_M); }

M<double> cov(const M<double>& x, const M<double>& y, const M<double>& flag) {
    const M<double> samples = sample_matrix(x, y);
    if (failed(samples)) return x_M;
    if (isempty(samples)) return nop_M;
    if (isscalar(samples)) return 0;
    const M<double> centred = deviations(samples, 0);
    if (failed(centred)) return x_M;
    const M<double> products = ctranspose(centred) * centred;
    const int divisor = first_value_or(flag, 0) > 0 ? samples.rows() : samples.rows() - 1;
    return failed(products) ? x_M : rdivide(products, divisor);
}

M<double> corrcoef(const M<double>& x) { return correlations(cov(x)); }
// A divisor chosen by a scalar y cancels out in the scaling.
M<double> corrcoef(const M<double>& x, const M<double>& y) { return correlations(cov(x, y)); }

M<double> trapz(const M<double>& y) { return isempty(y) ? unnamed(y) : trapz(colon(1, column_length(y)), y); }

M<double> trapz(const M<double>& x, const M<double>& y) {
    const Shape shape = isvector(y) ? Shape(y.size(), 1) : shape_of(y);
    const int count = shape[0];
    if (x.size() != std::max(count, 1)) return fail("trapz: a,b sizes not consistent");
    if (isempty(y)) return nop_M;
    if (count == 1) return zero_array(shape);
    return unwinding_refusals([&] {
        // Turns further pages into further columns, so that one matrix product integrates them
        // all.
        const M<double> columns = reshaped(y, {count, y.size() / count});
        const M<double> heights = times(0.5, columns(colon(1, count - 1), c_p) + columns(colon(2, count), c_p));
        // The row of interval widths times the mean heights sums each column. With x = 0 1 3 and y
        // = 2 4 6, the widths 1 2 and the heights 3 5 give 13.
        return reshaped(diff(as_row(x)) * heights, shape.with(0, 1));
    });
}

}  // namespace arraxis

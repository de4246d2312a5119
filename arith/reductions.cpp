// Reductions and running operations.
#include "arraxis/reductions.h"

#include "arith/engine/engine.h"
#include "arraxis/elementwise.h"
#include "core/pool.h"

// Maps each reduction and running operation to an Op code for op_along, which does the computing.
// Calls without a dimension leave it to op_along's default, or pass zero_M where a later argument
// has to follow. The forms of max and min with two results go through deliver_extremes, which
// hands the results over through references and returns x_M. sumabs is composed of abs and sum,
// and unwrap settles its tolerance first.
inline namespace arraxis {
namespace {

// Runs one reduction that yields both the extremes and their positions.
M<double> deliver_extremes(Op code, const M<double>& x, const M<double>& dim, Mr<double> extremes,
                           Mr<double> positions) {
    // The positions are gathered in a local, so op_along does not write over x while reading it,
    // even if the caller names one variable for both. The outputs are assigned after it returns,
    // extremes first, so positions prevail if both name the same variable.
    M<double> places;
    extremes = op_along(code, x, dim, zero_M, &places);
    positions = places;
    return x_M;
}

}  // namespace

M<double> sum(const M<double>& x) { return op_along(Op::sum, x); }
M<double> sum(const M<double>& x, const M<double>& dim) { return op_along(Op::sum, x, dim); }
M<double> prod(const M<double>& x) { return op_along(Op::prod, x); }
M<double> prod(const M<double>& x, const M<double>& dim) { return op_along(Op::prod, x, dim); }
M<double> all(const M<double>& x) { return op_along(Op::all, x); }
M<double> all(const M<double>& x, const M<double>& dim) { return op_along(Op::all, x, dim); }
M<double> any(const M<double>& x) { return op_along(Op::any, x); }
M<double> any(const M<double>& x, const M<double>& dim) { return op_along(Op::any, x, dim); }
M<double> median(const M<double>& x) { return op_along(Op::median, x); }
M<double> median(const M<double>& x, const M<double>& dim) { return op_along(Op::median, x, dim); }
M<double> cumsum(const M<double>& x) { return op_along(Op::cumsum, x); }
M<double> cumsum(const M<double>& x, const M<double>& dim) { return op_along(Op::cumsum, x, dim); }
M<double> cumprod(const M<double>& x) { return op_along(Op::cumprod, x); }
M<double> cumprod(const M<double>& x, const M<double>& dim) { return op_along(Op::cumprod, x, dim); }
// The absolute values are formed as a whole array before the sum starts.
M<double> sumabs(const M<double>& x) { return sum(abs(x)); }
M<double> sumabs(const M<double>& x, const M<double>& dim) { return sum(abs(x), dim); }

M<double> max(const M<double>& x) { return op_along(Op::max_1, x); }
// The unnamed second argument is not read. It holds its place so that the dimension comes third.
M<double> max(const M<double>& x, const M<double>&, const M<double>& dim) { return op_along(Op::max_1, x, dim); }

// The i_o_t argument carries nothing that is read; it separates the inputs from the outputs and so
// selects this overload.
M<double> max(const M<double>& x, i_o_t, Mr<double> extremes, Mr<double> positions) {
    return deliver_extremes(Op::max_1, x, zero_M, extremes, positions);
}

M<double> max(const M<double>& x, const M<double>&, const M<double>& dim, i_o_t, Mr<double> extremes,
              Mr<double> positions) {
    return deliver_extremes(Op::max_1, x, dim, extremes, positions);
}

M<double> min(const M<double>& x) { return op_along(Op::min_1, x); }
M<double> min(const M<double>& x, const M<double>&, const M<double>& dim) { return op_along(Op::min_1, x, dim); }

M<double> min(const M<double>& x, i_o_t, Mr<double> extremes, Mr<double> positions) {
    return deliver_extremes(Op::min_1, x, zero_M, extremes, positions);
}

M<double> min(const M<double>& x, const M<double>&, const M<double>& dim, i_o_t, Mr<double> extremes,
              Mr<double> positions) {
    return deliver_extremes(Op::min_1, x, dim, extremes, positions);
}

M<double> unwrap(const M<double>& x) { return unwrap(x, pi, zero_M); }
M<double> unwrap(const M<double>& x, const M<double>& tolerance) { return unwrap(x, tolerance, zero_M); }

// The tolerance comes before the dimension here but after it in op_along. An empty tolerance
// stands for pi, so that a dimension can be given without one: with an empty tolerance and
// dimension 2, op_along gets 2 and then pi.
M<double> unwrap(const M<double>& x, const M<double>& tolerance, const M<double>& dim) {
    return unwinding_refusals([&] { return op_along(Op::unwrap, x, dim, tolerance.size() == 0 ? pi : tolerance); });
}

}  // namespace arraxis

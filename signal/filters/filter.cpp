// The recursive filter, and polynomial division by means of it.

#include <algorithm>
#include <optional>
#include <vector>

#include "arith/arrays/dimensions.h"
#include "arraxis/filters.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/operands.h"

// Runs a linear recurrence along one dimension of an array, and divides polynomials by feeding
// that recurrence an impulse. The filter() overloads fill in missing arguments and end in
// filter_worker(), which checks the operands, divides both sets of coefficients by a(1), turns the
// working dimension to the front and turns the results back. In between, filter_columns() chooses
// real or complex arithmetic once and lets one DirectForm pass over the columns. An error travels
// as an empty optional, whereas empty operands give a Filtered with default arrays.
inline namespace arraxis {
namespace {

struct Filtered {
    M<double> y, states;
};

// The transposed direct form II of b / a, where a(1) is 1, in numbers of type T.
template <class T>
class DirectForm {
public:
    // The order must be at least 1, because step() touches delays_[0]; filter_worker() handles
    // order 0 without this class.
    DirectForm(const M<double>& b, const M<double>& a)
        : order_(std::max(b.size(), a.size()) - 1),
          recursive_(a.size() > 1),
          b_(padded(b)),
          a_(padded(a)),
          delays_(order_) {}

    // The states are overwritten with the final ones.
    void run(kernels::VectorView<T> x, kernels::VectorView<T> y, kernels::VectorView<T> states) {
        // Loading the delays on each run lets one object serve many columns, with nothing carried
        // over from the column before.
        for (int k = 0; k < order_; ++k) delays_[k] = states(k + 1);
        for (int t = 1; t <= x.size(); ++t) y(t) = step(x(t));
        for (int k = 0; k < order_; ++k) states(k + 1) = delays_[k];
    }

private:
    std::vector<T> padded(const M<double>& coefficients) const {
        const M<double> copy = working_copy(coefficients, kernels::is_complex<T>);
        // The shorter operand is filled up with zeros: for b = [1 2] and a = [1 0.5 0.25] the
        // order is 2 and b_ becomes 1, 2, 0.
        std::vector<T> values(order_ + 1);
        for (int k = 0; k < copy.size(); ++k) values[k] = vector_of<T>(copy)(k + 1);
        return values;
    }

    T step(T input) {
        const T output = b_[0] * input + delays_[0];
        // Without feedback an Inf or NaN must leave the filter again, and not live on as zero times itself.
        const T fed_back = recursive_ ? output : T(0);
        // Ascending k reads delays_[k] before the next round overwrites it. With b = 1, a = [1
        // -0.5] and the input 1, 0, 0 the output is 1, 0.5, 0.25, as the single delay holds 0.5
        // and then 0.25.
        for (int k = 1; k < order_; ++k) delays_[k - 1] = b_[k] * input - a_[k] * fed_back + delays_[k];
        delays_[order_ - 1] = b_[order_] * input - a_[order_] * fed_back;
        return output;
    }

    // Must stay declared before the vectors, whose initialisers use it.
    int order_;
    bool recursive_;
    std::vector<T> b_, a_, delays_;
};

// Filters the columns of the full x from the states in the columns of zi.
Filtered filter_columns(const M<double>& b, const M<double>& a, M<double> x, const M<double>& zi) {
    const bool complex = b.isc() || a.isc() || x.isc() || zi.isc();
    // x, y and the states need one element type, as the views below are all made for the T that y
    // selects.
    if (complex) x.getcomplex();
    const M<double> y = make_array(shape_of(x), complex), states = working_copy(zi, complex);
    with_element_type(y, [&]<class T>(T) {
        DirectForm<T> form(b, a);
        for (int col = 1; col <= x.size() / x.rows(); ++col) {
            form.run(matrix_of<T>(x).column(col), matrix_of<T>(y).column(col), matrix_of<T>(states).column(col));
        }
    });
    return {y, states};
}

// The initial states with a column for each line of x; `shape` is theirs before that rotation.
M<double> initial_states(const M<double>& zi, const Shape& shape, int ndims, int dim) {
    if (error_too_large(shape.count())) return x_M;
    // For a 5-by-3 x filtered down its columns with order 2, shape is 2-by-3, which gives 3 lines.
    // Order 0 would divide by zero here, so the caller skips this function then.
    const int order = shape[dim], lines = static_cast<int>(shape.count()) / order;
    if (isempty(zi)) return zero_array({order, lines});
    const M<double> given = as_full(zi);
    // A vector of the right length is one set of states, from which each line starts alike.
    if (isvector(zi) && zi.size() == order) return repmat(reshaped(given, {order, 1}), 1, lines);
    if (shape_of(zi) == shape) return rotate_dims(given, ndims, shape.dims, dim, false);
    return fail("filter: zi must have same dimensions as x (except on the working dimension) or be a vector");
}

// Gives nothing after an error.
std::optional<Filtered> filter_worker(const M<double>& b, const M<double>& a, const M<double>& x, const M<double>& zi,
                                      const M<double>& dim) {
    if (isempty(b) || isempty(a) || isempty(x)) return Filtered();
    const std::optional<int> along = validate_dim("filter", x, dim);
    if (!along) return {};
    const int order = std::max(b.size(), a.size()) - 1;
    const Shape states_shape = shape_of(x).with(*along, order);
    const M<double> states =
        order == 0 ? nop_M : unwinding_refusals([&] { return initial_states(zi, states_shape, x.ndims, *along); });
    if (failed(states)) return {};
    if (element_at(a, 0) == 0.0) {
        report("filter: a(1) must be non-zero");
        return {};
    }

    return unwinding_refusals([&]() -> std::optional<Filtered> {
        const M<double> leading = as_full(a)(1), numerator = rdivide(as_full(b), leading);
        // With order 0 both b and a have one element, so filtering is a plain scaling and leaves
        // no states.
        if (order == 0) return Filtered{times(numerator, as_full(x)), nop_M};
        const M<double> columns = rotate_dims(as_full(x), x.ndims, x.dims, *along, false);
        const Filtered filtered = filter_columns(numerator, rdivide(as_full(a), leading), columns, states);
        const M<double> zf = rotate_dims(filtered.states, x.ndims, states_shape.dims, *along, true);
        // For a vector x the final states come back as a column, whichever way x lies.
        return Filtered{rotate_dims(filtered.y, x.ndims, x.dims, *along, true),
                        reshaped(zf, isvector(x) ? Shape(zf.size(), 1) : states_shape)};
    });
}

}  // namespace

M<double> filter(M<double> b, M<double> a, M<double> x) { return filter(b, a, x, nop_M); }
M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi) { return filter(b, a, x, zi, zero_M); }

M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi, M<double> dim) {
    const std::optional<Filtered> filtered = filter_worker(b, a, x, zi, dim);
    return filtered ? filtered->y : x_M;
}

M<double> filter(M<double> b, M<double> a, M<double> x, i_o_t, Mr<double> y, Mr<double> zf) {
    return filter(b, a, x, nop_M, i_o, y, zf);
}

M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi, i_o_t, Mr<double> y, Mr<double> zf) {
    return filter(b, a, x, zi, zero_M, i_o, y, zf);
}

M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi, M<double> dim, i_o_t, Mr<double> y,
                 Mr<double> zf) {
    const std::optional<Filtered> filtered = filter_worker(b, a, x, zi, dim);
    if (!filtered) return set_outputs(x_M, y, zf);
    y = filtered->y;
    zf = filtered->states;
    return x_M;
}

// The quotient is the start of the impulse response of y / a.
M<double> deconv(M<double> y, M<double> a) {
    // A divisor longer than the dividend gives the quotient 0, and the whole dividend is then the
    // remainder.
    if (a.size() > y.size()) return 0;
    if (isempty(a)) return nop_M;
    return unwinding_refusals([&] {
        // The impulse has the length of the quotient and lies as y does. For y = [1 5 6] and a =
        // [1 2] it is 1, 0, and the filter gives 1 and then 5 - 2 = 3, the quotient [1 3].
        const M<double> impulse = zero_array(Shape::along(y.rows() > 1 ? 0 : 1, y.size() - a.size() + 1));
        impulse.pr[0] = 1;
        return filter(y, a, impulse);
    });
}

M<double> deconv(M<double> y, M<double> a, i_o_t, Mr<double> q, Mr<double> r) {
    return unwinding_refusals([&] {
        const M<double> quotient = deconv(y, a);
        if (isempty(quotient)) return set_outputs(quotient, q, r);
        // conv() takes its orientation from the longer operand, so the product may lie the other
        // way from y. Its length equals that of y, which makes the reshaping possible.
        const M<double> remainder = a.size() > y.size() ? y : y - reshaped(conv(a, quotient), shape_of(y));
        q = quotient;
        r = remainder;
        return x_M;
    });
}

M<double> remezf(const M<double>&, const M<double>&, const M<double>&, const M<double>&, const M<double>&) {
    return ieee_nan;
}

M<double> remezf(const M<double>&, const M<double>&, const M<double>&, const M<double>&, const M<double>&,
                 const M<double>&, i_o_t, Mr<double> h, Mr<double> e1, Mr<double> e2) {
    h = ieee_nan;
    return set_outputs(1, e1, e2);
}

}  // namespace arraxis

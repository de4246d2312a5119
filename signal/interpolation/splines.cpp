// The pp-form, and the spline in that form.

#include "arraxis/splines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/scratch.h"
#include "signal/coefficients.h"
#include "signal/interpolation/knots.h"

// Packs piecewise polynomials into one flat row vector, takes such vectors apart, evaluates them
// and fits splines in the same layout. mkpp and spline get a zeroed vector from blank_form and
// fill in its fields, while unmkpp and ppval first let read_form check the counts stored in the
// vector. PiecewisePolynomial gives the positions of the breaks, the order and the coefficients to
// readers and writers alike, so both sides change together.
inline namespace arraxis {
namespace {

// A full pp-form, and the 0-based positions of its fields.
struct PiecewisePolynomial {
    static constexpr double marker = 10;
    static constexpr int pieces_at = 2, breaks_at = 3;

    // Computed in double because the product may exceed the range of int. Two pieces of order 4
    // take 8 + 2 + 5 = 15 elements: breaks at 3 to 5, the order at 6, coefficients at 7 to 14.
    static double length(double pieces, double order) { return pieces * order + pieces + 5; }

    int order_at() const { return breaks_at + pieces + 1; }
    // The coefficients form a pieces by order matrix stored by columns, so with two pieces k = 1
    // of piece 0 is at 7 + 2 = 9.
    int coefficient_at(int piece, int k) const { return order_at() + 1 + k * pieces + piece; }

    M<double> form;
    int pieces;
    int order;
};

// A form whose breaks and coefficients are zero. Too long a one is reported, and gives nothing.
std::optional<PiecewisePolynomial> blank_form(int pieces, int order, bool complex) {
    const double length = PiecewisePolynomial::length(pieces, order);
    // Must precede the cast of the length to int.
    if (error_too_large(length)) return std::nullopt;
    const PiecewisePolynomial pp{zero_array(Shape(1, static_cast<int>(length)), complex), pieces, order};
    pp.form.pr[0] = pp.marker;
    pp.form.pr[1] = 1;
    pp.form.pr[pp.pieces_at] = pieces;
    pp.form.pr[pp.order_at()] = order;
    return pp;
}

// Anything but a pp-form is reported, and gives nothing.
std::optional<PiecewisePolynomial> read_form(const M<double>& value) {
    PiecewisePolynomial pp{as_full(value), 0, 0};
    const int size = pp.form.size();
    const auto count_at = [&](int position) {
        const double count = position < size ? pp.form.pr[position] : 0;
        // NaN, fractions and counts below 1 become 0. The upper bound keeps order_at(), which is
        // pieces + 4, inside the vector when the order is read next.
        return count >= 1 && count <= size - 5 && count == std::trunc(count) ? static_cast<int>(count) : 0;
    };
    pp.pieces = count_at(pp.pieces_at);
    pp.order = count_at(pp.order_at());
    // Surplus elements at the end are tolerated. An empty value stops here, before its first
    // element is read.
    const bool complete = pp.pieces > 0 && pp.order > 0 && pp.length(pp.pieces, pp.order) <= size;
    if (complete && pp.form.pr[0] == pp.marker) return pp;
    report("%s is not proper piecewise polynomial", value);
    return std::nullopt;
}

void write_field(const PiecewisePolynomial& pp, int start, const M<double>& field) {
    for (int k = 0; k < field.size(); ++k) store_value(pp.form, start + k, stored_value(field, k));
}

M<double> read_field(const PiecewisePolynomial& pp, int start, const Shape& shape) {
    const M<double> field = make_array(shape, pp.form.isc());
    for (int k = 0; k < field.size(); ++k) store_value(field, k, stored_value(pp.form, start + k));
    field.getreal();
    return field;
}

// Finds the first piece that ends beyond a point, or else the last. It searches the running maxima of the breaks, which
// ascend even if the breaks do not.
class PieceFinder {
public:
    explicit PieceFinder(const PiecewisePolynomial& pp) : ends_(pp.pieces - 1) {
        const double* inner_break = pp.form.pr + pp.breaks_at + 1;
        double reach = -ieee_inf;
        // With `reach` as the first argument, std::max passes over a NaN break. Inner breaks 3, 2
        // give the ends 3, 3, so the piece between them is never chosen.
        for (double& end : ends_) end = reach = std::max(reach, *inner_break++);
    }

    // A point on a break belongs to the piece that starts there: for breaks 0, 1, 2, 3 the ends
    // are 1, 2, and x = 1 gives piece 1. The last break is not among the ends, so points beyond it
    // stay in the last piece.
    int operator()(double x) const { return static_cast<int>(std::ranges::upper_bound(ends_, x) - ends_.begin()); }

private:
    scratch_buffer_t<double> ends_;
};

// At a real distance the two parts are evaluated apart, so that an infinite one does not spoil the other.
Complex piece_value(const PiecewisePolynomial& pp, int piece, Complex t) {
    const auto whole = [&](int k) { return stored_value(pp.form, pp.coefficient_at(piece, k)); };
    if (t.imag() != 0) return polynomial_value(pp.order, whole, t);
    const auto part = [&](const double* parts) {
        const auto coefficient = [&](int k) { return parts[pp.coefficient_at(piece, k)]; };
        return parts ? polynomial_value(pp.order, coefficient, t.real()) : 0;
    };
    return {part(pp.form.pr), part(pp.form.pi)};
}

// Writes into one part of the form the coefficients of the spline through one part of the values.
void write_spline(const PiecewisePolynomial& pp, double* form, Knots& knots, std::span<double> y) {
    const int n = static_cast<int>(y.size());
    const scratch_buffer_t<double> slopes(n);
    knots.find_slopes({y.data(), 1, n}, {slopes.data(), 1, n});
    for (int p = 0; p < pp.pieces; ++p) {
        const auto [first, last, start, width] = knots.piece(p);
        const Knots::Coefficients all = knots.coefficients(width, y[first], y[last], slopes[first], slopes[last]);
        // Takes the last `order` coefficients, so a lower order drops the leading ones.
        for (int k = 0; k < pp.order; ++k) form[pp.coefficient_at(p, k)] = all[all.size() - pp.order + k];
    }
}

}  // namespace

M<double> mkpp(M<double> breaks, M<double> coefs) {
    const int pieces = breaks.size() - 1;
    // Testing `pieces` first keeps the remainder from dividing by zero.
    if (pieces < 1 || isempty(coefs) || coefs.size() % pieces != 0) return fail("mkpp: wrong size of input arguments");
    return unwinding_refusals([&] {
        const auto pp = blank_form(pieces, coefs.size() / pieces, breaks.isc() || coefs.isc());
        if (!pp) return x_M;
        write_field(*pp, pp->breaks_at, as_full(breaks));
        // Copied in storage order: 3 breaks and 8 coefficients make two pieces of order 4,
        // whatever the shape of `coefs`.
        write_field(*pp, pp->coefficient_at(0, 0), as_full(coefs));
        return pp->form;
    });
}

M<double> unmkpp(const M<double>& form, i_o_t, Mr<double> breaks, Mr<double> coefs, Mr<double> l, Mr<double> k) {
    return unwinding_refusals([&] {
        const auto pp = read_form(form);
        if (!pp) return x_M;
        const M<double> breaks_read = read_field(*pp, pp->breaks_at, Shape(1, pp->pieces + 1));
        const M<double> coefs_read = read_field(*pp, pp->coefficient_at(0, 0), Shape(pp->pieces, pp->order));
        l = M<double>(pp->pieces);
        k = M<double>(pp->order);
        breaks = breaks_read;
        coefs = coefs_read;
        // Success gives x_M too; the results leave only through the output arguments.
        return x_M;
    });
}

M<double> ppval(M<double> form, M<double> xx) {
    return unwinding_refusals([&] {
        const auto pp = read_form(form);
        if (!pp) return x_M;
        xx.getfull();
        const PieceFinder piece_at(*pp);
        const M<double> values = make_array(shape_of(xx), pp->form.isc() || xx.isc());
        for (int k = 0; k < values.nnz; ++k) {
            const int piece = piece_at(xx.pr[k]);
            // Points outside the breaks extrapolate: for breaks 0, 1, 3, x = 4 uses piece 1 with t
            // = 3, and x = -1 uses piece 0 with t = -1.
            const Complex t = stored_value(xx, k) - stored_value(pp->form, pp->breaks_at + piece);
            // The finder puts NaN in the last piece, where a constant polynomial would hide it.
            store_value(values, k, std::isnan(xx.pr[k]) ? ieee_nan : piece_value(*pp, piece, t));
        }
        values.getreal();
        return values;
    });
}

M<double> spline(M<double> x, M<double> y) {
    return unwinding_refusals([&] {
        x.getfull();
        y.getfull();
        const auto knots = Knots::through(real_parts(x));
        if (!knots) return x_M;
        // write_spline takes the number of nodes from `y`, so the lengths must agree before it
        // runs.
        if (!isvector(x) || !isvector(y) || y.size() != x.size()) {
            return fail("Abscissa and ordinate vector should be of the same length.");
        }
        const auto pp = blank_form(knots->pieces(), knots->order(), y.isc());
        if (!pp) return x_M;

        double* breaks = pp->form.pr + pp->breaks_at;
        for (int p = 0; p < pp->pieces; ++p) breaks[p] = knots->piece(p).start;
        breaks[pp->pieces] = knots->end();
        write_spline(*pp, pp->form.pr, *knots, real_parts(y));
        // A spline is linear in its values, so the imaginary part is fitted on its own over the
        // same knots.
        if (y.isc()) write_spline(*pp, pp->form.pi, *knots, imag_parts(y));
        return pp->form;
    });
}

M<double> spline(M<double> x, M<double> y, M<double> xi) {
    const M<double> pp = spline(x, y);
    // A failed fit is returned before read_form can judge it as a pp-form.
    return failed(pp) ? pp : ppval(pp, xi);
}

}  // namespace arraxis

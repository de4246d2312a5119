// The Bessel and Airy functions of arrays.
#include "arraxis/bessel.h"

#include <cmath>

#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "solvers/special/bessel_value.h"

// Evaluates Bessel, Hankel and Airy functions for every pairing of an order with an argument. The
// public overloads fill in defaults and choose a kind; besselh and airy first turn their selector
// into a kind, and all then reach bessel_core, which checks the input, fixes the shape and asks
// bessel_value for one element at a time. Values and codes travel together in a BesselTable: the
// short forms return its values, while the forms with i_o write both through their output
// arguments and return x_M. Only bessela differs there, giving a number of digits in place of the
// codes.
inline namespace arraxis {
namespace {

// Values and codes share positions. A table left at its defaults, with x_M in both, is what
// failures return.
struct BesselTable {
    M<double> values = x_M;
    M<double> codes = x_M;

    // The values take an imaginary part only once one is not zero.
    void store(int position, const BesselValue& element) {
        // Converts at the first such element only; a table whose elements all have a zero
        // imaginary part stays real.
        if (element.value.imag() != 0 && !values.isc()) values.getcomplex();
        store_value(values, position, element.value);
        codes.pr[position] = static_cast<int>(element.code);
    }

    M<double> assign_to(Mr<double>& w, Mr<double>& ierr) const {
        w = values;
        ierr = codes;
        return x_M;
    }
};

// Lets a caller report and return in one expression; the values and codes then both come out as
// x_M.
BesselTable failure(const char* message) {
    report(message);
    return {};
}

BesselTable bessel_core(BesselKind kind, M<double> nu, M<double> z, const M<double>& scale) {
    if (iscomplex(nu)) return failure("bessel: nu must be real");
    const int scaling = trunc_int_sat(first_value(scale));
    // A single order keeps the shape of z. Otherwise there is a row for each argument and a column
    // for each order: 4 arguments and 3 orders give 4 by 3.
    const Shape shape = nu.size() == 1 ? shape_of(z) : Shape(z.size(), nu.size());
    // Tested before the arrays are made, so a refused size allocates neither of them here.
    if (error_too_large(shape.count())) return {};
    return unwinding_refusals([&]() -> BesselTable {
        nu.getfull();
        z.getfull();
        BesselTable table{zero_array(shape), make_array(shape)};
        const bool valid_scale = scaling == 0 || scaling == 1;
        // Runs through the arguments within each order, in step with the loops: with 4 arguments,
        // position 5 is the second argument of the second order, counted from 0 as 1 * 4 + 1.
        int position = 0;
        for (const double order : real_parts(nu)) {
            // For an Airy function the order selects the function (0) or its derivative (1), so a
            // fraction has no meaning and is cut off: 1.5 becomes 1.
            const BesselFunction function{kind, is_airy(kind) ? std::trunc(order) : order, scaling == 1};
            for (int k = 0; k < z.size(); ++k) {
                // A scale other than 0 or 1 does not end the call: the result keeps its full
                // shape, and each element is bad_bessel_input with its code.
                const BesselValue element = valid_scale ? bessel_value(function, stored_value(z, k)) : bad_bessel_input;
                // One unavailable element discards the whole table, including what was stored
                // before it.
                if (element.code == BesselCode::unavailable) return {};
                table.store(position++, element);
            }
        }
        return table;
    });
}

BesselTable hankel_table(const M<double>& nu, const M<double>& k, const M<double>& z, const M<double>& scale) {
    const int kind = trunc_int_sat(first_value(k));
    // Tested before any element is computed, so a wrong k gives no table of codes, only the report
    // and x_M.
    if (kind != 1 && kind != 2) return failure("besselh: k must be 1 or 2");
    return bessel_core(kind == 1 ? BesselKind::hankel_1 : BesselKind::hankel_2, nu, z, scale);
}

// The first selector decides between Ai and Bi, and only Ai takes several.
BesselTable airy_table(const M<double>& k, const M<double>& z) {
    const int selector = trunc_int_sat(first_value(k));
    if (selector < 0 || selector > 3) return failure("airy: k must be 0,1,2,3");
    // The whole of k goes on as orders, so k = [0 1] gives a column of Ai and a column of its
    // derivative.
    if (selector < 2) return bessel_core(BesselKind::airy_ai, k, z, zero_M);
    // Selectors 2 and 3 become orders 0 and 1, Bi and its derivative.
    return bessel_core(BesselKind::airy_bi, selector - 2, z, zero_M);
}

}  // namespace

M<double> besselj(const M<double>& nu, const M<double>& z) { return besselj(nu, z, zero_M); }
// A scale of 1 multiplies J by e^(-|Im z|), which offsets its growth away from the real axis: at z
// = 3 + 4i the factor is e^-4.
M<double> besselj(const M<double>& nu, const M<double>& z, const M<double>& scale) {
    return bessel_core(BesselKind::j, nu, z, scale).values;
}
M<double> besselj(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return besselj(nu, z, zero_M, i_o, w, ierr);
}
M<double> besselj(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr) {
    return bessel_core(BesselKind::j, nu, z, scale).assign_to(w, ierr);
}

M<double> bessely(const M<double>& nu, const M<double>& z) { return bessely(nu, z, zero_M); }
// The scale factor is the same as for J.
M<double> bessely(const M<double>& nu, const M<double>& z, const M<double>& scale) {
    return bessel_core(BesselKind::y, nu, z, scale).values;
}
M<double> bessely(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return bessely(nu, z, zero_M, i_o, w, ierr);
}
M<double> bessely(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr) {
    return bessel_core(BesselKind::y, nu, z, scale).assign_to(w, ierr);
}

M<double> besseli(const M<double>& nu, const M<double>& z) { return besseli(nu, z, zero_M); }
// Here the scale factor is e^(-|Re z|), which is e^-3 at z = 3 + 4i.
M<double> besseli(const M<double>& nu, const M<double>& z, const M<double>& scale) {
    return bessel_core(BesselKind::i, nu, z, scale).values;
}
M<double> besseli(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return besseli(nu, z, zero_M, i_o, w, ierr);
}
M<double> besseli(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr) {
    return bessel_core(BesselKind::i, nu, z, scale).assign_to(w, ierr);
}

M<double> besselk(const M<double>& nu, const M<double>& z) { return besselk(nu, z, zero_M); }
// K decays to the right, so its scale factor is e^z, complex for a complex z.
M<double> besselk(const M<double>& nu, const M<double>& z, const M<double>& scale) {
    return bessel_core(BesselKind::k, nu, z, scale).values;
}
M<double> besselk(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return besselk(nu, z, zero_M, i_o, w, ierr);
}
M<double> besselk(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr) {
    return bessel_core(BesselKind::k, nu, z, scale).assign_to(w, ierr);
}

// Without k this is the Hankel function of the first kind.
M<double> besselh(const M<double>& nu, const M<double>& z) { return besselh(nu, one_M, z); }
// The third argument is z here, not the scale as in besselj; the scale comes fourth.
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z) { return besselh(nu, k, z, zero_M); }
// The scale factor is e^(-iz) for the first kind and e^(iz) for the second: at z = 3 + 4i, e^(4 -
// 3i) and e^(-4 + 3i).
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z, const M<double>& scale) {
    return hankel_table(nu, k, z, scale).values;
}
M<double> besselh(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return besselh(nu, one_M, z, i_o, w, ierr);
}
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return besselh(nu, k, z, zero_M, i_o, w, ierr);
}
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z, const M<double>& scale, i_o_t,
                  Mr<double> w, Mr<double> ierr) {
    return hankel_table(nu, k, z, scale).assign_to(w, ierr);
}

M<double> airy(const M<double>& z) { return airy(zero_M, z); }
// The selector comes before z, and no form takes a scale: airy_table passes zero_M for it.
M<double> airy(const M<double>& k, const M<double>& z) { return airy_table(k, z).values; }
M<double> airy(const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) { return airy(zero_M, z, i_o, w, ierr); }
M<double> airy(const M<double>& k, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return airy_table(k, z).assign_to(w, ierr);
}

M<double> bessel(const M<double>& nu, const M<double>& z) { return besselj(nu, z); }
M<double> bessel(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr) {
    return besselj(nu, z, i_o, w, ierr);
}

M<double> bessela(const M<double>& nu, const M<double>& z) { return besselj(nu, z); }
M<double> bessela(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> digits) {
    w = besselj(nu, z);
    // One number for the whole result, whatever nu and z are; an epsilon of 2^-52 gives about
    // 15.65.
    digits = -std::log10(machine_eps);
    return x_M;
}

}  // namespace arraxis

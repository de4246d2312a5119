// The check of a system's sizes, and the doorways to the conversions between its forms.

#include <optional>
#include <string_view>

#include "arraxis/predicates.h"
#include "arraxis/state_space.h"
#include "core/pool.h"
#include "core/text.h"
#include "linalg/operands.h"
#include "signal/operands.h"
#include "signal/systems/forms.h"

inline namespace arraxis {
namespace {

// An empty text means that no fault was found.
std::string_view size_fault(const M<double>& a, const M<double>& b) {
    if (!is_square(a)) return "abcdchk: a is not square";
    return a.rows() != b.rows() ? "abcdchk: a and b have different number of rows" : "";
}

// Empty matrices switch checks off.
std::string_view size_fault(const M<double>& a, const M<double>& b, const M<double>& c, const M<double>& d) {
    // Each check hangs on a dimension of another matrix: without columns in d, a and b are not
    // compared, and without rows in d, a and c are not. An empty d does not silence the rest: if c
    // has 2 rows and b has columns, c and d are still reported as different. The first fault found
    // is the one returned.
    if (d.cols() != 0 && !size_fault(a, b).empty()) return size_fault(a, b);
    if (a.cols() != c.cols() && d.rows() != 0) return "abcdchk: a and c have different number of columns";
    if (d.rows() != c.rows() && b.cols() != 0) return "abcdchk: c and d have different number of rows";
    if (d.cols() != b.cols() && c.rows() != 0) return "abcdchk: b and d have different number of columns";
    return "";
}

M<double> deliver(const std::optional<TransferFunction>& system, Mr<double>& num, Mr<double>& den) {
    // On failure each output is set to x_M, so none keeps an old value. The return value is x_M
    // after success too, so it does not tell the two apart.
    if (!system) return set_outputs(x_M, num, den);
    num = system->num;
    den = system->den;
    return x_M;
}

M<double> deliver(const std::optional<ZerosPolesGains>& system, Mr<double>& z, Mr<double>& p, Mr<double>& k) {
    if (!system) return set_outputs(x_M, z, p, k);
    z = system->z;
    p = system->p;
    k = system->k;
    return x_M;
}

M<double> deliver(const std::optional<StateSpace>& system, Mr<double>& a, Mr<double>& b, Mr<double>& c, Mr<double>& d) {
    if (!system) return set_outputs(x_M, a, b, c, d);
    a = system->a;
    b = system->b;
    c = system->c;
    d = system->d;
    return x_M;
}

}  // namespace

M<double> abcdchk(const M<double>& a, const M<double>& b) { return text_value(size_fault(a, b)); }

M<double> abcdchk(M<double> a, M<double> b, i_o_t, Mr<double> message, Mr<double> a1, Mr<double> b1) {
    message = abcdchk(a, b);
    // The operands are passed on even when message reports a fault.
    a1 = a;
    b1 = b;
    return x_M;
}

M<double> abcdchk(const M<double>& a, const M<double>& b, const M<double>& c, const M<double>& d) {
    return text_value(size_fault(a, b, c, d));
}

M<double> abcdchk(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> message, Mr<double> a1,
                  Mr<double> b1, Mr<double> c1, Mr<double> d1) {
    message = abcdchk(a, b, c, d);
    return deliver(StateSpace{a, b, c, d}, a1, b1, c1, d1);
}

// With several inputs the first is selected several times over, which the conversion then refuses.
M<double> ss2tf(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> num, Mr<double> den) {
    // The inputs are counted on d, or on b if d is empty. One input makes iu the scalar 1; two
    // make it 1 1, which leaves b with two columns where numerator_of accepts one.
    return ss2tf(a, b, c, d, filled_array({(isempty(d) ? b : d).cols(), 1}, 1), i_o, num, den);
}

M<double> ss2tf(M<double> a, M<double> b, M<double> c, M<double> d, M<double> iu, i_o_t, Mr<double> num,
                Mr<double> den) {
    return unwinding_refusals([&] {
        const std::optional<StateSpace> system = single_input({a, b, c, d}, iu);
        return deliver(system ? transfer_function_of(*system) : std::nullopt, num, den);
    });
}

M<double> ss2zp(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> z, Mr<double> p) {
    M<double> k;
    return ss2zp(a, b, c, d, i_o, z, p, k);
}

M<double> ss2zp(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> z, Mr<double> p, Mr<double> k) {
    // Takes the first input of several, where ss2tf without iu refuses them.
    return ss2zp(a, b, c, d, one_M, i_o, z, p, k);
}

M<double> ss2zp(M<double> a, M<double> b, M<double> c, M<double> d, M<double> iu, i_o_t, Mr<double> z, Mr<double> p,
                Mr<double> k) {
    return unwinding_refusals([&] {
        const std::optional<StateSpace> system = single_input({a, b, c, d}, iu);
        std::optional<TransferFunction> transfer = system ? transfer_function_of(*system) : std::nullopt;
        if (!transfer) return set_outputs(x_M, z, p, k);
        // Must come before the zeros are sought: a rounding error left as the leading coefficient
        // would be taken for the gain and would add a zero of huge modulus. It needs the system as
        // single_input returned it, since it reads one element of d for each output.
        clear_residue(transfer->num, *system);
        return deliver(zeros_poles_gains_of(*transfer), z, p, k);
    });
}

M<double> tf2ss(M<double> num, M<double> den, i_o_t, Mr<double> a, Mr<double> b, Mr<double> c, Mr<double> d) {
    return unwinding_refusals([&] { return deliver(state_space_of({num, den}), a, b, c, d); });
}

M<double> tf2zp(M<double> num, M<double> den, i_o_t, Mr<double> z, Mr<double> p) {
    M<double> k;
    return tf2zp(num, den, i_o, z, p, k);
}

M<double> tf2zp(M<double> num, M<double> den, i_o_t, Mr<double> z, Mr<double> p, Mr<double> k) {
    return unwinding_refusals([&] { return deliver(zeros_poles_gains_of({num, den}), z, p, k); });
}

M<double> zp2tf(M<double> z, M<double> p, M<double> k, i_o_t, Mr<double> num, Mr<double> den) {
    return unwinding_refusals([&] { return deliver(transfer_function_of(ZerosPolesGains{z, p, k}), num, den); });
}

M<double> zp2ss(M<double> z, M<double> p, M<double> k, i_o_t, Mr<double> a, Mr<double> b, Mr<double> c, Mr<double> d) {
    return unwinding_refusals([&] {
        // The columns of z belong to separate outputs, so a row of zeros would mean one output for
        // each of them, and a single gain would be refused as too small. When p is no taller than
        // a row either, z = 1 2 with k = 1 is therefore read as two zeros of one output.
        if (z.rows() <= 1 && p.rows() <= 1 && isscalar(k)) z = as_column(z);
        // There is no direct route: the zeros and poles are multiplied out first, and the state
        // space is built from the resulting polynomials.
        const std::optional<TransferFunction> transfer = transfer_function_of(ZerosPolesGains{z, p, k});
        return deliver(transfer ? state_space_of(*transfer) : std::nullopt, a, b, c, d);
    });
}

}  // namespace arraxis

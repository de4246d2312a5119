/*
 * Joins the solvers' flat state vectors to the user's function: a state is packed into an array,
 * the function is called, and its result is checked and unpacked into yp. ode_residual goes
 * through ode_derivative, so a wrong size or a complex result is treated alike in both.
 */
#include "solvers/ode/context.h"

#include <algorithm>

#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {

namespace {

M<double> state_value(const ode_context& context, std::span<const double> y) {
    if (!context.complex_states) return column_of(y);
    const std::size_t count = context.elements();
    const M<double> value = make_array({context.elements(), 1}, true);
    // The state {1, 2, 3, 4} has two elements, 1+3i and 2+4i.
    std::ranges::copy(y.first(count), value.pr);
    std::ranges::copy(y.subspan(count), value.pi);
    return value;
}

}  // namespace

void ode_derivative(const ode_context& context, double t, std::span<const double> y, std::span<double> yp) {
    const M<double> result = context.function({t, state_value(context, y), nop_M});
    if (result.size() != context.elements()) {
        report("ode: the derivative function result must have %s elements.", context.elements());
        std::ranges::fill(yp, 0.0);
        return;
    }
    if (!context.complex_states && result.getreal()) warning("ode: the derivative function returned complex result.");
    std::ranges::copy(real_parts(result), yp.begin());
    if (!context.complex_states) return;
    const std::span<double> imaginary = yp.subspan(context.elements());
    if (result.isc()) {
        std::ranges::copy(imag_parts(result), imaginary.begin());
    } else {
        // Solvers reuse their buffers, so without this the imaginary half would keep numbers from
        // an earlier call.
        std::ranges::fill(imaginary, 0.0);
    }
}

void ode_residual(const ode_context& context, double t, std::span<const double> y, std::span<const double> yp,
                  std::span<double> residual) {
    // Writes f(t, y) into residual before yp is read, so the two must not overlap.
    ode_derivative(context, t, y, residual);
    for (std::size_t k = 0; k < residual.size(); ++k) residual[k] -= yp[k];
}

}  // namespace arraxis

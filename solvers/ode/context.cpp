#include "solvers/ode/context.h"

#include <algorithm>

#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {

void ode_derivative(const ode_context& context, double t, std::span<const double> y, std::span<double> yp) {
    const M<double> result = context.function({t, column_of(y), nop_M});
    if (result.size() != context.neq()) {
        report("ode: the derivative function result must have %s elements.", context.neq());
        std::ranges::fill(yp, 0.0);
        return;
    }
    if (result.getreal()) warning("ode: the derivative function returned complex result.");
    std::ranges::copy(real_parts(result), yp.begin());
}

void ode_residual(const ode_context& context, double t, std::span<const double> y, std::span<const double> yp,
                  std::span<double> residual) {
    ode_derivative(context, t, y, residual);
    for (std::size_t k = 0; k < residual.size(); ++k) residual[k] -= yp[k];
}

}  // namespace arraxis

// The implicit solver from its start to the times that the caller wants.
#include <algorithm>

#include "core/machine.h"
#include "solvers/ode/dae.h"

inline namespace arraxis {
namespace {

// False unless every weight is positive. Both parts of a complex element have the weight of its modulus.
bool dae_weights(DaeSolver& dae) {
    const ode_context& context = dae.context;
    const int elements = context.elements();
    for (int k = 0; k < elements; ++k) {
        dae.weights[k] = context.relative_tolerance * context.magnitude(dae.y, k) + context.absolute_tolerance;
        if (context.complex_states) dae.weights[k + elements] = dae.weights[k];
    }
    return std::ranges::all_of(dae.weights, [](double weight) { return weight > 0; });
}

double smallest_step(double t, double target) { return 4 * machine_eps * std::max(std::fabs(t), std::fabs(target)); }

double first_step(const DaeSolver& dae, double distance) {
    if (dae.context.first_step > 0) return dae.context.first_step;
    const double step = 0.001 * distance, rate = dae.norm(dae.yp);
    return rate > 0.5 / step ? 0.5 / rate : step;
}

bool start(DaeSolver& dae, double target) {
    const double distance = std::fabs(target - dae.t);
    if (!dae_weights(dae) || distance < smallest_step(dae.t, target)) return false;
    dae.h = dae.psi[0] = std::copysign(first_step(dae, distance), target - dae.t);
    dae.phi[0] = dae.y;
    add_multiple(dae.h, dae.yp, dae.phi[1]);
    return dae.h != 0;
}

// Sets y to the value at t of the polynomial that the last step used.
void dae_interpolate(DaeSolver& dae, double t) {
    const double offset = t - dae.t;
    double factor = offset / dae.psi[0];
    dae.y = dae.phi[0];
    for (int term = 1; term <= dae.last_order; ++term) {
        add_multiple(factor, dae.phi[term], dae.y);
        factor *= (offset + dae.psi[term - 1]) / dae.psi[term];
    }
}

OdeStatus checked_step(DaeSolver& dae, double target) {
    if (!dae_weights(dae)) return OdeStatus::zero_weight;
    if (dae.norm(dae.y) * machine_eps * 100 > 1) return OdeStatus::accuracy_unattainable;
    return dae_step(dae, smallest_step(dae.t, target)) ? OdeStatus::success : OdeStatus::failed;
}

}  // namespace

DaeSolver::DaeSolver(const ode_context& problem, double start)
    : context(problem), output_t(start), y(problem.y0), t(start), matrix(y.size() * y.size()), pivots(y.size()) {
    yp = weights = correction = delta = StateVector(y.size());
    phi.fill(yp);
    ode_derivative(context, t, y, yp);
}

// The sum of squares over the numbers is the sum of squared moduli over the elements, whose count divides it.
double DaeSolver::norm(const StateVector& v) const {
    double largest = 0;
    for (std::size_t k = 0; k < v.size(); ++k) largest = larger_or_nan(largest, std::fabs(v[k] / weights[k]));
    if (largest == 0 || std::isinf(largest)) return largest;
    double sum = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const double scaled = v[k] / weights[k] / largest;
        sum += scaled * scaled;
    }
    return largest * std::sqrt(sum / context.elements());
}

OdeStatus dae_solve(DaeSolver& dae, double target, DaeStop stop) {
    if (dae.last_order == 0 && !start(dae, target)) return OdeStatus::failed;
    const auto short_of_target = [&](double t) { return std::signbit(dae.h) ? t > target : t < target; };
    if (!short_of_target(dae.output_t)) return OdeStatus::failed;

    while (short_of_target(dae.t)) {
        if (const OdeStatus status = checked_step(dae, target); status != OdeStatus::success) return status;
        const bool advanced = dae.t != dae.output_t;  // a step may be too short to show in t
        if (stop == DaeStop::after_step && advanced && short_of_target(dae.t)) {
            dae.output_t = dae.t;
            return OdeStatus::success;
        }
    }
    dae_interpolate(dae, target);
    dae.output_t = target;
    return OdeStatus::success;
}

}  // namespace arraxis

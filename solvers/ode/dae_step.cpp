// One step of the implicit solver: predict, correct by Newton's method, test the error, choose the next formula.
#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "linalg/kernels/lu.h"
#include "solvers/ode/dae.h"

inline namespace arraxis {
namespace {

constexpr int most_iterations = 4;
constexpr int most_divergences = 10;
constexpr int most_singular_matrices = 3;

// An iteration matrix serves while cj stays within this factor of the one that it was formed with.
constexpr double cj_drift = 0.6;

// What remaining_error_factor is taken to be until a rate of convergence has been observed.
constexpr double unknown_error_factor = 100;

constexpr double shrinkage_after_failure = 0.25;

enum class Corrector { converged, diverged, singular };

struct Failures {
    int inaccurate = 0;
    int diverged = 0;
    int singular = 0;
};

// The local error that the formula of one order would have made.
struct OrderEstimate {
    int order;
    double error;

    // The size of the first neglected term of the Taylor series, by which orders are compared.
    double term() const { return (order + 1) * error; }

    // The factor on the step that would bring the error to half the tolerance.
    double step_factor() const { return std::pow(2 * error + 0.0001, -1.0 / (order + 1)); }
};

struct ErrorEstimate {
    double error;  // passes when at most 1
    OrderEstimate present, lower;
    bool favours_lower;

    OrderEstimate favoured() const { return favours_lower ? lower : present; }
};

void update_coefficients(DaeSolver& dae) {
    dae.alpha[0] = dae.beta[0] = dae.sigma[0] = 1;
    double reach = dae.h;
    for (int k = 1; k <= dae.order; ++k) {
        const double last_reach = std::exchange(dae.psi[k - 1], reach);
        dae.beta[k] = dae.beta[k - 1] * reach / last_reach;
        reach = last_reach + dae.h;
        dae.alpha[k] = dae.h / reach;
        dae.sigma[k] = k * dae.sigma[k - 1] * dae.alpha[k];
        dae.gamma[k] = dae.gamma[k - 1] + dae.alpha[k - 1] / dae.h;
    }
    dae.psi[dae.order] = reach;
}

double leading_coefficient(int order) {
    double sum = 0;
    for (int k = 1; k <= order; ++k) sum += 1.0 / k;
    return sum;
}

// Fits the coefficients and the differences to a step of the present size and order.
void prepare_formula(DaeSolver& dae) {
    if (dae.h != dae.last_h || dae.order != dae.last_order) dae.equal_steps = 0;
    dae.equal_steps = std::min(dae.equal_steps + 1, dae.last_order + 2);
    if (dae.equal_steps <= dae.order + 1) update_coefficients(dae);
    for (int k = dae.equal_steps; k <= dae.order; ++k) {
        for (double& difference : dae.phi[k]) difference *= dae.beta[k];
    }

    const double last_cj = std::exchange(dae.cj, leading_coefficient(dae.order) / dae.h);
    if (dae.cj != last_cj) dae.remaining_error_factor = unknown_error_factor;
    if (!dae.needs_matrix) {
        const double drift = dae.cj / dae.matrix_cj;
        dae.needs_matrix = drift < cj_drift || drift > 1 / cj_drift;
    }
}

// Undoes prepare_formula after a failure.
void restore_history(DaeSolver& dae) {
    for (int k = dae.equal_steps; k <= dae.order; ++k) {
        for (double& difference : dae.phi[k]) difference /= dae.beta[k];
    }
    for (int k = 1; k <= dae.order; ++k) dae.psi[k - 1] = dae.psi[k] - dae.h;
}

// Before the first step the history is a point on the tangent, one step back. Were that left at the distance of a
// failed step, the error of a much shorter one would be underestimated in proportion.
void fit_tangent_to_step(DaeSolver& dae) {
    const double ratio = dae.h / std::exchange(dae.psi[0], dae.h);
    for (double& difference : dae.phi[1]) difference *= ratio;
}

void predict(DaeSolver& dae) {
    dae.y = dae.phi[0];
    std::ranges::fill(dae.yp, 0.0);
    for (int k = 1; k <= dae.order; ++k) {
        add_multiple(1, dae.phi[k], dae.y);
        add_multiple(dae.gamma[k], dae.phi[k], dae.yp);
    }
}

void evaluate_residual(const DaeSolver& dae, std::span<double> residual) {
    ode_residual(dae.context, dae.t + dae.h, dae.y, dae.yp, residual);
}

// Forms the derivative of the residual with respect to y by differences from the residual in delta, and factors it.
// False when it is singular.
bool dae_iteration_matrix(DaeSolver& dae) {
    const std::size_t n = dae.y.size();
    for (std::size_t col = 0; col < n; ++col) {
        const double y = dae.y[col], yp = dae.yp[col], change = dae.h * yp;
        const double size = std::sqrt(machine_eps) * std::max({std::fabs(y), std::fabs(change), dae.weights[col]});
        const double increment = (y + (change < 0 ? -size : size)) - y;  // exact in the sum below
        dae.y[col] += increment;
        dae.yp[col] += dae.cj * increment;
        const std::span<double> column(dae.matrix.at(col * n), n);
        evaluate_residual(dae, column);
        for (std::size_t row = 0; row < n; ++row) column[row] = (column[row] - dae.delta[row]) * (1 / increment);
        dae.y[col] = y;
        dae.yp[col] = yp;
    }
    dae.needs_matrix = false;
    dae.matrix_cj = dae.cj;
    dae.remaining_error_factor = unknown_error_factor;

    const int neq = dae.context.neq();
    int zero_pivot = 0;
    kernels::dgefa(dae.matrix.data(), &neq, &neq, dae.pivots.data(), &zero_pivot);
    return zero_pivot == 0;
}

void dae_linear_solve(DaeSolver& dae) {
    const int neq = dae.context.neq(), untransposed = 0;
    kernels::dgesl(dae.matrix.data(), &neq, &neq, dae.pivots.data(), dae.delta.data(), &untransposed);
}

// Improves y from the residual in delta, and gives the norm of the change.
double newton_step(DaeSolver& dae) {
    const double allowance_for_drift = 2 / (1 + dae.cj / dae.matrix_cj);
    for (double& element : dae.delta) element *= allowance_for_drift;
    dae_linear_solve(dae);
    add_multiple(-1, dae.delta, dae.y);
    add_multiple(-1, dae.delta, dae.correction);
    add_multiple(-dae.cj, dae.delta, dae.yp);
    return dae.norm(dae.delta);
}

bool newton_converges(DaeSolver& dae) {
    constexpr double slowest_rate = 0.9, largest_remaining_error = 0.33;
    const double rounding_level = 100 * machine_eps * dae.norm(dae.y);
    std::ranges::fill(dae.correction, 0.0);
    double first_change = 0;
    for (int iteration = 0; iteration < most_iterations; ++iteration) {
        if (iteration > 0) evaluate_residual(dae, dae.delta);
        const double change = newton_step(dae);
        if (change <= rounding_level) return true;
        if (iteration == 0) {
            first_change = change;
        } else {
            const double rate = std::pow(change / first_change, 1.0 / iteration);
            if (rate > slowest_rate) return false;
            dae.remaining_error_factor = rate / (1 - rate);
        }
        if (dae.remaining_error_factor * change <= largest_remaining_error) return true;
    }
    return false;
}

// Solves the formula for y. An iteration that fails with an old matrix is repeated with a new one.
Corrector predict_and_correct(DaeSolver& dae, Failures& failures) {
    while (true) {
        predict(dae);
        evaluate_residual(dae, dae.delta);
        const bool new_matrix = dae.needs_matrix;
        if (new_matrix) {
            if (!dae_iteration_matrix(dae)) return Corrector::singular;
            failures.singular = 0;
        }
        if (newton_converges(dae)) return Corrector::converged;
        if (new_matrix) return Corrector::diverged;
        dae.needs_matrix = true;
    }
}

double error_constant(const DaeSolver& dae) {
    double alpha_sum = 0;
    for (int k = 0; k < dae.order; ++k) alpha_sum += dae.alpha[k];
    const double alpha = dae.alpha[dae.order];
    return std::max(std::fabs(alpha - leading_coefficient(dae.order) + alpha_sum), alpha);
}

ErrorEstimate estimate_error(DaeSolver& dae) {
    const int order = dae.order;
    const double norm = dae.norm(dae.correction);
    ErrorEstimate estimate{error_constant(dae) * norm, {order, dae.sigma[order] * norm}, {}, false};
    if (order == 1) return estimate;

    // Each call goes down by one order.
    dae.delta = dae.correction;
    const auto estimate_at = [&](int lower) {
        add_multiple(1, dae.phi[lower + 1], dae.delta);
        return OrderEstimate{lower, dae.sigma[lower] * dae.norm(dae.delta)};
    };
    estimate.lower = estimate_at(order - 1);
    const double term = estimate.present.term(), lower_term = estimate.lower.term();
    estimate.favours_lower =
        order == 2 ? lower_term <= 0.5 * term : std::max(lower_term, estimate_at(order - 2).term()) <= term;
    return estimate;
}

void retreat_from_error(DaeSolver& dae, const ErrorEstimate& estimate, int failures) {
    const OrderEstimate favoured = estimate.favoured();
    const bool predictable = failures == 1 && !std::isnan(estimate.error);
    dae.order = failures < 3 ? favoured.order : 1;
    dae.h *=
        predictable ? std::clamp(0.9 * favoured.step_factor(), shrinkage_after_failure, 0.9) : shrinkage_after_failure;
}

// A higher order is considered only after enough steps of one size and order to estimate its error.
OrderEstimate best_order(DaeSolver& dae, const ErrorEstimate& estimate) {
    const int order = dae.order;
    const bool settled = dae.equal_steps > order + 1 && order != dae.last_order + 1;
    if (estimate.favours_lower || order == DaeSolver::highest_order || !settled) return estimate.favoured();

    dae.delta = dae.correction;
    add_multiple(-1, dae.phi[order + 1], dae.delta);
    const OrderEstimate higher{order + 1, dae.norm(dae.delta) / (order + 2)};
    const double term = estimate.present.term();
    if (order == 1) return higher.term() < 0.5 * term ? higher : estimate.present;
    if (std::min(term, higher.term()) >= estimate.lower.term()) return estimate.lower;
    return higher.term() < term ? higher : estimate.present;
}

// The step changes only for a good reason, as equal steps keep the coefficients and the matrix.
double step_change(double possible) {
    if (possible >= 2) return 2;
    return possible > 1 ? 1 : std::max(0.5, std::min(0.9, possible));
}

void update_differences(DaeSolver& dae) {
    const int order = dae.last_order;
    if (order < DaeSolver::highest_order) dae.phi[order + 1] = dae.correction;
    add_multiple(1, dae.correction, dae.phi[order]);
    for (int k = order - 1; k >= 0; --k) add_multiple(1, dae.phi[k + 1], dae.phi[k]);
}

void accept_step(DaeSolver& dae, const ErrorEstimate& estimate) {
    if (estimate.favours_lower || dae.order == DaeSolver::highest_order) dae.starting = false;
    const OrderEstimate next = dae.starting ? OrderEstimate{dae.order + 1, 0} : best_order(dae, estimate);
    dae.t += dae.h;
    dae.last_order = std::exchange(dae.order, next.order);
    dae.last_h = dae.h;
    dae.h *= dae.starting ? 2 : step_change(next.step_factor());
    update_differences(dae);
}

}  // namespace

bool dae_step(DaeSolver& dae, double smallest_step) {
    Failures failures;
    do {
        prepare_formula(dae);
        const Corrector outcome = predict_and_correct(dae, failures);
        if (outcome == Corrector::converged) {
            const ErrorEstimate estimate = estimate_error(dae);
            if (estimate.error <= 1) {
                accept_step(dae, estimate);
                return true;
            }
            restore_history(dae);
            retreat_from_error(dae, estimate, ++failures.inaccurate);
        } else {
            restore_history(dae);
            ++(outcome == Corrector::singular ? failures.singular : failures.diverged);
            dae.h *= shrinkage_after_failure;
        }
        dae.starting = false;
        if (dae.last_order == 0) fit_tangent_to_step(dae);
    } while (std::fabs(dae.h) >= smallest_step && failures.singular < most_singular_matrices &&
             failures.diverged < most_divergences);
    return false;
}

}  // namespace arraxis

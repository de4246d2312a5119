// The ODE functions: their arguments, the rows that they collect from a solver, and their messages.
#include <algorithm>
#include <cmath>
#include <utility>

#include "arraxis/ode.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "core/text.h"
#include "solvers/ode/dae.h"
#include "solvers/ode/options.h"
#include "solvers/ode/runge_kutta.h"

inline namespace arraxis {
namespace {

// The first three share solve_explicitly and differ only in the pair that they hand it; the last
// runs the DaeSolver.
enum class ode_method { bogacki_shampine_23, bogacki_shampine_45, prince_dormand_78, backward_differences };

constexpr int largest_refinement = 32;

using Times = std::span<const double>;

// The first `count` rows of two arrays that have room for more.
struct Trajectory {
    // Both arrays keep the same number of rows, one row for each time, and states has a column for
    // each element. Rows past count hold nothing meaningful.
    M<double> times, states;
    int count = 0;
};

// The filled rows of one of the arrays, in an array of that many rows.
M<double> with_rows(const M<double>& array, int filled, int rows) {
    // An array that already has the wanted size is handed back without copying, as when the final
    // trim finds every row filled.
    if (rows == array.rows()) return array;
    const M<double> result = make_array({rows, array.cols()}, array.isc());
    // Elements lie column by column, so a change in the number of rows moves the start of every
    // column but the first. Growing from 3 rows to 6 moves column 2 from offset 3 to offset 6,
    // which is why each column is copied on its own.
    for (int col = 1; col <= array.cols(); ++col) {
        std::copy_n(array.addr(1, col), filled, result.addr(1, col));
        if (array.isc()) std::copy_n(array.pi + (col - 1) * array.rows(), filled, result.pi + (col - 1) * rows);
    }
    return result;
}

// Resizes both arrays together, which lets ode_append_row test only times for room. The room must
// be at least count, as that many rows are copied.
void set_room(Trajectory& rows, int room) {
    rows.times = with_rows(rows.times, rows.count, room);
    rows.states = with_rows(rows.states, rows.count, room);
}

// Adds one row, doubling the room when it is full, so that the copying stays in proportion to the
// rows in the end. The room must start above zero, since doubling zero gives none.
void ode_append_row(Trajectory& rows, double t, const StateVector& y) {
    if (rows.count == rows.times.rows()) {
        // The product is formed in double, where it cannot overflow as an int would.
        if (2.0 * rows.states.size() >= INT_MAX) refuse_block();  // no array holds twice the rows
        set_room(rows, 2 * rows.count);
    }
    // Rows count from 1 in addr, so the increased count is itself the index of the new row.
    const int row = ++rows.count;
    *rows.times.addr(row) = t;
    const int cols = rows.states.cols(), stride = rows.states.rows();
    for (int col = 1; col <= cols; ++col) *rows.states.addr(row, col) = y[col - 1];
    if (rows.states.isc()) {
        // The imaginary parts follow all the real ones in y, hence the shift by cols. In pi, which
        // is indexed from 0, row 2 of column 3 with a stride of 5 is at 2 * 5 + 2 - 1 = 11.
        for (int col = 1; col <= cols; ++col) rows.states.pi[(col - 1) * stride + row - 1] = y[cols + col - 1];
    }
}

// Gives refine rows for each step: refine - 1 interpolated ones and then the end of the step. The
// start is not among them, as solve has already appended it.
OdeStatus collect_steps(RungeKutta& solver, int refine, Trajectory& rows) {
    StateVector y(solver.y.size());
    // The comparison is exact, so the loop ends only when solver.t becomes the very value of
    // solver.end.
    while (solver.t != solver.end) {
        const double previous = solver.t;
        if (const OdeStatus status = CT(solver); status != OdeStatus::success) return status;
        // Counting k down gives the rows in the direction of integration. With refine 4, a step
        // from 1 to 2 gives 1.25, 1.5 and 1.75, and the row for 2 follows the loop.
        for (int k = refine - 1; k >= 1; --k) {
            const double t = solver.t - static_cast<double>(k) / refine * (solver.t - previous);
            INTRP(solver, t, y);
            ode_append_row(rows, t, y);
        }
        ode_append_row(rows, solver.t, solver.y);
    }
    return OdeStatus::success;
}

// Gives one row for each requested time. A failure returns at once, and the rows for the earlier
// times stay.
OdeStatus collect_points(RungeKutta& solver, Times times, Trajectory& rows) {
    StateVector y(solver.y.size());
    for (const double t : times) {
        if (const OdeStatus status = UT(solver, t, y); status != OdeStatus::success) return status;
        ode_append_row(rows, t, y);
    }
    return OdeStatus::success;
}

// More than two times ask for rows at just those times; two are the ends of an interval, for which
// the solver's own steps are kept.
OdeStatus solve_explicitly(const ode_context& context, const RungeKuttaPair& pair, Times tspan, Trajectory& rows) {
    std::optional<RungeKutta> solver = SETUP(context, pair, tspan.front(), tspan.back());
    if (!solver) return OdeStatus::failed;
    if (tspan.size() > 2) return collect_points(*solver, tspan.subspan(1), rows);
    // Without an interpolant there is nothing to compute inner rows with, so refine counts as 1
    // and just the ends of steps are kept.
    return collect_steps(*solver, pair.interpolant == Interpolant::none ? 1 : context.refine, rows);
}

OdeStatus solve_implicitly(const ode_context& context, Times tspan, Trajectory& rows) {
    // Tested before the solver is built, as its constructor allocates a matrix of neq by neq
    // numbers. For 100 equations the work size is 10000 + 900 + 40 = 10940.
    if (error_too_large(DaeSolver::work_size(context.neq()))) return OdeStatus::out_of_memory;
    DaeSolver solver(context, tspan.front());
    const DaeStop stop = tspan.size() > 2 ? DaeStop::at_target : DaeStop::after_step;
    // Each target must lie beyond the one before. For the times 0, 1, 1 the second 1 makes
    // dae_solve fail, with the rows for 0 and 1 already stored.
    for (const double target : tspan.subspan(1)) {
        do {
            if (const OdeStatus status = dae_solve(solver, target, stop); status != OdeStatus::success) return status;
            // With at_target the first success sets output_t to the target, so the inner loop runs
            // once. With after_step it adds a row for each step, until dae_solve interpolates back
            // to the target exactly.
            ode_append_row(rows, solver.output_t, solver.y);
        } while (solver.output_t != target);
    }
    return OdeStatus::success;
}

// Appends the initial state before any test, so the caller gets at least that row even when the
// solve fails.
OdeStatus solve(const ode_context& context, ode_method method, Times tspan, Trajectory& rows) {
    ode_append_row(rows, tspan.front(), context.y0);
    // The difference from the first time is tested, not the time alone: this also catches two
    // finite times whose distance overflows. An infinite first time fails too, as its difference
    // from itself is NaN.
    if (!std::ranges::all_of(tspan, [&](double t) { return std::isfinite(t - tspan.front()); })) {
        return OdeStatus::failed;
    }
    // An interval of no length is answered by its first row; the solvers need a direction to go
    // in.
    if (tspan.size() == 2 && tspan.front() == tspan.back()) return OdeStatus::success;
    switch (method) {
        case ode_method::bogacki_shampine_23: return solve_explicitly(context, pair_23, tspan, rows);
        case ode_method::bogacki_shampine_45: return solve_explicitly(context, pair_45, tspan, rows);
        case ode_method::prince_dormand_78: return solve_explicitly(context, pair_78, tspan, rows);
        default: return solve_implicitly(context, tspan, rows);
    }
}

void report_status(OdeStatus status) {
    switch (status) {
        case OdeStatus::accuracy_unattainable: return report("ode: failed to achieve requested accuracy.");
        case OdeStatus::zero_weight: return report("ode: zero component in AbsTol.");
        case OdeStatus::failed: return report("ode: failed to solve.");
        case OdeStatus::success:
        // Running out of memory has been reported where it was found, so a message here would be a
        // second one.
        case OdeStatus::out_of_memory: return;
    }
}

// An option that is not set counts as 4. A value outside 1 to 32 is reported, and if report
// returns, the solve goes on with 1, which means no interpolated rows.
int refinement(const M<double>& options) {
    const int refine = round_int(ode_option(options, OdeOption::refine).value_or(4));
    if (refine >= 1 && refine <= largest_refinement) return refine;
    report("ode: refine value must be positive integer no more then %s", largest_refinement);
    return 1;
}

// Lets the function describe its own problem. What it does not assign stays.
void ask_for_problem(const M<double>& f, M<double>& tspan, M<double>& y0, M<double>& options) {
    FunctionOutputs outputs{unnamed(tspan), unnamed(y0), unnamed(options)};
    UserFunction(f, nop_MM).call({nop_M, nop_M, text_value("init")}, outputs);
    tspan = outputs[0];
    y0 = outputs[1];
    options = outputs[2];
}

// Completes and checks the arguments, builds the context, solves, and hands out the rows. The
// three arrays come by value because the function's own description or the defaults may replace
// them here.
M<double> ode_driver(ode_method method, const M<double>& f, M<double> tspan, M<double> y0, M<double> options,
                     const M<M<double>>& parameters, Mr<double>& tout, Mr<double>& yout) {
    return unwinding_refusals([&]() -> M<double> {
        if (tspan.size() == 0) ask_for_problem(f, tspan, y0, options);
        if (y0.size() == 0) return fail("ode: y0 must have at least one value");
        // Comes after ask_for_problem, so options that are still empty then get the defaults as
        // well.
        if (options.size() == 0) options = odeset();
        if (options.size() != ode_option_count) return fail("ode: options vector is not correct size");
        if (tspan.size() < 2) return fail("ode: tspan must have at least two elements");
        // The factor 1.0 makes the product a double, so that large sizes cannot overflow before
        // they are tested.
        if (error_too_large(1.0 * tspan.size() * y0.size())) return x_M;
        tspan.getfull();
        y0.getfull();

        StateVector start(y0.pr, y0.pr + y0.size());
        // Builds the layout of StateVector: y0 = [1+2i, 3+4i] becomes {1, 3, 2, 4}, and neq is
        // then twice the number of elements.
        if (y0.isc()) start.insert(start.end(), y0.pi, y0.pi + y0.size());
        const ode_context context{
            .function = {f, parameters},
            .y0 = std::move(start),
            .relative_tolerance = ode_option(options, OdeOption::relative_tolerance).value_or(1e-3),
            .absolute_tolerance = ode_option(options, OdeOption::absolute_tolerance).value_or(1e-6),
            .first_step = ode_option(options, OdeOption::initial_step).value_or(0),
            .refine = refinement(options),
            .complex_states = y0.isc() != 0,
        };
        // A row for each time is exactly enough when more than two are given. For an interval the
        // room starts at 2 and doubles as steps arrive.
        Trajectory rows{make_array({tspan.size(), 1}), make_array({tspan.size(), y0.size()}, y0.isc())};
        const OdeStatus status = solve(context, method, real_parts(tspan), rows);
        // Cuts off the unused room after a failure too, so the caller sees just the rows that were
        // reached.
        set_room(rows, rows.count);

        // The rows go out first, as the error may throw.
        tout = rows.times;
        yout = rows.states;
        report_status(status);
        return x_M;
    });
}

}  // namespace

M<double> ode23(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout) {
    // An empty tspan makes ode_driver ask f for the times, the initial state and the options.
    return ode23(f, nop_M, nop_M, i_o, tout, yout);
}

M<double> ode23(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                Mr<double> yout) {
    return ode23(f, tspan, y0, odeset(), nop_MM, i_o, tout, yout);
}

M<double> ode23(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode_driver(ode_method::bogacki_shampine_23, f, tspan, y0, options, parameters, tout, yout);
}

M<double> ode45(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode45(f, nop_M, nop_M, i_o, tout, yout);
}

M<double> ode45(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                Mr<double> yout) {
    return ode45(f, tspan, y0, odeset(), nop_MM, i_o, tout, yout);
}

M<double> ode45(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode_driver(ode_method::bogacki_shampine_45, f, tspan, y0, options, parameters, tout, yout);
}

M<double> ode78(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode78(f, nop_M, nop_M, i_o, tout, yout);
}

M<double> ode78(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                Mr<double> yout) {
    return ode78(f, tspan, y0, odeset(), nop_MM, i_o, tout, yout);
}

M<double> ode78(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode_driver(ode_method::prince_dormand_78, f, tspan, y0, options, parameters, tout, yout);
}

M<double> ode15s(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode15s(f, nop_M, nop_M, i_o, tout, yout);
}

M<double> ode15s(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                 Mr<double> yout) {
    return ode15s(f, tspan, y0, odeset(), nop_MM, i_o, tout, yout);
}

// The refine option has no effect on these rows, as solve_implicitly does not read it, but a value
// out of range is still reported.
M<double> ode15s(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                 const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout) {
    return ode_driver(ode_method::backward_differences, f, tspan, y0, options, parameters, tout, yout);
}

}  // namespace arraxis

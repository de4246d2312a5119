/*
 * Runs the solvers ode23, ode45, ode78 and ode15s on problems with known solutions and on input
 * they must refuse. Small builders wrap C++ lambdas as functions the solvers can call, and one
 * helper runs a solver and returns the times with the matching rows of states. The fixture records
 * the calls, errors and warnings made meanwhile. Taking a record also empties it, so a test must
 * take what an earlier run left before it counts or compares its own.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tests/solvers/program.h"

namespace {

using Ode = ProgramTest;
using Solver = Array (*)(const Array&, const Array&, const Array&, const Array&, const Cell&, i_o_t, Mr<double>,
                         Mr<double>);

// The order matters: tests single out ode15s by index 3, and the pairs that interpolate between
// steps by 0 and 1.
const Solver all_solvers[] = {ode23, ode45, ode78, ode15s};
const Solver explicit_solvers[] = {ode23, ode45, ode78};

const std::string failed_to_solve = "ode: failed to solve.";
const std::string inaccurate = "ode: failed to achieve requested accuracy.";

struct Solution {
    Array t, y;

    // Rows are times and columns are components, counted from 1.
    double last(int component = 1) const { return y.r(y.rows(), component); }
};

// The outputs are filled even when the solver reports a failure, so callers can look at the rows
// reached until then. No extra parameters are passed on.
Solution solve(Solver solver, const Array& f, const Array& tspan, const Array& y0, const Array& options = nop_M) {
    Solution solution;
    solver(f, tspan, y0, options, nop_MM, i_o, solution.t, solution.y);
    return solution;
}

Array tolerances(double relative, double absolute) { return odeset(TM("RelTol"), relative, TM("AbsTol"), absolute); }

Array equations(std::function<std::vector<double>(double t, const double* y)> f) {
    // The lambda sees the state as a bare pointer to real data, so it suits real problems only and
    // must not read past the number of components. Its result becomes a column.
    return function_of([f](const Cell& arguments) { return column(f(arguments.r(1).r(), arguments.r(2).addr())); });
}

Array oscillator() {
    return equations([](double, const double* y) { return std::vector{y[1], -y[0]}; });
}

Array decay() {
    return function_of([](const Cell& arguments) { return -arguments.r(2); });
}

// The largest error of a solution that should be the sine and the cosine.
double oscillator_error(const Solution& solution) {
    // Holds for a start at (0, 1) at time 0, in either direction of time.
    const Array exact = horzcat(sin(solution.t), cos(solution.t));
    return norm((solution.y - exact)(c_p), Inf).r();
}

TEST_F(Ode, OptionsAreStoredByExactName) {
    // The options are four numbers in the order RelTol, AbsTol, Refine, InitialStep, and 0 stands
    // for unset.
    EXPECT_ARRAY_EQ(odeset(), zeros(4, 1));
    // Nothing is stored here: the first name differs in case, the second value is empty, and of
    // the last value just the first element, 0, counts.
    EXPECT_ARRAY_EQ(odeset(TM("reltol"), 1, TM("AbsTol"), nop_M, TM("Refine"), sparse(row({0, 5}))), zeros(4, 1));
    // The later RelTol replaces the earlier one, and InitialStep keeps the 4 of [4, 5].
    const Array options =
        odeset(TM("RelTol"), 1, TM("InitialStep"), row({4, 5}), TM("Refine"), -1, TM("AbsTol"), NaN, TM("RelTol"), 2);
    EXPECT_ARRAY_EQ(options, column({2, NAN, -1, 4}));

    EXPECT_ARRAY_EQ(odeget(options, TM("RelTol"), 7), 2);
    // NaN and -1 are stored but read as unset, so the default comes back, as it does for an
    // unknown name.
    for (const char* unset : {"AbsTol", "Refine", "Other"}) EXPECT_ARRAY_EQ(odeget(options, TM(unset), 7), 7);
    EXPECT_ARRAY_EQ(odeget(options, TM("AbsTol")), nop_M);
    EXPECT_ARRAY_EQ(odeget(nop_M, TM("RelTol"), 5), 5);
    EXPECT_ARRAY_EQ(odeget(sparse(row({0, 0, 0, 3})), TM("InitialStep")), 3);
    EXPECT_FAILS(odeget(zeros(3, 1), TM("RelTol")), "odeget: options is not correct size");
}

TEST_F(Ode, ErrorsFallWithTheToleranceInBothDirections) {
    for (const Solver solver : all_solvers) {
        // Two times leave the choice of the rows to the solver; 38 times ask for rows at exactly
        // these points.
        for (const Array& tspan : {row({0, 10}), row({0, -10}), linspace(0, 10, 38), linspace(0, -10, 38)}) {
            double previous = 1;
            for (const double tolerance : {1e-3, 1e-5, 1e-7}) {
                const Solution solution =
                    solve(solver, oscillator(), tspan, row({0, 1}), tolerances(tolerance, tolerance / 100));
                const double error = oscillator_error(solution);
                // Each hundredfold cut of the tolerance must lower the error at least fivefold,
                // until it reaches 1e-11, where rounding takes over. The error must also stay
                // below 50 times the tolerance, which is what binds in the first pass: 0.05 rather
                // than 1/5.
                EXPECT_LT(error, std::clamp(previous / 5, 1e-11, 50 * tolerance));
                previous = error;
                EXPECT_EQ(solution.t.r(solution.t.size()), tspan.r(tspan.size()));
                // The second time has the sign of the direction, so the products are positive if
                // the times move strictly forward or strictly backward.
                EXPECT_GT(min(diff(solution.t) * tspan.r(2)).r(), 0);
                if (tspan.size() > 2) {
                    EXPECT_ARRAY_EQ(solution.t, transpose(tspan));
                }
            }
        }
    }
}

// A wrong coefficient lowers the order, which shows as many more evaluations.
TEST_F(Ode, EachMethodCostsWhatItsOrderPromises) {
    const struct {
        Solver solver;
        double evaluations, error;
    } cases[] = {{ode23, 7600, 4e-8}, {ode45, 900, 1e-9}, {ode78, 270, 1e-9}, {ode15s, 490, 3e-7}};
    const Array options = tolerances(1e-8, 1e-10);
    for (const auto& [solver, evaluations, error] : cases) {
        // Accuracy and cost are checked together, since either could be bought with the other.
        EXPECT_LT(oscillator_error(solve(solver, oscillator(), row({0, 10}), row({0, 1}), options)), 2 * error);
        // The number of recorded calls is the number of evaluations; for ode45 it must lie between
        // 720 and 1080. Taking the calls also resets the count for the next solver.
        EXPECT_NEAR(take_calls().size(), evaluations, 0.2 * evaluations);
    }
}

TEST_F(Ode, ExplicitMethodsCloseTheArenstorfOrbit) {
    const Array f = equations([](double, const double* y) {
        // The two masses add up to 1 and also give the places of the bodies on the x axis: one
        // lies at -moon, the other at earth. The frame turns with them, hence the terms 2 * y[3]
        // and -2 * y[2].
        const double moon = 0.012277471, earth = 1 - moon;
        const double to_earth = earth / std::pow(std::hypot(y[0] + moon, y[1]), 3);
        const double to_moon = moon / std::pow(std::hypot(y[0] - earth, y[1]), 3);
        return std::vector{y[2], y[3], y[0] + 2 * y[3] - to_earth * (y[0] + moon) - to_moon * (y[0] - earth),
                           y[1] - 2 * y[2] - (to_earth + to_moon) * y[1]};
    });
    // The orbit is periodic, so after exactly one period the body should be back at its start. No
    // table of reference values is needed.
    const Array start = row({0.994, 0, 0, -2.00158510637908252}), period = row({0, 17.0652165601579626});
    for (const Solver solver : explicit_solvers) {
        // The distance between the last position and the start; the velocities are left out.
        const auto gap = [&](double tolerance) {
            const Solution orbit = solve(solver, f, period, start, tolerances(tolerance, tolerance));
            return std::hypot(orbit.last(1) - 0.994, orbit.last(2));
        };
        const double fine = gap(1e-8);
        EXPECT_LT(fine, 1e-5);
        // A tolerance 1000 times finer must bring the end at least 20 times closer.
        EXPECT_LT(fine, gap(1e-5) / 20);
    }
}

// The tables are the output of stiff_reference.py.
TEST_F(Ode, StiffProblemsAgreeWithSciPy) {
    const Array robertson = equations([](double, const double* y) {
        const double decay = 0.04 * y[0], recovery = 1e4 * y[1] * y[2], reaction = 3e7 * y[1] * y[1];
        // The three rates add up to 0, so the total amount stays 1, as in each row of the table.
        return std::vector{recovery - decay, decay - recovery - reaction, reaction};
    });
    const Array amounts = matrix({{1, 0, 0},
                                  {0.985172114, 3.38639538e-05, 0.0147940222},
                                  {0.715827069, 9.18553476e-06, 0.284163746},
                                  {0.183202258, 8.94237125e-07, 0.816796848},
                                  {0.00493827452, 1.98499409e-08, 0.995061706}});
    const Solution kinetics =
        solve(ode15s, robertson, row({0, 0.4, 40, 4e3, 4e5}), row({1, 0, 0}), tolerances(1e-7, 1e-13));
    // Ratios are compared, because the second component falls to 2e-8 and would vanish in an
    // absolute tolerance of 1e-5. The added 1e-20 keeps the zeros of the first row from giving
    // 0/0.
    EXPECT_ARRAY_NEAR(rdivide(kinetics.y + 1e-20, amounts + 1e-20), ones(5, 3), 1e-5);
    // As the third component nears 1, rates reach 1e4, and an explicit method would be held to
    // steps well under 1e-3 over a span of 4e5. So few evaluations show that the steps grow with
    // the solution.
    EXPECT_LT(take_calls().size(), 3000);

    const Array van_der_pol = equations([](double, const double* y) {
        // The factor 1000 makes long slow stretches alternate with sudden jumps; the signs in the
        // table change with each jump passed.
        return std::vector{y[1], 1000 * (1 - y[0] * y[0]) * y[1] - y[0]};
    });
    const Solution cycle =
        solve(ode15s, van_der_pol, row({0, 500, 1000, 2000, 3000}), row({2, 0}), tolerances(1e-8, 1e-10));
    EXPECT_ARRAY_NEAR(cycle.y,
                      matrix({{2, 0},
                              {1.59676895, -0.00103039119},
                              {-1.86364625, 0.000753543087},
                              {1.70616773, -0.000892809701},
                              {-1.51060694, 0.00117838}}),
                      1e-5);
}

TEST_F(Ode, ImplicitMethodKeepsZeroAndSmallComponents) {
    // The first component has derivative 0 and must stay exactly 0, even though a relative error
    // has no meaning there. The second is resolved because AbsTol lies far below its size of
    // 1e-12.
    const Solution solution = solve(ode15s, decay(), row({0, 1}), row({0, 1e-12}), tolerances(1e-6, 1e-20));
    EXPECT_EQ(solution.last(1), 0);
    EXPECT_NEAR(solution.last(2), 1e-12 * std::exp(-1), 1e-17);
}

TEST_F(Ode, RefineDividesTheStepsOfTheInterpolatingPairs) {
    for (const Solver solver : all_solvers) {
        const Solution steps = solve(solver, decay(), row({0, 3}), 1, odeset(TM("Refine"), 1));
        const Solution refined = solve(solver, decay(), row({0, 3}), 1);
        // Without the option the first two solvers return 4 rows for each step and the others 1.
        const int refine = solver == all_solvers[0] || solver == all_solvers[1] ? 4 : 1;
        // Rows 1, 5, 9 and so on of the refined run are the steps themselves, so refining adds
        // rows between them and leaves the steps as they were.
        EXPECT_ARRAY_EQ(refined.y(colon(1, refine, refined.t.size())), steps.y);
        EXPECT_DOUBLE_EQ(refined.t.r(2), steps.t.r(2) / refine);
    }
    // 0.4 does not amount to a positive integer, and 40 exceeds the limit of 32.
    for (const double refine : {0.4, 40.0}) {
        EXPECT_REPORTS(solve(ode45, decay(), row({0, 1}), 1, odeset(TM("Refine"), refine)),
                       "ode: refine value must be positive integer no more then 32");
    }
}

TEST_F(Ode, InitialStepFollowsTheDirection) {
    const Array options = odeset(TM("InitialStep"), 1e-4);
    // The option is given as a positive length; the solver applies the sign of the span.
    EXPECT_EQ(solve(ode15s, decay(), row({0, -1}), 1, options).t.r(2), -1e-4);
    // Discards the calls of the run above, so that index 1 below is the second evaluation of
    // ode23.
    take_calls();
    solve(ode23, decay(), row({0, -1}), 1, options);
    // The second stage of ode23 lies at half a step, which shows the length of the step that was
    // tried.
    EXPECT_EQ(take_calls()[1].r(1).r(), -0.5e-4);
}

TEST_F(Ode, FarTooLongAFirstStepCostsNoAccuracy) {
    // A first step of 100 goes far beyond the span of 2, so it has to be cut down before it
    // counts.
    const Array options = odeset(TM("RelTol"), 1e-6, TM("AbsTol"), 1e-8, TM("InitialStep"), 100);
    for (const Solver solver : all_solvers) {
        const Solution solution = solve(solver, decay(), row({0, 1, 2}), 1, options);
        EXPECT_ARRAY_NEAR(solution.y, exp(-solution.t), 5e-6);
    }
}

TEST_F(Ode, TimesAdvanceFarFromZero) {
    const Array clock = equations([](double, const double*) { return std::vector{1.0}; });
    for (const Solver solver : all_solvers) {
        // Near 1e9 neighbouring doubles are about 1.2e-7 apart, so steps that were too small would
        // leave the time where it is.
        const Solution solution = solve(solver, clock, row({1e9, 1e9 + 10}), 0, tolerances(1e-6, 1e-9));
        EXPECT_TRUE(istrue(diff(solution.t) > 0));
        EXPECT_NEAR(solution.last(), 10, 1e-5);
    }
}

TEST_F(Ode, FunctionReceivesItsOwnColumnAndTheParameters) {
    const Array f = function_of([](const Cell& arguments) { return sparse(arguments.r(4) * arguments.r(2)); });
    // The state of 2 by 3 is strung out by columns into 6 components, and each output row holds
    // them in that order.
    const Array y0 = matrix({{0, 2, 0}, {1, 0, 3}});
    for (const Solver solver : all_solvers) {
        Array t, y;
        solver(f, sparse(row({0, 1, 2})), sparse(y0), nop_M, cell_row({-2, TM("x")}), i_o, t, y);
        EXPECT_ARRAY_NEAR(y, exp(-2 * t) * reshape(y0, 1, 6), 5e-3);

        const Cell first = take_calls().front();
        // The function gets the time, the state, an empty flag and then the parameters one by one:
        // -2 is the fourth argument and the text the fifth.
        ASSERT_EQ(first.size(), 5);
        EXPECT_ARRAY_EQ(first.r(1), 0);
        EXPECT_ARRAY_EQ(first.r(2), y0(c_p));
        EXPECT_ARRAY_EQ(first.r(3), nop_M);
        EXPECT_EQ(text(first.r(5)), "x");
    }
}

TEST_F(Ode, FunctionMayDescribeItsProblem) {
    const Array f = function_with_outputs([](const Cell& arguments) -> std::vector<Array> {
        // Called with the flag init, the function returns the span, the start and the options in
        // place of a derivative.
        if (text(arguments.r(3)) != "init") return {-arguments.r(2)};
        return {sparse(row({0, 1, 2})), sparse(row({0, 5})), sparse(tolerances(1e-9, 1e-12))};
    });
    Array t, y;
    ode45(f, i_o, t, y);
    EXPECT_ARRAY_NEAR(y, exp(-column({0, 1, 2})) * row({0, 5}), 1e-8);

    take_calls();
    // An empty span makes the solver ask the function. Its start of two components replaces the 7
    // given here, and this first call has three arguments, without the parameter.
    ode15s(f, nop_M, 7, nop_M, cell_row({1}), i_o, t, y);
    EXPECT_EQ(take_calls().front().size(), 3);
    EXPECT_EQ(y.cols(), 2);
}

TEST_F(Ode, FunctionMaySolveOrThrow) {
    for (const Solver solver : all_solvers) {
        const Array throwing = equations([](double t, const double*) {
            if (t > 0.5) throw std::runtime_error("stop");
            return std::vector{t};
        });
        // The exception must pass through the solver to the caller unchanged.
        EXPECT_THROW(solve(solver, throwing, row({0, 1}), 0), std::runtime_error);

        const Array inner = decay();
        const Array outer = equations([&](double t, const double*) {
            // The derivative is itself the end value of another run, exp(-t), so a solver that
            // kept its state in shared storage would spoil the outer run. At t = 0 the inner span
            // has length 0 and gives its start, 1.
            return std::vector{solve(solver, inner, row({0, t}), 1).last()};
        });
        EXPECT_NEAR(solve(solver, outer, row({0, 1}), 0).last(), 1 - std::exp(-1), 3e-3);
    }
}

TEST_F(Ode, BadArgumentsLeaveTheOutputs) {
    const Array f = decay(), span = row({0, 1});
    Array t = 7, y = 8;
    EXPECT_FAILS(ode23(f, span, nop_M, i_o, t, y), "ode: y0 must have at least one value");
    EXPECT_FAILS(ode78(f, span, 1, zeros(3, 1), nop_MM, i_o, t, y), "ode: options vector is not correct size");
    EXPECT_FAILS(ode15s(f, 1, 1, i_o, t, y), "ode: tspan must have at least two elements");
    // All three calls were refused before anything was written, so both outputs keep their values.
    EXPECT_ARRAY_EQ(horzcat(t, y), row({7, 8}));
    // A full square matrix for 50000 components would take 20 GB.
    EXPECT_REPORTS(solve(ode15s, f, span, zeros(50000, 1)), "Out of memory!");
}

TEST_F(Ode, BadDerivativesAreReportedAtEachEvaluation) {
    const Array too_long = function_of([](const Cell&) { return ones(3, 1); });
    // A result of the wrong size leaves the state at its start, and the run goes on to the end;
    // hence one error for each call.
    EXPECT_EQ(solve(ode45, too_long, row({0, 1}), row({4, 5})).last(2), 5);
    EXPECT_EQ(take_errors(), std::vector<std::string>(take_calls().size(),
                                                      "ode: the derivative function result must have 2 elements."));

    const Array complex = function_of([](const Cell&) { return 2 + i; });
    // The imaginary part is dropped for a real state, so y grows by 2 from 3 to 5, with a warning
    // for each call.
    EXPECT_NEAR(solve(ode45, complex, row({0, 1}), 3).last(), 5, 1e-12);
    EXPECT_EQ(take_warnings(),
              std::vector<std::string>(take_calls().size(), "ode: the derivative function returned complex result."));
}

// y' = rates .* y, whose solution is y0 .* exp(rates t); a real derivative of a complex state keeps it complex.
TEST_F(Ode, ComplexStatesFollowTheExponential) {
    const Array rates = complex_array(column({-1, 0, -2}), column({2, 3, 0}));
    const Array f = function_of([&](const Cell& arguments) { return times(rates, arguments.r(2)); });
    const Array y0 = complex_array(row({1, 1, 0}), row({2, 0, 1}));
    // Each row belongs to one component and each column to one time, so the matrix is transposed
    // before it is compared with the solution.
    const Array exact = times(exp(rates * row({0, 1, 2})), transpose(y0) * ones(1, 3));
    for (const Solver solver : all_solvers) {
        const Solution solution = solve(solver, f, row({0, 1, 2}), y0, tolerances(1e-9, 1e-12));
        EXPECT_LT(norm((solution.y - transpose(exact))(c_p), Inf).r(), 2e-7);
        EXPECT_EQ(solution.y.isc(), 1);
        // A complex derivative of a complex state is expected and must not cause the warning that
        // real states give.
        EXPECT_TRUE(take_warnings().empty());
    }
}

TEST_F(Ode, UnusableTimesEndTheRows) {
    // The counts are the rows left when the run ends. For {0, 1, 0} ode15s keeps the row at 1,
    // while the explicit solvers stop at the first row. Other spans fail through their size: 1e308
    // - -1e308 overflows, and 1 + 3e-16 is rounded to the double next to 1.
    const struct {
        std::vector<double> tspan;
        int explicit_rows, implicit_rows;
    } cases[] = {{{0, 1, 1}, 2, 2},   {{0, 1, 0}, 1, 2},       {{0, 2, 1}, 1, 2},     {{0, 2, 1, 3}, 2, 2},
                 {{0, 0, 1}, 1, 1},   {{0, 0, 0}, 1, 1},       {{0, NAN}, 1, 1},      {{0, 1, INFINITY}, 1, 1},
                 {{0, 1e-320}, 1, 1}, {{-1e308, 1e308}, 1, 1}, {{1, 1 + 3e-16}, 1, 1}};
    for (const Solver solver : all_solvers) {
        for (const auto& [tspan, explicit_rows, implicit_rows] : cases) {
            const Solution solution = solve(solver, decay(), row(tspan), 1);
            EXPECT_EQ(take_errors(), std::vector{failed_to_solve});
            const int rows = solver == all_solvers[3] ? implicit_rows : explicit_rows;
            EXPECT_ARRAY_EQ(solution.t, column({tspan.begin(), tspan.begin() + rows}));
            // The rows given before the failure must still be right; the start is 1 at the first
            // time, whatever that time is.
            EXPECT_ARRAY_NEAR(solution.y, exp(tspan[0] - solution.t), 5e-3);
        }
        EXPECT_ARRAY_EQ(solve(solver, decay(), row({2, 2}), row({3, 4})).y, row({3, 4}));
    }
}

TEST_F(Ode, UnusableTolerancesGiveOnlyTheFirstRow) {
    for (const Solver solver : explicit_solvers) {
        // A relative tolerance too coarse, one too fine and an absolute one too small: the
        // explicit solvers refuse each before the first step.
        for (const Array& options : {tolerances(0.05, 1e-6), tolerances(1e-16, 1e-6), tolerances(1e-3, 1e-200)}) {
            EXPECT_ARRAY_EQ(solve(solver, decay(), row({0, 1}), 1, options).y, 1);
            EXPECT_EQ(take_errors(), std::vector{failed_to_solve});
        }
    }
    // The implicit solver accepts the coarse tolerance of 0.05, and takes up the finest one, but
    // has to report that 1e-16, less than the spacing of the doubles at 1, was not reached.
    EXPECT_NEAR(solve(ode15s, decay(), row({0, 1}), 1, tolerances(0.05, 1e-6)).last(), std::exp(-1), 0.05);
    EXPECT_REPORTS(solve(ode15s, decay(), row({0, 1}), 1, tolerances(1e-16, 1e-20)), inaccurate);
}

TEST_F(Ode, NoRowLiesBeyondASingularity) {
    // From 1 the solution is 1 / (1 - t), infinite at t = 1. The second component has derivative 1
    // and so repeats the time, which shows whether each row belongs to its time.
    const Array pole = equations([](double, const double* y) { return std::vector{y[0] * y[0], 1.0}; });
    const Array undefined = equations([](double t, const double*) { return std::vector{t <= 1 ? 1.0 : NAN, 1.0}; });
    for (const Solver solver : all_solvers) {
        for (const Array& f : {pole, undefined}) {
            for (const Array& tspan : {row({0, 2}), row({0, 0.5, 1.5, 2})}) {
                const Solution solution = solve(solver, f, tspan, row({1, 0}));
                EXPECT_EQ(take_errors(), std::vector{solver == all_solvers[3] ? failed_to_solve : inaccurate});
                // With two times the steps creep up to the singularity at 1. With four the last
                // row is the one at 0.5, as the next time asked for, 1.5, lies beyond it.
                EXPECT_NEAR(solution.t.r(solution.t.size()), tspan.size() == 2 ? 1 : 0.5, 0.02);
                EXPECT_ARRAY_NEAR(solution.y(c_p, 2), solution.t, 1e-6);
                EXPECT_TRUE(istrue(finite(solution.y)));
            }
        }
        // A start with NaN ends the run at its first row with a single error.
        EXPECT_EQ(solve(solver, undefined, row({0, 1}), row({NAN, 0})).t.size(), 1);
        EXPECT_EQ(take_errors().size(), 1);
    }
}

}  // namespace

/*
 * Runs the zero finder, the bounded minimiser and the simplex minimiser on small functions written
 * as lambdas, and checks both their answers and the points they try. A helper registers a lambda
 * and returns its name as an Array; the solver evaluates that name through the installed
 * dispatcher, which logs the arguments. Taking the log also empties it, so a test that counts
 * calls must first discard those of earlier searches. Errors have to be taken as well, since the
 * fixture turns any that remain into failures.
 */
#include <cmath>

#include "tests/solvers/program.h"

namespace {

using Optimisation = ProgramTest;

// The lambda sees just the real part of the first argument's first element, so extra parameters
// and further elements are ignored.
Array curve(std::function<double(double)> f) {
    return function_of([f](const Cell& arguments) { return f(arguments.r(1).r()); });
}

Array parabola(double vertex) {
    return curve([vertex](double x) { return (x - vertex) * (x - vertex); });
}

Array rosenbrock() {
    return function_of([](const Cell& arguments) {
        // Reading through the address takes the two coordinates in storage order, so the same
        // function serves a row and a column.
        const double* x = arguments.r(1).addr();
        return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2);
    });
}

// The points of the calls since the last look, side by side.
Array take_points() {
    Array points;
    for (const Cell& arguments : take_calls()) points = horzcat(points, arguments.r(1));
    return points;
}

Array with_step_limit(int limit) {
    Array options = foptions();
    options(14) = limit;
    return options;
}

TEST_F(Optimisation, OptionsAreCompleted) {
    const Array defaults = row({0, 1e-4, 1e-4, 1e-6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e-8, 0.1, 0});
    EXPECT_ARRAY_EQ(foptions(), defaults);
    EXPECT_ARRAY_EQ(foptions(sparse(5, 1)), transpose(defaults));
    // Twenty values go in and eighteen come out: the surplus is cut off, and the last place is set
    // to 0 whatever was given.
    EXPECT_ARRAY_EQ(foptions(counting({1, 20})), horzcat(counting({1, 17}), 0));
    // NaN counts as not given and takes the default 1e-4, whereas a negative value is kept.
    EXPECT_ARRAY_EQ(foptions(row({1, -1, NAN}))(colon(1, 3)), row({1, -1, 1e-4}));
    for (const Array& given : {zeros(1, 18), zeros(2, 2), zeros(5, 5)}) {
        EXPECT_ARRAY_EQ(foptions(given)(c_p), transpose(defaults));
        // Completing the options must leave the caller's array as it was: the second element would
        // be 1e-4 if the defaults had been written into it.
        EXPECT_EQ(given.r(2), 0);
    }
    EXPECT_ARRAY_EQ(foptions(counting({2, 2, 2})), x_M);
    EXPECT_EQ(take_errors().size(), 1);
}

TEST_F(Optimisation, ZerosAreFoundToFullPrecisionInFewCalls) {
    const Array cubic = curve([](double x) { return x * x * x - 2 * x - 5; });
    const double root = 2.0945514815423266;
    // The ends may come in either order, and as a sparse column. The cubic is -1 at 2, 16 at 3 and
    // -5 at 0, so each interval holds a change of sign.
    for (const Array& interval : {row({2, 3}), row({3, 2}), sparse(column({0, 3}))}) {
        EXPECT_NEAR(fzero(cubic, interval).r(), root, 2e-15);
        EXPECT_LE(take_calls().size(), 13);
    }
    for (const double start : {0.0, -7.0, 1e4, 1e-300, 5e-324}) EXPECT_NEAR(fzero(cubic, start, -1).r(), root, 2e-15);

    const Array jump = curve([](double x) { return x < 0.3 ? -1 : 1; });
    // Drops the calls of the searches from single starts, so that the bound of 9 below counts one
    // search alone.
    take_calls();
    EXPECT_NEAR(fzero(jump, row({0, 1}), 0.01, 1).r(), 0.3, 0.02);
    EXPECT_LE(take_calls().size(), 9);
    EXPECT_NEAR(fzero(jump, row({0, 1}), nop_M).r(), 0.3, 4e-16);
    // The tangent is positive at 1 and negative at 2 without a zero between them. The search
    // follows the change of sign, and so ends at the pole.
    EXPECT_NEAR(fzero(curve([](double x) { return std::tan(x); }), row({1, 2})).r(), M_PI / 2, 2e-15);
}

TEST_F(Optimisation, SearchForAnIntervalWidensOnBothSides) {
    EXPECT_EQ(fzero(parabola(3), 3).r(), 3);
    EXPECT_ARRAY_EQ(take_points(), 3);
    EXPECT_EQ(fzero(parabola(3), row({3, 4})).r(), 3);
    // Both ends are evaluated even though the first is already the zero.
    EXPECT_ARRAY_EQ(take_points(), row({3, 4}));
    fzero(curve([](double x) { return x - 0.015; }), 0);
    // The distance from the start grows by a factor of 1.3, from 0.013 to 0.0169, and both sides
    // are tried each time. At 0.0169 the function is 0.0019, the first positive value, and the two
    // ends found are then evaluated again.
    EXPECT_ARRAY_NEAR(take_points()(colon(1, 8)), row({0, 0, 0.013, -0.013, 0.0169, -0.0169, -0.0169, 0.0169}), 1e-15);
}

TEST_F(Optimisation, FailuresToFindAZeroGiveNaN) {
    const Array positive = curve([](double x) { return x * x + 1; });
    // The first two cases differ in how the widening ends: x * x + 1 overflows to infinity far
    // out, while the constant stays finite and never changes sign.
    const struct {
        Array f, x;
        const char* message;
    } cases[] = {
        {positive, 1, "fzero: non-finite function value encountered while searching for interval"},
        {curve([](double) { return 1; }), 1, "fzero: could not find a change-sign interval"},
        {positive, row({0, 1}), "fzero: function must have opposite signs at interval points"},
        {positive, row({0, 1, 2}), "fzero: initial guess x must be a scalar or interval"},
        {positive, nop_M, "fzero: initial guess x must be a scalar or interval"},
    };
    for (const auto& c : cases) EXPECT_REPORTS(EXPECT_ARRAY_EQ(fzero(c.f, c.x), NaN), c.message);

    const Array holed = curve([](double x) { return std::fabs(x) < 0.5 ? NAN : x; });
    EXPECT_ARRAY_EQ(fzero(holed, row({-1, 1})), NaN);
    EXPECT_ARRAY_EQ(fzero(holed, row({0, 1})), NaN);
    // The first point tried lies at about 0.382 of the interval. From 0 to 1 that is inside the
    // hole; from 0 to 2 it is 0.764, where the function is finite, so there NaN is met at a later
    // step.
    EXPECT_ARRAY_EQ(fmin(holed, 0, 1), NaN);
    EXPECT_ARRAY_EQ(fmin(holed, 0, 2), NaN);

    // The comparison with NaN is false, so that end yields -1 and the signs do differ. The search
    // is therefore accepted, but it can't close in on a zero and runs to its limit.
    fzero(curve([](double x) { return x > 0 ? 1 : -1; }), row({NAN, 1}));
    EXPECT_EQ(take_warnings(), std::vector<std::string>{"fzero: maximum number of iterations exceeded"});
}

TEST_F(Optimisation, BoundedMinimaMeetTheTolerance) {
    const Array cosine = curve([](double x) { return std::cos(x); });
    EXPECT_NEAR(fmin(cosine, 4, 1).r(), M_PI, 1e-4);
    EXPECT_LE(take_calls().size(), 9);
    // The cosine falls all the way from 0 to 1, so the minimum is at the bound itself, approached
    // to within the tolerance.
    EXPECT_NEAR(fmin(cosine, 0, 1).r(), 1, 1e-4);

    const Array corner = curve([](double x) { return std::fabs(x - 1); });
    EXPECT_NEAR(fmin(corner, 0, 1e9).r(), 1, 1e-4);
    EXPECT_NEAR(fmin(corner, 0, 5, sparse(row({0, 1e-7})), nop_MM).r(), 1, 1e-7);

    take_calls();
    EXPECT_EQ(fmin(cosine, 2, 2).r(), 2);
    EXPECT_ARRAY_EQ(take_points(), 2);
    fmin(cosine, 0, 1, with_step_limit(1), nop_MM);
    // One step means two evaluations, at the golden-section points 0.382 and 0.618.
    EXPECT_ARRAY_NEAR(take_points(), row({(3 - std::sqrt(5)) / 2, (std::sqrt(5) - 1) / 2}), 1e-15);
}

TEST_F(Optimisation, SimplexFindsRosenbrocksMinimum) {
    EXPECT_ARRAY_NEAR(fmins(rosenbrock(), row({-1.2, 1})), row({1, 1}), 1e-3);
    EXPECT_LT(take_calls().size(), 250);
    // The column start must give a column back, and the smaller tolerances a closer answer.
    EXPECT_ARRAY_NEAR(fmins(rosenbrock(), column({-1.2, 1}), row({0, 1e-9, 1e-9})), column({1, 1}), 1e-8);
}

TEST_F(Optimisation, SimplexDoesNotStopAtATieOrASmallStart) {
    // This parabola has the value 1 at both -14 and -12, so a simplex on those points shows no
    // difference in value although the minimum lies between them.
    EXPECT_NEAR(fmins(parabola(-13), -20).r(), -13, 1e-3);
    for (const double start : {0.001, -1e-320, 0.0}) EXPECT_NEAR(fmins(parabola(5), start).r(), 5, 1e-3);
    // From 0 the first simplex is 0.00025 wide, already narrower than the tolerance of 1e-3, and
    // the search must go on all the same.
    EXPECT_NEAR(fmins(parabola(5), 0, row({0, 1e-3, 1e-3})).r(), 5, 1e-2);
}

TEST_F(Optimisation, SimplexTracesItsSteps) {
    Array options = with_step_limit(4);
    options(1) = 1;
    fmins(parabola(0.0021), 0, options);
    // In units of 1/4000 the vertex is at 8.4. From 0 and 1 the simplex reflects to 2 and expands
    // to 3, then tries 5 and 7. Next 11 is worse than 7, so it contracts to 9; from 7 and 9 it
    // tries 11 again and contracts to 8.
    EXPECT_ARRAY_NEAR(take_points() * 4000, row({0, 1, 2, 3, 5, 7, 11, 9, 11, 8}), 1e-12);
    EXPECT_EQ(take_printed(), "expand\nexpand\ncontract inside\ncontract inside\n");

    options(14) = 1;
    fmins(parabola(22.1), 20, options);
    // On a constant no trial point is better than the others, which leaves shrinking as the single
    // step.
    fmins(curve([](double) { return 1; }), 20, options);
    EXPECT_EQ(take_printed(), "reflect\nshrink\n");
}

TEST_F(Optimisation, ParametersFollowThePoint) {
    const Array gap = function_of([](const Cell& arguments) { return sparse(arguments.r(1) - arguments.r(2)); });
    EXPECT_NEAR(fzero(gap, row({0, 8}), 0, 0, cell_row({4})).r(), 4, 1e-15);

    const Array distance = function_of([](const Cell& arguments) { return norm(arguments.r(1) - arguments.r(2)); });
    Array x, opts;
    fmin(distance, 0, 8, nop_M, cell_row({3}), i_o, x, opts);
    EXPECT_ARRAY_NEAR(horzcat(x, opts), row({3, 0}), 1e-4);

    take_calls();
    const Array start = matrix({{2, 2}, {3, 3}});
    fmins(distance, start, nop_M, nop_M, cell_row({row({1, 2, 3, 4})}), i_o, x, opts);
    EXPECT_ARRAY_NEAR(x, counting({2, 2}), 1e-3);
    EXPECT_ARRAY_EQ(opts, 0);
    EXPECT_ARRAY_EQ(start, matrix({{2, 2}, {3, 3}}));
    // The solver passes a matrix start to the function as a row in column order, which is why the
    // parameter above is a row of four, while the result has the shape of the start again.
    EXPECT_ARRAY_EQ(take_calls().front().r(1), row({2, 3, 2, 3}));
}

TEST_F(Optimisation, SearchesNest) {
    // The outer function registers a new parabola and runs a whole search while its own call is
    // still in progress, so neither the solvers nor the dispatcher may depend on one call ending
    // before the next begins.
    const Array lowest = curve([](double shift) { return fmin(parabola(shift), -9, 9).r() - 2; });
    EXPECT_NEAR(fzero(lowest, row({0, 5})).r(), 2, 1e-4);
}

TEST_F(Optimisation, EmptyAndOversizedValues) {
    const Array nothing = function_of([](const Cell&) { return nop_M; });
    EXPECT_ARRAY_EQ(fmins(nothing, nop_M), nop_M);
    // A simplex has one point more than there are unknowns, so this one would hold 50000 * 50001 =
    // 2500050000 numbers, more than an int can count.
    EXPECT_FAILS(fmins(nothing, zeros(1, 50000)), "Out of memory!");
    EXPECT_ARRAY_EQ(fmins(nothing, 2), 2);
    // Each evaluation that comes back empty is reported once, so there are as many errors as
    // calls.
    EXPECT_EQ(take_errors(), std::vector<std::string>(take_calls().size(), "fmins: function returned empty result"));
    EXPECT_ENDS_PROCESS(fzero(nothing, 1), "matrix is empty");
    EXPECT_ENDS_PROCESS(fmin(parabola(0), nop_M, 1), "matrix is empty");
}

}  // namespace

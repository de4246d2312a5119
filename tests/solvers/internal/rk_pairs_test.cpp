/*
 * Checks the coefficient tables of the Runge-Kutta pairs by arithmetic alone, without solving an
 * equation. For an equation whose right side depends on t only, a method reduces to a quadrature,
 * so its weights must integrate powers of t exactly up to its order. All checks go through one
 * weighted sum over the stages, applied in turn to the coupling rows, the solution, the error
 * weights and the extension.
 */
#include "solvers/ode/rk_pairs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The quadrature of t^power from 0 with these weights.
double moment(const RungeKuttaPair& pair, const StageWeights& weights, int power) {
    double sum = 0;
    // The sum runs to most_stages for every pair. For power 0 it is the plain sum of the weights,
    // because pow(0, 0) is 1.
    for (int stage = 0; stage < most_stages; ++stage) sum += weights[stage] * std::pow(pair.nodes[stage], power);
    return sum;
}

TEST(RungeKuttaPairs, MeetTheQuadratureConditions) {
    for (const RungeKuttaPair& pair : {pair_23, pair_45, pair_78}) {
        for (int stage = 0; stage < most_stages; ++stage) {
            // Each row of the coupling must add up to the node of its stage.
            EXPECT_NEAR(moment(pair, pair.coupling[stage], 0), pair.nodes[stage], 1e-14);
        }
        for (int power = 0; power <= pair.error_order; ++power) {
            EXPECT_NEAR(moment(pair, pair.solution_weights(), power), 1.0 / (power + 1), 1e-14);
            // The highest power binds the solution weights alone; the lower-order formula stops
            // one power earlier.
            if (power == pair.error_order) break;
            EXPECT_NEAR(moment(pair, pair.lower_order, power), 1.0 / (power + 1), 1e-14);
            // Error weights must give 0 for every power that is integrated exactly. A pair without
            // early_error passes with zero weights.
            EXPECT_NEAR(moment(pair, pair.early_error.value_or(StageWeights{}), power), 0, 1e-14);
        }
    }
}

// For y' = t^power the terms are those of the Taylor series at t = 1.
TEST(RungeKuttaPairs, ExtensionHasOrderFive) {
    for (int power = 0; power < 5; ++power) {
        double taylor = 1;
        for (int degree = 2; degree <= 6; ++degree) {
            // Each pass turns the term of one degree into the next. For power 2 the terms are 2/2
            // = 1, then 1 * 1/3, then 0, as in (1 + h)^3 / 3.
            taylor *= (power + 2.0 - degree) / degree;
            EXPECT_NEAR(moment(pair_45, extension_weights[degree - 2], power), taylor, 1e-12);
        }
    }
}

}  // namespace

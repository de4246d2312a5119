// The coefficients of the embedded Runge-Kutta pairs. Stages count from 0.
#pragma once

#include <array>
#include <optional>

inline namespace arraxis {

inline constexpr int most_stages = 13;

// A number for each stage; those that a table leaves out are zero.
using StageWeights = std::array<double, most_stages>;

enum class Interpolant {
    none,
    cubic,      // from the values and slopes at both ends of a step
    extension,  // of degree 6, from extra stages that follow the pair's own in its tables
};

struct RungeKuttaPair {
    int stages;
    int error_order;
    double stability_radius;
    Interpolant interpolant;
    StageWeights nodes;
    std::array<StageWeights, most_stages> coupling;
    StageWeights lower_order;

    // Absent when the last stage is taken at the new solution, and so is also the first stage of the next step.
    std::optional<StageWeights> higher_order = {};

    // An estimate of the error that needs neither of the last two stages.
    std::optional<StageWeights> early_error = {};

    bool first_same_as_last() const { return !higher_order; }
    const StageWeights& solution_weights() const { return higher_order ? *higher_order : coupling[stages - 1]; }
    double error_exponent() const { return 1.0 / (error_order + 1); }
};

extern const RungeKuttaPair pair_23, pair_45, pair_78;

// The continuous extension of pair_45: its extra stages, and the weights of its terms of degrees 2 to 6.
inline constexpr int extension_stages = 3;
extern const std::array<StageWeights, 5> extension_weights;

}  // namespace arraxis

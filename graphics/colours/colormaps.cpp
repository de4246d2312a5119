// The standard colormaps. Each is a formula for the colour of row k, counted from 0, in a map of n rows.
#include "arraxis/colormaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "graphics/arguments.h"

inline namespace arraxis {
namespace {

constexpr int default_rows = 64;

using Rgb = std::array<double, 3>;

constexpr Rgb flag_colours[] = {{1, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}};
constexpr Rgb prism_colours[] = {{1, 0, 0}, {1, 0.5, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {2.0 / 3, 0, 0}};
constexpr Rgb line_colours[] = {{0, 0, 1},       {1, 0, 0},       {0, 0.75, 0.75},
                                {0.75, 0, 0.75}, {0.75, 0.75, 0}, {0.25, 0.25, 0.25}};

// Lets the formulas overshoot: copper asks for a red of 1.2 in its last row and gets 1.
double saturated(double intensity) { return std::clamp(intensity, 0.0, 1.0); }

// Runs a formula for each row and stores the clamped result. The formulas that divide take k and n
// as double, so that a quotient such as k / n keeps its fraction.
template <class Formula>
M<double> tabulate(const M<double>& m, Formula colour_of) {
    // An empty m counts as 0, and a negative number is raised to 0, so both give a map of no rows
    // and three columns.
    const int rows = std::max(round_int(first_value_or(m, 0)), 0);
    if (error_too_large(3.0 * rows)) return x_M;
    return unwinding_refusals([&] {
        M<double> map = make_array({rows, 3});
        for (int k = 0; k < rows; ++k) {
            const Rgb colour = colour_of(k, rows);
            // The map is stored by column, so the channels of one row lie a full column of rows
            // apart.
            for (int channel = 0; channel < 3; ++channel) map.pr[k + channel * rows] = saturated(colour[channel]);
        }
        return map;
    });
}

// Evenly from one colour to another; a single row takes the second.
M<double> gradient_map(const M<double>& m, Rgb from, Rgb to) {
    return tabulate(m, [&](double k, double n) {
        const auto ramp = [&](int channel) { return from[channel] + k * (to[channel] - from[channel]) / (n - 1); };
        // The last row is taken directly, which also keeps a map of one row from dividing by n - 1
        // = 0. In cool with 3 rows, the middle one is {0.5, 0.5, 1}.
        return k == n - 1 ? to : Rgb{ramp(0), ramp(1), ramp(2)};
    });
}

M<double> cyclic_map(const M<double>& m, std::span<const Rgb> colours) {
    // The colours start over when they run out: in a list of four, row 4 takes colour 0 again.
    return tabulate(first_element(m), [&](int k, int) { return colours[k % colours.size()]; });
}

// Runs from 0 in the first row to 1 in the last, so 5 rows give 0, 0.25, 0.5, 0.75, 1. The lower
// bound of 1 makes a single row black instead of dividing by zero.
double grey_level(double k, double n) { return k / std::max(n - 1, 1.0); }

Rgb grey_colour(double k, double n) {
    const double level = grey_level(k, n);
    return {level, level, level};
}

Rgb copper_colour(double k, double n) {
    const double level = grey_level(k, n);
    return {1.2 * level, 0.79 * level, 0.5 * level};
}

// Red, green and blue are one trapezoid, which rises, stays and falls over a quarter of the rows each.
Rgb jet_colour(double k, double n) {
    // At least 1, since the trapezoid divides by it and very small maps would round it to 0.
    const double quarter = std::max(std::round(n / 4), 1.0);
    const auto trapezoid = [&](double step) { return std::min(step, 3 * quarter + 1 - step) / quarter; };
    // For 64 rows quarter is 16 and green_step is k - 7. Red lags green by 16 rows and blue leads
    // it by 16, so the first row is {0, 0, 0.5625} and the last {0.5625, 0, 0}.
    const double green_step = k + 1 - std::floor((n - 3 * quarter) / 2);
    return {trapezoid(green_step - quarter), trapezoid(green_step), trapezoid(green_step + quarter)};
}

Rgb hsv_colour(double k, double n) {
    // Dividing by n rather than n - 1 stops the circle one step short of red, so that the last row
    // does not repeat the first. Six rows give red, yellow, green, cyan, blue and magenta.
    const double sextant = 6 * k / n;
    return {std::abs(sextant - 3) - 1, 2 - std::abs(sextant - 2), 2 - std::abs(sextant - 4)};
}

// Red rises over the first third of the rows, green over the second and blue over the rest.
Rgb hot_colour(double k, double n) {
    // For 8 rows third is 3, so red and green take 3 rows each and blue the last 2, as 0.5 and 1.
    const double third = std::ceil(n / 3);
    // The result is clamped here already because pink_colour takes a square root of it, where a
    // negative share could give NaN. The lower bound on length covers maps so small that nothing
    // is left for blue.
    const auto rise = [&](double start, double length) { return saturated((k + 1 - start) / std::max(length, 1.0)); };
    return {rise(0, third), rise(third, third), rise(2 * third, n - 2 * third)};
}

Rgb pink_colour(double k, double n) {
    Rgb colour = hot_colour(k, n);
    // Grey weighs twice as much as hot, and the root lightens the mixture. In the first of 8 rows
    // red is the root of 2.5 / 3 / 7.5, which is one third.
    for (double& intensity : colour) intensity = std::sqrt((5 * grey_level(k, n) + 2.5 * intensity) / 7.5);
    return colour;
}

// Seven eighths are grey. The last eighth rises first in blue, then in green and then in red.
Rgb bone_colour(double k, double n) {
    // One and two rows are given outright, because part would be 0 for them and the tints below
    // would divide by it.
    if (n == 1) return {0.125, 0.125, 0.125};
    if (n == 2) return k == 0 ? Rgb{0.0625, 0.125, 0.125} : Rgb{1, 1, 1};
    // This is 8n / 21 rounded down: 24 for 64 rows, so blue rises over rows 0 to 23, green over 24
    // to 47 and red over the last 16.
    const double part = std::floor(n / 3 + n / 3 / 7);
    const auto tinted = [&](double start, double length) {
        return (7 * grey_level(k, n) + saturated((k + 1 - start) / length)) / 8;
    };
    return {tinted(2 * part, n - 2 * part), tinted(part, part), tinted(0, part)};
}

}  // namespace

M<double> jet(const M<double>& m) { return tabulate(m, jet_colour); }
M<double> hsv(const M<double>& m) { return tabulate(first_element(m), hsv_colour); }
M<double> hot(const M<double>& m) { return tabulate(m, hot_colour); }
M<double> gray(const M<double>& m) { return tabulate(m, grey_colour); }
M<double> grey(const M<double>& m) { return gray(m); }
M<double> bone(const M<double>& m) { return tabulate(m, bone_colour); }
M<double> pink(const M<double>& m) { return tabulate(m, pink_colour); }
M<double> copper(const M<double>& m) { return tabulate(m, copper_colour); }

M<double> cool(const M<double>& m) { return gradient_map(m, {0, 1, 1}, {1, 0, 1}); }
M<double> spring(const M<double>& m) { return gradient_map(m, {1, 0, 1}, {1, 1, 0}); }
// Blue is the same at both ends and stays at 0.4 throughout; with 3 rows the middle one is {0.5,
// 0.75, 0.4}.
M<double> summer(const M<double>& m) { return gradient_map(m, {0, 0.5, 0.4}, {1, 1, 0.4}); }
M<double> autumn(const M<double>& m) { return gradient_map(m, {1, 0, 0}, {1, 1, 0}); }
M<double> winter(const M<double>& m) { return gradient_map(m, {0, 0, 1}, {0, 1, 0.5}); }
M<double> black(const M<double>& m) { return gradient_map(m, {0, 0, 0}, {0, 0, 0}); }
M<double> white(const M<double>& m) { return gradient_map(m, {1, 1, 1}, {1, 1, 1}); }

M<double> flag(const M<double>& m) { return cyclic_map(m, flag_colours); }
M<double> prism(const M<double>& m) { return cyclic_map(m, prism_colours); }
M<double> lines(const M<double>& m) { return cyclic_map(m, line_colours); }

// Calls without a row count pass 64, in which flag runs through its four colours exactly 16 times.
M<double> jet() { return jet(default_rows); }
M<double> hsv() { return hsv(default_rows); }
M<double> hot() { return hot(default_rows); }
M<double> gray() { return gray(default_rows); }
M<double> grey() { return grey(default_rows); }
M<double> bone() { return bone(default_rows); }
M<double> pink() { return pink(default_rows); }
M<double> copper() { return copper(default_rows); }
M<double> cool() { return cool(default_rows); }
M<double> spring() { return spring(default_rows); }
M<double> summer() { return summer(default_rows); }
M<double> autumn() { return autumn(default_rows); }
M<double> winter() { return winter(default_rows); }
M<double> black() { return black(default_rows); }
M<double> white() { return white(default_rows); }
M<double> flag() { return flag(default_rows); }
M<double> prism() { return prism(default_rows); }
M<double> lines() { return lines(default_rows); }

}  // namespace arraxis

/*
 * Checks the colour map generators and the commands that install, brighten or derive maps and set
 * colour limits and backgrounds. Generators return a matrix with one row per colour and three
 * columns, which colormap installs and, called without arguments, hands back. Expected colours
 * come from short tables and from two independent constructions, for bone and jet, compared over a
 * range of sizes. Refused input is followed by a look at the installed map, which must be
 * unchanged.
 */
#include <cmath>

#include "tests/graphics/figure_fixture.h"

namespace {

using Colormaps = GraphicsTest;

// Pairs each function with its name so that one loop can test it both by call and by text.
const struct {
    const char* name;
    Array (*make)(const Array&);
} generators[] = {
    {"jet", jet},       {"hsv", hsv},       {"hot", hot},       {"gray", gray},   {"grey", grey},
    {"bone", bone},     {"pink", pink},     {"copper", copper}, {"cool", cool},   {"spring", spring},
    {"summer", summer}, {"autumn", autumn}, {"winter", winter}, {"black", black}, {"white", white},
    {"flag", flag},     {"prism", prism},   {"lines", lines},
};

// The running sum of steps that are equal but for one steeper stretch in each channel.
Array bone_by_steps(double m) {
    // The common step equals 7 / (8 * (m - 1)). For m = 64 it is 1/72, with q = 24 and r = 16.
    const double step = 1 / (m + (m - 8) / 7), q = std::floor(m / 3 + m / 3 / 7), r = m - 2 * q;
    Array steps = step * ones(m - 1, 3);
    // These q steps share what the other m - 1 - q leave of 1, so the column adds up to exactly
    // one rise from 0 to 1.
    steps(colon(q, 2 * q - 1), 2) = (1 - step * (m - 1 - q)) / q;
    // For m from 3 to 5, q is 1 and there are no such rows, hence the guard.
    if (q > 1) steps(colon(1, q - 1), 3) = steps.r(q, 2);
    steps(colon(2 * q, m - 1), 1) = (1 - step * (m - 1 - r)) / r;
    // Blue has one steep step fewer, so its first row starts at the missing amount and all three
    // channels end at 1.
    return cumsum(vertcat(row({0, 0, 1 - sum(steps).r(3)}), steps));
}

// Three windows on one trapezoid.
Array jet_by_windows(double m) {
    const double q = std::round(m / 4);
    // Rises over q elements, stays at 1 for q and falls over q, with 2 * q zeros at either end to
    // give the windows room.
    const Array u = (BR(zeros(1, 2 * q)), colon(1, q) / q, ones(1, q), colon(q, -1, 1) / q, zeros(1, 2 * q));
    // For m = 64, q is 16 and k runs from 9 to 72. The largest index used, k + 2 * q = 104, stays
    // within the 112 elements of u.
    const Array k = transpose(colon(1, m)) + q - std::floor((m - 3 * q) / 2);
    return reshape(u((BR(k), k + q, k + 2 * q)), m, 3);
}

TEST_F(Colormaps, EveryMapOfEverySizeCanBeInstalled) {
    for (const auto& [name, make] : generators) {
        SCOPED_TRACE(name);
        for (const int rows : {1, 2, 3, 6, 32, 256}) {
            colormap(make(rows));
            EXPECT_EQ(sizes(colormap()), (std::vector{rows, 3}));
            EXPECT_TRUE(istrue(isfinite(colormap())));
        }
        // A name is recognised in capitals and with letters after it: "JETish" installs jet with
        // 64 rows.
        colormap(horzcat(upper(TM(name)), TM("ish")));
        EXPECT_ARRAY_EQ(colormap(), make(64));
        EXPECT_EQ(make(-3).size(), 0);
        EXPECT_FAILS(make(Inf), "Out of memory!");
    }
}

TEST_F(Colormaps, SmallMapsHaveTheirKnownColours) {
    // The 64 rows of hot divide into ramps of 22, 22 and 20, so row 11 has red 11/22, row 23 green
    // 1/22 and row 45 blue 1/20. A fractional size is rounded, so gray(2.6) has 3 rows.
    const std::pair<Array, Array> cases[] = {
        {jet(1), row({1, 1, 1})},
        {hsv(6), matrix({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}})},
        {hsv()(row({2, 64}), c_p), matrix({{1, 0.09375, 0}, {1, 0, 0.09375}})},
        {hot(1), row({1, 0, 0})},
        {hot()(row({11, 23, 45}), c_p), matrix({{0.5, 0, 0}, {1, 1.0 / 22, 0}, {1, 1, 0.05}})},
        {gray(1), row({0, 0, 0})},
        {gray(2.6), matrix({{0, 0, 0}, {0.5, 0.5, 0.5}, {1, 1, 1}})},
        {gray(nop_M), nop_M},
        {bone(2), matrix({{0.0625, 0.125, 0.125}, {1, 1, 1}})},
        {pink(), msqrt((2 * gray() + hot()) / 3)},
        {copper(3), matrix({{0, 0, 0}, {0.6, 0.395, 0.25}, {1, 0.79, 0.5}})},
        {cool(3), matrix({{0, 1, 1}, {0.5, 0.5, 1}, {1, 0, 1}})},
        {spring(2), matrix({{1, 0, 1}, {1, 1, 0}})},
        {summer(2), matrix({{0, 0.5, 0.4}, {1, 1, 0.4}})},
        {autumn(2), matrix({{1, 0, 0}, {1, 1, 0}})},
        {winter(1), row({0, 1, 0.5})},
        {flag(5), matrix({{1, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}})},
        {prism()(row({6, 8}), c_p), matrix({{2.0 / 3, 0, 0}, {1, 0.5, 0}})},
        {lines()(row({3, 7}), c_p), matrix({{0, 0.75, 0.75}, {0, 0, 1}})},
    };
    for (const auto& [map, expected] : cases) EXPECT_ARRAY_NEAR(map, expected, 1e-15);
}

TEST_F(Colormaps, BoneAndJetAgreeWithTheirConstructions) {
    // Starts at 3 because q in bone_by_steps is 0 for m = 2 and would be a divisor.
    for (int m = 3; m <= 130; ++m) {
        EXPECT_ARRAY_NEAR(bone(m), bone_by_steps(m), 1e-14) << m;
        EXPECT_ARRAY_EQ(jet(m), jet_by_windows(m)) << m;
    }
}

TEST_F(Colormaps, ARefusedMapChangesNothing) {
    EXPECT_ARRAY_EQ(colormap(), jet(64));
    // Asking for the map must not open a figure.
    EXPECT_HAS(0, "Children", nop_M);
    colormap(hot(4));
    EXPECT_FAILS(colormap(TM("gr")), "Unrecognized variation of colormap");
    // This row is negative, above 1 and too narrow at once; the next two have two faults and one,
    // so the messages also pin down the order of the checks.
    EXPECT_FAILS(colormap(row({-1, 2})), "colormap values should be >=0");
    EXPECT_FAILS(colormap(row({0, 2})), "colormap values should be <=1");
    EXPECT_FAILS(colormap(row({0, 1})), "colormap should have 3 columns");
    EXPECT_FAILS(colormap(nop_M), "colormap should have 3 columns");
    EXPECT_ARRAY_EQ(colormap(), hot(4));
    colormap(TM("Default"));
    EXPECT_ARRAY_EQ(colormap(), jet());
}

TEST_F(Colormaps, ColordefSetsBackgrounds) {
    const Array light = row({0.8, 0.8, 0.8}), dark = row({0.2, 0.2, 0.2});
    colordef(TM("new"), TM("none"));
    EXPECT_HAS(1, "Color", dark, "DefaultAxesColor", dark);
    colordef(TM("Black"));
    // Names figure 1, so the defaults set on the root by the call before stay dark.
    colordef(1, TM("white"));
    EXPECT_HAS(0, "DefaultFigureColor", dark, "DefaultAxesColor", dark);
    EXPECT_HAS(1, "Color", light, "DefaultAxesColor", light);
    EXPECT_FAILS(colordef(5), "colordef(a,x): x= must be 'black','white','none'");
    EXPECT_FAILS(colordef(TM("red")), "colordef(a,x): x must be 'black', 'white' or 'none'.");
}

TEST_F(Colormaps, CaxisSetsAndFreesTheLimits) {
    imagesc(row({2, 5}));
    caxis(column({0, 10}));
    EXPECT_FAILS(caxis(row({1, 2, 3})), "caxes(c) - c must be of [cmin cmax]");
    EXPECT_ARRAY_EQ(caxis(), row({0, 10}));
    caxis(TM("auto"));
    EXPECT_ARRAY_EQ(caxis(), row({2, 5}));
}

TEST_F(Colormaps, BrightenRaisesTheMapToAPower) {
    const Array map = row({0, 0.25, 1});
    colormap(map);
    EXPECT_ARRAY_EQ(brighten(0.5), row({0, 0.5, 1}));
    // The argument is held just below 1, so the exponent is nearly 0: 0.25 comes close to 1 while
    // 0 stays 0.
    EXPECT_ARRAY_NEAR(brighten(9), row({0, 1, 1}), 1e-7);
    EXPECT_ARRAY_EQ(brighten(-1), row({0, 0, 1}));
    EXPECT_ARRAY_EQ(colormap(), map);
    // With two arguments the result is installed. A negative value b gives the power 1 / (1 + b),
    // here 2, and 0.25 becomes 0.0625.
    brighten(7, -0.5);
    EXPECT_ARRAY_EQ(colormap(), row({0, 0.0625, 1}));
    // A map with values up to 255 is scaled to the range 0 to 1, and 0 leaves it otherwise as it
    // is.
    brighten(255 * map, 0);
    EXPECT_ARRAY_EQ(colormap(), map);
}

TEST_F(Colormaps, ContrastFollowsTheRunningCount) {
    // The levels receive 3, 0, 1 and 1 values, with NaN left out. Adding 1 to each count gives the
    // running sums 4, 5, 7 and 9, which are divided by the last.
    EXPECT_ARRAY_EQ(contrast(row({0, 0, NAN, 0.1, 2, 3}), 4), column({4, 5, 7, 9}) / 9 * ones(1, 3));
    EXPECT_ARRAY_EQ(contrast(ones(2), 2), column({5, 6}) / 6 * ones(1, 3));
    EXPECT_EQ(contrast(peaks()).rows(), 64);
}

}  // namespace

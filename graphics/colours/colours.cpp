// Choosing and adjusting the colormap, the colour limits and the backgrounds.
#include <cmath>
#include <numeric>
#include <vector>

#include "arraxis/axes.h"
#include "arraxis/colormaps.h"
#include "arraxis/figures.h"
#include "arraxis/manipulation.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/arguments.h"
#include "graphics/extremes.h"
#include "graphics/figures/axes.h"
#include "vexa/vexa.h"

// Reads and replaces the current figure's colormap, computes brighter, darker or contrast-fitted
// maps, and sets colour limits and backgrounds. A new map reaches the figure through install(),
// either from the table of named maps or after colormap(x) has tested its values and columns.
// brighten() and contrast() compute maps, and of these only the two-argument brighten() installs
// its result. The settings live in properties of the engine's objects, so nothing is kept here
// between calls.
inline namespace arraxis {
namespace {

struct NamedMap {
    std::string_view name;
    M<double> (*make)();
};

// install_by_name() takes the first entry that the text begins with. No name here begins with
// another one, so the order is free; a longer name that did would have to stand before the
// shorter.
constexpr NamedMap colormap_names[] = {
    {"jet", jet},     {"lines", lines},   {"pink", pink}, {"prism", prism}, {"spring", spring}, {"summer", summer},
    {"white", white}, {"winter", winter}, {"hsv", hsv},   {"hot", hot},     {"grey", grey},     {"gray", gray},
    {"flag", flag},   {"copper", copper}, {"cool", cool}, {"bone", bone},   {"black", black},   {"autumn", autumn},
};

constexpr double light_background = 0.8;
constexpr double dark_background = 0.2;

M<double> install(const M<double>& map) {
    set_property(gcf(), property::color_map, map);
    return x_M;
}

// Any text that begins with a name selects that map.
M<double> install_by_name(const std::string& text) {
    if (text == "default") return install(jet());
    for (const auto& [name, make] : colormap_names) {
        if (text.starts_with(name)) return install(make());
    }
    return fail("Unrecognized variation of colormap");
}

// Below 1 for a positive beta, and never 0 or infinite.
double brightness_exponent(double beta) {
    // Keeps the exponent between 2^-26 and 2^26. A beta of 0.5 gives 0.5, and one of -0.5 gives 1
    // / 0.5 = 2. fmax() passes over a NaN beta, which therefore gives the largest exponent.
    constexpr double largest_beta = 1 - 0x1p-26;
    return beta > 0 ? 1 - std::min(beta, largest_beta) : 1 / (1 + std::fmax(beta, -largest_beta));
}

// A map with a value above 1 is taken to run to 255. Negative values stay negative, for colormap() to refuse.
M<double> brightened(const M<double>& map, const M<double>& beta) {
    const double exponent = brightness_exponent(first_element(beta));
    const double full_intensity = limits_of(map)[2] > 1 ? 255 : 1;
    return unwinding_refusals([&] {
        const M<double> values = as_full(map), result = make_array(shape_of(map));
        std::ranges::transform(real_parts(values), result.pr, [&](double value) {
            // With beta 0.5, a value of 0.25 becomes 0.25^0.5 = 0.5, as does 63.75 in a map that
            // runs to 255. The power is taken of the magnitude, since a negative base with a
            // fractional exponent would give NaN.
            return std::copysign(std::pow(std::abs(value) / full_intensity, exponent), value);
        });
        return result;
    });
}

M<double> set_backgrounds(const M<double>& target, const M<double>& name) {
    if (!name.isstr()) return fail("colordef(a,x): x= must be 'black','white','none'");
    const bool light = is_keyword(name, "white");
    if (!light && !is_keyword(name, "black") && !is_keyword(name, "none")) {
        return fail("colordef(a,x): x must be 'black', 'white' or 'none'.");
    }
    return unwinding_refusals([&] {
        const M<double> colour = filled_array({1, 3}, light ? light_background : dark_background);
        // The root holds the defaults that restore_colours() copies into a new figure; on another
        // target its own colour is set instead.
        const bool for_later_figures = first_element(target) == root_object;
        set_property(target, for_later_figures ? property::default_figure_color : property::color, colour);
        set_property(target, property::default_axes_color, colour);
        return x_M;
    });
}

}  // namespace

M<double> colormap() {
    // Asking for the map opens no figure, whereas install() goes through gcf(), which creates one
    // if need be.
    const graphics_handle figure = vexa_current_figure();
    return figure > 0 ? get_property(figure, property::color_map) : jet();
}

M<double> colormap(const M<double>& x) {
    if (x.isstr()) return install_by_name(str_lower(short_text(x)));
    const M<double> limits = limits_of(x);
    if (limits[1] < 0) return fail("colormap values should be >=0");
    if (limits[2] > 1) return fail("colormap values should be <=1");
    if (x.cols() != 3) return fail("colormap should have 3 columns");
    return install(x);
}

M<double> caxis() { return get_property(current_axes(), property::c_lim); }

M<double> caxis(const M<double>& c) {
    if (!c.isstr() && c.size() != 2) return fail("caxes(c) - c must be of [cmin cmax]");
    return set_on_axes(c.isstr() ? property::c_lim_mode : property::c_lim, c);
}

M<double> brighten(M<double> beta) {
    return unwinding_refusals([&] { return brightened(colormap(), beta); });
}

M<double> brighten(M<double> map, M<double> beta) {
    return unwinding_refusals([&] {
        // A single number cannot be a map, so it stands for the current one.
        const M<double> result = brightened(map.size() == 1 ? colormap() : map, beta);
        if (failed(result)) return x_M;
        colormap(result);
        return result;
    });
}

M<double> contrast(M<double> x) { return contrast(x, colormap().rows()); }

// The greys follow the running count of the values. Every row starts with one, so that they all differ.
M<double> contrast(M<double> x, M<double> m) {
    const int rows = round_int(first_element(m));
    if (rows < 1) return {};
    // The product is formed as a double, so that a huge row count cannot overflow an int before it
    // is tested.
    if (error_too_large(3.0 * rows)) return x_M;
    return unwinding_refusals([&] {
        const M<double> values = as_full(x);
        const Extremes range = finite_extremes(values);
        std::vector<double> greys(rows, 1.0);
        for (const double value : real_parts(values)) {
            const double row = range.nearest_colour(value, rows);
            // NaN fails this test and is not counted, while infinite values fall in the end rows.
            // For the values 0 1 1 1 and two rows, the counts become 2 and 4, their running sums 2
            // and 6, and the greys 1/3 and 1.
            if (row < rows) ++greys[static_cast<int>(row)];
        }
        std::partial_sum(greys.begin(), greys.end(), greys.begin());
        const double total = greys.back();
        for (double& level : greys) level /= total;
        return repmat(column_of(greys), 1, 3);
    });
}

M<double> colordef(M<double> x) { return set_backgrounds(root_object, x); }

M<double> colordef(M<double> a, M<double> x) {
    if (x.issamename(l_Mp)) return colordef(a);
    return set_backgrounds(is_keyword(a, "new") ? figure() : a, x);
}

}  // namespace arraxis

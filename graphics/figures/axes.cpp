// Making, choosing and clearing axes.
#include "arraxis/axes.h"

#include <array>
#include <cmath>

#include "arraxis/conversions.h"
#include "arraxis/figures.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "graphics/arguments.h"
#include "graphics/figures/axes.h"
#include "vexa/vexa.h"

// Creates, selects, clears and places axes in the current figure. The figure's current-axes
// property is the shared state: make_current() writes it, and current_axes() reads it and creates
// axes when there are none. axes() either selects an existing handle or builds new axes from
// property pairs. The subplot() forms reduce their arguments to a rectangle for claim(), which
// reuses or removes what lies there and falls back on axes(). Bodies that may run out of memory
// run inside unwinding_refusals().
inline namespace arraxis {
namespace {

// Left, bottom, width and height, as shares of the figure.
using Rectangle = std::array<double, 4>;

// Edges this close count as the same.
constexpr double edge_tolerance = 0.01;

// The share of its cell's width and height that a subplot takes.
constexpr double subplot_share = 0.95;

void make_current(const M<double>& axes) { set_property(gcf(), property::current_axes, axes); }

bool expect_live(graphics_handle object) {
    if (vexa_is_handle(object)) return true;
    report("axes(h): h is not a valid handle");
    return false;
}

// The figure that holds an object, or the root.
graphics_handle figure_of(graphics_handle object) {
    // Climbs the chain of parents, and stops at the first figure or when it reaches the root.
    while (object > root_object && !property_is(object, property::type, "figure")) {
        object = get_number(object, property::parent);
    }
    return object;
}

// Axes become current in their own figure, which becomes the current one, so that what is drawn next lands there.
M<double> select_axes(const M<double>& h) {
    const graphics_handle object = first_element(h);
    if (!expect_live(object)) return unnamed(h);
    if (property_is(object, property::type, "axes")) {
        // make_current() writes to the figure that gcf() gives, so the axes' own figure has to
        // become current first.
        const graphics_handle figure = figure_of(object);
        if (figure > root_object && figure != vexa_current_figure()) vexa_create("Figure", static_cast<int>(figure));
    }
    make_current(h);
    return unnamed(h);
}

M<double> create_axes(Arguments args) {
    const auto parent = given_value(property::parent, args);
    const graphics_handle figure = first_element(parent ? *parent : gcf());
    if (!expect_live(figure)) return no_object;

    const auto given_position = given_value(property::position, args);
    const auto given_units = property_value(property::units, args);
    const M<double> position = given_position ? *given_position : get_property(figure, property::default_axes_position);
    // Units count only together with a position from the caller. Without one, the figure's default
    // position is used, and that is in normalized units.
    const M<double> units = given_position && given_units ? *given_units : TM("normalized");
    // This comes before the new axes are created, so that they cannot be among those removed.
    if (is_keyword(units, "normalized")) set_property(figure, command::kill_underlying_axes, position);

    const M<double> h = vexa_create("Axes", -1);
    set_property(h, property::parent, figure);
    // The units go in before the position, so that its numbers are read in them.
    set_property(h, property::units, units);
    set_property(h, property::position, position);
    set_text(h, property::next_plot, "replace");
    make_current(h);
    // cla() clears whatever gca() gives, so the new axes must be current by now. The caller's
    // pairs follow last, so that the reset does not undo them.
    cla(TM("reset"));
    return set_pairs(h, args);
}

// Values are indexed from 1 and the rectangle from 0. The position must have at least four
// elements.
Rectangle rectangle_of(const M<double>& position) {
    const M<double> v = as_full(position);
    return {v[1], v[2], v[3], v[4]};
}

// Reading the position in normalized units means switching the axes over for a moment and then
// putting their own units back.
Rectangle normalised_position(graphics_handle axes) {
    const M<double> units = get_property(axes, property::units);
    set_text(axes, property::units, "normalized");
    const M<double> position = get_property(axes, property::position);
    set_property(axes, property::units, units);
    return rectangle_of(position);
}

// True when a starts at or past the right or upper edge of b, less the tolerance. With b from 0 to
// 0.505, an a that starts at 0.5 is beyond it, as 0.5 >= 0.495. Two rectangles are apart if this
// holds either way round, so callers test both orders.
bool lies_beyond(const Rectangle& a, const Rectangle& b) {
    return a[0] >= b[0] + b[2] - edge_tolerance || a[1] >= b[1] + b[3] - edge_tolerance;
}

bool coincide(const Rectangle& a, const Rectangle& b) {
    return std::ranges::equal(a, b, [](double p, double q) { return std::abs(p - q) <= edge_tolerance; });
}

// Makes the axes at the rectangle current, creating them if need be, and removes all others that overlap it.
void claim(const Rectangle& place) {
    const M<double> children = get_property(first_value(gcf()), property::children);
    bool found = false;
    for (const graphics_handle child : real_parts(children)) {
        if (!property_is(child, property::type, "axes")) continue;
        const Rectangle taken = normalised_position(child);
        if (lies_beyond(place, taken) || lies_beyond(taken, place)) continue;
        // Only the first axes that coincide with the place are kept. The loop goes on after
        // finding them, since later children may overlap too, and a second coinciding one is
        // removed.
        if (found || !coincide(taken, place)) {
            run_command(child, command::kill);
        } else {
            found = true;
            make_current(child);
        }
    }
    if (!found) axes(cell_of({TM(property::position), row_of(place)}));
}

M<double> claim_grid_cell(int rows, int cols, int number) {
    // Multiplying by 1.0 first makes the product a double, which cannot overflow as rows * cols
    // could.
    if (rows < 1 || cols < 1 || number < 1 || number > 1.0 * rows * cols) return fail("subplot: index out of range");
    const double col = (number - 1) % cols;
    // Cells are numbered from 1 along each row, starting at the top, while positions are measured
    // from the bottom. Cell 5 of a 2 by 3 grid has col 4 % 3 = 1 and rows_below 2 - 1 - 4 / 3 = 0,
    // so its left edge is 1/3 + 0.025 and its bottom 0.025.
    const double rows_below = rows - 1 - (number - 1) / cols;
    const double margin = (1 - subplot_share) / 2;
    unwinding_refusals([&] {
        claim({col / cols + margin, rows_below / rows + margin, subplot_share / cols, subplot_share / rows});
    });
    return x_M;
}

int whole_number(const M<double>& x) { return trunc_int_sat(first_value(x)); }

}  // namespace

graphics_handle current_axes() {
    const graphics_handle figure = first_value(gcf());
    // A negative handle means that the figure has no current axes, as after clf(). The property is
    // read again afterwards because axes() sets it.
    if (get_number(figure, property::current_axes) < 0) axes();
    return get_number(figure, property::current_axes);
}

M<double> set_on_axes(const char* name, const M<double>& value) {
    set_property(gca(), name, value);
    return x_M;
}

// Members are initialised in the order of their declaration: the axes are fixed first, then their
// "NextPlot" is read, and only then does hold() change it.
HeldAxes::HeldAxes() : axes_(current_axes()), next_plot_(get_property(axes_, property::next_plot)) { hold(TM("on")); }

HeldAxes::~HeldAxes() {
    // It may run while a refusal unwinds, when a second one must not escape. An error is reported before it throws.
    try {
        // The axes may have been removed in the meantime, which leaves nothing to restore.
        if (vexa_is_handle(axes_)) set_property(axes_, property::next_plot, next_plot_);
    } catch (...) {
    }
}

M<double> gca() { return current_axes(); }

M<double> axes() { return axes(nop_MM); }

M<double> axes(const M<M<double>>& args) {
    // A single argument is a handle to select; any other number of arguments is taken as property
    // pairs for new axes.
    return unwinding_refusals(
        [&] { return args.length() == 1 ? select_axes(args.r()) : create_axes(arguments_of(args)); });
}

M<double> cla() {
    return unwinding_refusals([] {
        run_command(gca(), command::kill_childs);
        run_command(gca(), command::refresh);
        return x_M;
    });
}

// The argument is not looked at, so any value gives the full reset.
M<double> cla(M<double>) {
    return unwinding_refusals([] {
        cla();
        run_command(gca(), command::clear);
        vexa_zoom(0);
        grid(TM("off"));
        return view(2);
    });
}

M<double> newplot() {
    if (property_is(current_axes(), property::next_plot, "replace")) cla(TM("reset"));
    return gca();
}

M<double> subplot(const M<double>& p) {
    const int digits = whole_number(p);
    // The decimal digits are rows, columns and number: 234 is cell 4 of a 2 by 3 grid. A zero
    // digit is refused by claim_grid_cell(). Grids with more than nine columns need the form with
    // three arguments.
    return claim_grid_cell(digits / 100, digits / 10 % 10, digits % 10);
}

M<double> subplot(const M<double>& m, const M<double>& n, const M<double>& p) {
    const int rows = whole_number(m);
    const int cols = whole_number(n);
    return claim_grid_cell(rows, cols, whole_number(p));
}

M<double> subplot(const M<double>& name, const M<double>& pos) {
    const auto is_finite = [](double x) { return std::isfinite(x); };
    // rectangle_of() reads four elements without a test of its own. A NaN would make the
    // comparisons in lies_beyond() false, so that axes elsewhere could count as overlapping and be
    // removed.
    if (pos.size() != 4 || !is_keyword(name, property::position) || !std::ranges::all_of(real_parts(pos), is_finite)) {
        return fail("subplot('position',pos): pos should be [left botttom width height], in (0..1)");
    }
    unwinding_refusals([&] { claim(rectangle_of(pos)); });
    return x_M;
}

}  // namespace arraxis

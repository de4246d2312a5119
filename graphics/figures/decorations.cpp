// The grid, hold state, labels, limits and legend of the current axes.
#include "arraxis/axes.h"
#include "arraxis/charts.h"
#include "arraxis/conversions.h"
#include "arraxis/manipulation.h"
#include "arraxis/strings.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/arguments.h"
#include "graphics/figures/axes.h"

// Turns the commands for grid, box, hold, labels, limits and legend into properties of the current
// axes. Most go through set_on_axes() or gca(), so they create axes when there are none. The hold
// state is not stored here: it is the axes' "NextPlot", which newplot() tests before it clears.
// What concerns all three axes runs over one table of property names, and the forms without
// arguments either toggle the present state, read it, or pass nop_MM to the full form.
inline namespace arraxis {
namespace {

struct AxisProperties {
    const char* grid;
    const char* limits;
    const char* limit_mode;
};

// The order x, y, z matters: axis() joins the limits in this order, and set_limits() finds each
// pair by its index.
constexpr AxisProperties each_axis[] = {
    {property::x_grid, property::x_lim, property::x_lim_mode},
    {property::y_grid, property::y_lim, property::y_lim_mode},
    {property::z_grid, property::z_lim, property::z_lim_mode},
};

bool is_switch(const M<double>& s) { return is_keyword(s, "on") || is_keyword(s, "off"); }

// newplot() clears axes whose "NextPlot" is "replace", so "Add" is what keeps earlier drawings.
bool is_held() { return property_is(current_axes(), property::next_plot, "Add"); }

M<double> set_hold(bool on) { return set_on_axes(property::next_plot, TM(on ? "Add" : "replace")); }

// The label is a hidden text, which the axes draw in the place that the property names.
M<double> set_label(const char* place, const char* name_in_message, const M<M<double>>& args) {
    if (args.size() == 0) return refuse("%s needs to have at least one parameter", name_in_message);
    return unwinding_refusals([&] {
        // The text is made first, and its handle is then stored in the axes' label property. Only
        // one argument becomes the string.
        const M<double> label = text(cell_of({TM(property::string), args.r()}));
        set_on_axes(place, label);
        return label;
    });
}

// The tests are independent of each other, and a word that matches none of them changes nothing
// and gives no message.
void apply_axis_keyword(const M<double>& word) {
    for (const char* state : {"on", "off"}) {
        if (is_keyword(word, state)) set_text(gca(), property::visible, state);
    }
    for (const char* mode : {"auto", "manual"}) {
        if (!is_keyword(word, mode)) continue;
        for (const AxisProperties& axis : each_axis) set_text(gca(), axis.limit_mode, mode);
    }
    // Either direction also makes the axes visible, even after "off".
    if (is_keyword(word, "xy") || is_keyword(word, "ij")) {
        set_text(gca(), property::y_dir, is_keyword(word, "ij") ? "inverted" : "normal");
        set_text(gca(), property::visible, "on");
    }
}

// The modes come first: an image is zoomed by limits set in manual mode, but stretched by those set in auto mode.
void set_limits(const M<double>& limits) {
    const M<double> axes = gca();
    // Six or more values set all three axes, while four or five set x and y and leave z alone. The
    // caller must pass at least four, in full storage.
    const int count = limits.size() >= 6 ? 3 : 2;
    for (int k = 0; k < count; ++k) set_text(axes, each_axis[k].limit_mode, "manual");
    for (int k = 0; k < count; ++k) {
        // For the limits 0 10 -1 1, k = 0 takes 0 and 10 for x, and k = 1 starts at offset 2 and
        // takes -1 and 1 for y.
        set_property(axes, each_axis[k].limits, row_of(real_parts(limits).subspan(2 * k, 2)));
    }
}

void name_lines(Arguments args) {
    if (args.size() < 2) return report("legend(h,...) should have strings parameter");
    const M<double> lines = as_full(args[0]);
    const M<double>& names = args[1];
    // The names form one text matrix with a row for each line handle, so the row count has to
    // match before the loop pairs them by index.
    if (names.rows() != lines.length()) return report("legend(h,strings) should have the same length");
    for (int k = 1; k <= lines.length(); ++k) set_property(lines.r(k), property::legend_string, names(k, c_p));
}

// An empty text takes a blank row, so that the texts after it still name their own lines.
void name_lines_in_order(Arguments args) {
    M<double> names;
    for (const M<double>& item : args) {
        // Items that are not text, such as a closing position, are passed over. For "a", "" and
        // "c" the matrix has three rows, the second blank, so "c" still names the third line.
        if (item.isstr()) names = strvcat(names, item.size() > 0 ? item : TM(" "));
    }
    set_on_axes(property::legend_string, names);
}

}  // namespace

// The x grid alone decides the direction of the toggle; all three grids then get the same state.
M<double> grid() { return grid(TM(property_is(current_axes(), property::x_grid, "on") ? "off" : "on")); }

M<double> grid(M<double> s) {
    return unwinding_refusals([&] {
        const M<double> axes = gca();
        if (!is_switch(s)) return fail("Grid: unknown argument");
        for (const AxisProperties& axis : each_axis) set_property(axes, axis.grid, s);
        return x_M;
    });
}

M<double> box(const M<double>& x) { return set_on_axes(property::box, x); }

M<double> hold() { return set_hold(!is_held()); }

// The word is tested first, because set_hold() would take anything other than "on" as off.
M<double> hold(M<double> s) { return is_switch(s) ? set_hold(is_keyword(s, "on")) : fail("Hold: unknown argument"); }

M<double> ishold() { return is_held(); }

M<double> xlabel() { return xlabel(nop_MM); }
M<double> ylabel() { return ylabel(nop_MM); }
M<double> zlabel() { return zlabel(nop_MM); }
M<double> title() { return title(nop_MM); }
M<double> xlabel(const M<M<double>>& args) { return set_label(property::x_label, "xlabel", args); }
M<double> ylabel(const M<M<double>>& args) { return set_label(property::y_label, "ylabel", args); }
M<double> zlabel(const M<M<double>>& args) { return set_label(property::z_label, "zlabel", args); }
M<double> title(const M<M<double>>& args) { return set_label(property::title, "tile", args); }

M<double> axis() {
    return unwinding_refusals([] {
        M<double> limits;
        for (const AxisProperties& axis : each_axis) {
            // Starting from an empty value, this builds one row of six: the low and high limits of
            // x, then y, then z. Such a row can be handed back to axis(v), which then sets all
            // three axes.
            limits = horzcat(limits, get_property(current_axes(), axis.limits));
        }
        return limits;
    });
}

M<double> axis(M<double> v) {
    return unwinding_refusals([&] {
        if (v.isstr()) {
            apply_axis_keyword(v);
        } else if (v.size() >= 4) {
            // Storage is made full here because set_limits() cuts pairs out of the real parts by
            // position, which a sparse value would not allow.
            set_limits(as_full(v));
        } else {
            warning("axis: unknown argument");
        }
        return x_M;
    });
}

M<double> legend() { return legend(nop_MM); }

M<double> legend(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const Arguments items = arguments_of(args);
        const bool hide = !items.empty() && is_keyword(items[0], "off");
        // Any call other than "off" shows the legend, and with no arguments that is all it does.
        set_on_axes(property::legend, !hide);
        if (hide || items.empty()) return x_M;

        // A last item that is not text gives the position. The first item then tells the two forms
        // apart: text names the lines in their order, and handles say which lines the names belong
        // to.
        if (!items.back().isstr()) set_on_axes(property::legend_pos, items.back());
        if (items[0].isstr()) {
            name_lines_in_order(items);
        } else {
            name_lines(items);
        }
        return x_M;
    });
}

}  // namespace arraxis

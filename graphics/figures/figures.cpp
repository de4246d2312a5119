/*
 * Opens, selects, clears, closes and captures figures. open_figure() does the work behind
 * figure(), and a new figure passes through clf() and restore_colours() before it is handed out.
 * The engine keeps track of the current figure, and gcf() creates one when there is none, so the
 * commands built on it have a figure to act on. Colours come from defaults on the root, which
 * colordef() can change.
 */
#include "arraxis/figures.h"

#include <array>

#include "arraxis/colormaps.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "graphics/arguments.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

// The number that asks the engine for a new figure.
constexpr int any_free_number = -1;

void restore_colours(const M<double>& figure) {
    set_property(figure, property::color_map, jet());
    set_property(figure, property::color, get_property(root_object, property::default_figure_color));
    set_property(figure, property::default_axes_color, get_property(root_object, property::default_axes_color));
}

// Makes the figure current, creating it if need be. The root and other objects cannot be opened as figures.
graphics_handle open_figure(double number) {
    shg();
    const int whole = trunc_int_sat(number);
    // A fractional number that is a live handle belongs to some other kind of object, so it is
    // refused. One that is no handle is cut to a whole number: 2.5 then opens figure 2.
    if (whole == root_object || (number != whole && vexa_is_handle(number))) return no_object;

    // This has to be asked before vexa_create(), after which the handle is live in either case. A
    // figure that existed is only made current and keeps its contents.
    const bool exists = vexa_is_handle(whole);
    const graphics_handle figure = vexa_create("Figure", whole);
    if (exists || figure < 0) return figure;

    set_property(figure, property::parent, root_object);
    set_property(figure, property::figure_index, figure);
    set_text(figure, property::visible, "on");
    run_command(figure, command::show);
    // clf() works on gcf(), so it relies on vexa_create() having made the new figure current.
    clf();
    restore_colours(figure);
    return figure;
}

}  // namespace

M<double> figure() {
    return unwinding_refusals([] { return M<double>(open_figure(any_free_number)); });
}

M<double> figure(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        // One argument is a figure number, while other counts are property pairs for a new figure.
        if (args.length() == 1) return M<double>(open_figure(first_element(args.r())));
        return set_pairs(figure(), arguments_of(args));
    });
}

M<double> dialog() { return dialog(nop_MM); }

M<double> dialog(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const M<double> h = figure();
        // Switched off before the caller's pairs are applied, so that these can turn any of them
        // on again.
        for (const char* name : {property::menu_bar, property::number_title, property::resize})
            set_text(h, name, "off");
        return set_pairs(h, arguments_of(args));
    });
}

M<double> gcf() {
    // The handle is asked for again in the return, because figure() changes it.
    if (vexa_current_figure() < 0) figure();
    return vexa_current_figure();
}

M<double> shg() {
    vexa_show();
    return x_M;
}

M<double> refresh() { return shg(); }
M<double> drawnow() { return shg(); }

M<double> clf() {
    return unwinding_refusals([] {
        const M<double> figure = gcf();
        run_command(figure, command::kill_childs);
        // The axes were among the children just removed, so the old handle must not stay. With
        // no_object here, current_axes() creates new axes when next asked.
        set_property(figure, property::current_axes, no_object);
        set_property(figure, property::default_axes_position, row_of(std::array{0.0, 0.0, 1.0, 1.0}));
        return x_M;
    });
}

M<double> clf(M<double> mode) {
    clf();
    if (is_keyword(mode, "reset")) restore_colours(gcf());
    return x_M;
}

M<double> clg() { return clf(); }

M<double> figure_close() { return figure_close(vexa_current_figure()); }
// The second argument is ignored.
M<double> figure_close(M<double> h, M<double>) { return figure_close(h); }

M<double> figure_close(M<double> h) {
    if (h.isstr()) {
        // Any text closes all figures, one current figure at a time, until the engine has none
        // left.
        for (graphics_handle figure = vexa_current_figure(); figure > 0;) {
            run_command(figure, command::kill);
            if (vexa_current_figure() == figure) break;  // it stays, as when its memory was refused
            figure = vexa_current_figure();
        }
        return x_M;
    }
    if (h.size() != 1) return refuse("figure_close(i) must be a number");
    // Without an open figure, the handle passed by figure_close() is not positive, and nothing is
    // closed.
    if (first_value(h) > 0) run_command(h, command::kill);
    return shg();
}

M<double> whitebg() { return whitebg(gcf()); }

M<double> whitebg(M<double> x) {
    // A single number is a figure whose colours are inverted; text or a longer value is a colour
    // for the current figure.
    if (x.isstr() || x.size() != 1) return whitebg(gcf(), x);
    run_command(x, command::inverse_color);
    return x_M;
}

M<double> whitebg(M<double> h, M<double> c) {
    set_property(h, property::default_axes_color, c);
    return x_M;
}

M<double> print() {
    run_command(gcf(), command::print);
    return x_M;
}

M<double> capture() { return capture(gcf()); }
M<double> capture(M<double> h) { return get_property(first_element(h), property::capture); }
M<double> capture(i_o_t, Mr<double> X, Mr<double> map) { return capture(gcf(), i_o, X, map); }

M<double> capture(M<double> h, i_o_t, Mr<double> X, Mr<double> map) {
    return unwinding_refusals([&] {
        const M<double> picture = capture(h);
        const M<double> colours = get_property(first_element(h), property::color_map);
        // Both values are fetched before either output is written, so a refusal on the way leaves
        // X and map as they were.
        X = picture;
        map = colours;
        return picture;
    });
}

}  // namespace arraxis

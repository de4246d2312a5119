/*
 * Lets the user zoom, rotate and click in the current axes, and waits on handles. The ginput()
 * variants and gtext() go through collect_clicks(), which waits for one press after another and
 * records the place and button of those that fall on the axes. The variants then return the points
 * as two columns, or also hand out x, y and the buttons separately.
 */
#include "arraxis/interaction.h"

#include <vector>

#include "arraxis/axes.h"
#include "arraxis/charts.h"
#include "arraxis/conversions.h"
#include "arraxis/figures.h"
#include "arraxis/manipulation.h"
#include "core/arrays.h"
#include "core/rounding.h"
#include "graphics/arguments.h"
#include "graphics/axes.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

// The answers of vexa_button_press; a negative one says that no press can come.
constexpr int mouse_press = 0;
constexpr int key_press = 1;

constexpr int no_limit = -1;

// The three vectors grow together, one entry per click, so the size of x is the number of clicks.
struct Clicks {
    std::vector<double> x, y, buttons;

    M<double> points() const { return horzcat(column_of(x), column_of(y)); }
};

void record_click(graphics_handle figure, graphics_handle axes, Clicks& clicks) {
    // The figure's point must go to the axes first, because the data coordinates are then read
    // back from the axes.
    set_property(axes, property::current_point, get_property(figure, property::current_point));
    const M<double> point = get_property(axes, property::current_data);
    clicks.x.push_back(point.r(1));
    clicks.y.push_back(point.r(2));
    clicks.buttons.push_back(get_number(figure, property::current_character));
}

// Callbacks run during each wait, and may destroy the axes.
Clicks collect_clicks(const M<double>& n) {
    shg();
    const graphics_handle axes = current_axes();
    set_text(axes, property::pointer, "cross");

    Clicks clicks;
    // The size never equals a negative limit, so no_limit waits until Return or until no press can
    // come. A limit of 0 returns without waiting, and 2.7 is cut to 2 clicks.
    for (const int limit = trunc_int_sat(first_element(n)); std::ssize(clicks.x) != limit;) {
        const int press = vexa_button_press(false);
        // Returns what was collected without touching the axes again, which may be gone.
        if (press < 0 || !vexa_is_handle(axes)) return clicks;
        const graphics_handle figure = first_value(gcf());
        // A press outside these axes is not counted, and the wait goes on.
        if (press == mouse_press && get_number(figure, property::current_object) == axes)
            record_click(figure, axes, clicks);
        if (press == key_press && get_number(figure, property::current_character) == '\r') break;
    }
    set_text(axes, property::pointer, "arrow");
    return clicks;
}

}  // namespace

M<double> waitfor(M<double> h) {
    vexa_wait_for(first_element(h));
    return x_M;
}

M<double> zoom() { return zoom(TM("on")); }

M<double> zoom(const M<double>& x) {
    set_property(gca(), property::zoom_factor, x);
    return x_M;
}

M<double> rotate3d() { return rotate3d(TM("on")); }

M<double> rotate3d(const M<double>& x) {
    if (is_keyword(x, "on")) vexa_rotate3d(current_axes());
    if (is_keyword(x, "off")) vexa_rotate3d(0);
    return x_M;
}

M<double> ginput() { return ginput(no_limit); }
M<double> ginput(M<double> n) { return collect_clicks(n).points(); }
M<double> ginput(i_o_t, Mr<double> x, Mr<double> y) { return ginput(no_limit, i_o, x, y); }
M<double> ginput(i_o_t, Mr<double> x, Mr<double> y, Mr<double> b) { return ginput(no_limit, i_o, x, y, b); }

M<double> ginput(M<double> n, i_o_t, Mr<double> x, Mr<double> y) {
    M<double> buttons;
    return ginput(n, i_o, x, y, buttons);
}

M<double> ginput(M<double> n, i_o_t, Mr<double> x, Mr<double> y, Mr<double> b) {
    const Clicks clicks = collect_clicks(n);
    x = column_of(clicks.x);
    y = column_of(clicks.y);
    b = column_of(clicks.buttons);
    return clicks.points();
}

M<double> gtext(M<double> s) {
    const Clicks clicks = collect_clicks(1);
    // Without a click there is no place for the text, and the result is empty.
    return clicks.x.empty() ? M<double>() : text(cell_of({clicks.x[0], clicks.y[0], s}));
}

}  // namespace arraxis

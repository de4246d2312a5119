/*
 * Waits for clicks, keys and resumes, and switches the pointer, zoom and rotation. ginput and
 * gtext share collect_clicks, which takes presses from vexa_button_press and hands those in the
 * current axes to record_click. uiwait and uiresume go through select_open_figure first, so the
 * engine's wait or resume follows the selection of the figure. Nothing is kept here between calls:
 * modes and pointers are properties of the engine's objects.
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
#include "graphics/figures/axes.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

// The answers of vexa_button_press; a negative one says that no press can come.
constexpr int mouse_press = 0;
constexpr int key_press = 1;

// No count of clicks equals a negative limit, so the loop in collect_clicks then runs until Return
// or until no press can come.
constexpr int no_limit = -1;

// The three vectors grow together, so index k means the same click in each.
struct Clicks {
    std::vector<double> x, y, buttons;

    M<double> points() const { return horzcat(column_of(x), column_of(y)); }
};

void record_click(graphics_handle figure, graphics_handle axes, Clicks& clicks) {
    // The order matters: the axes must have the figure's point before their CurrentData is read,
    // or the data coordinates would belong to an earlier point.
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
    // The limit counts recorded clicks, not presses: keys and clicks on other objects leave it
    // unchanged. An n of 0 returns without waiting.
    for (const int limit = trunc_int_sat(first_element(n)); std::ssize(clicks.x) != limit;) {
        const int press = vexa_button_press(false);
        // This test comes before the axes are used again; clicks recorded so far are still
        // returned.
        if (press < 0 || !vexa_is_handle(axes)) return clicks;
        // Asked again after each wait, because the current figure may have changed meanwhile.
        const graphics_handle figure = first_value(gcf());
        if (press == mouse_press && get_number(figure, property::current_object) == axes) {
            record_click(figure, axes, clicks);
        }
        // CurrentCharacter holds the button after a mouse press, so it is compared with Return for
        // key presses alone.
        if (press == key_press && get_number(figure, property::current_character) == '\r') break;
    }
    set_text(axes, property::pointer, "arrow");
    return clicks;
}

// Unlike figure(h) this runs no callback, which might end a wait before it has begun.
bool select_open_figure(const M<double>& h) {
    const graphics_handle figure = first_element(h);
    // Axes and other objects have handles too, hence the test of the type. A number that is not
    // open stops here, before vexa_create could make a figure of it.
    if (!vexa_is_handle(figure) || !property_is(figure, property::type, "figure")) return false;
    vexa_create("Figure", trunc_int_sat(figure));
    return true;
}

// The result is the current figure, even when the pointer was set on others.
M<double> set_pointer(const M<double>& figures, const char* shape) {
    set_text(figures, property::pointer, shape);
    return gcf();
}

}  // namespace

M<double> waitforbuttonpress() { return vexa_button_press(false); }
M<double> checkforbuttonpress() { return vexa_button_press(true); }

M<double> waitfor(M<double> h) {
    vexa_wait_for(first_element(h));
    return x_M;
}

M<double> uiwait() { return uiwait(gcf()); }

M<double> uiwait(M<double> h) {
    // Without an open figure the command returns at once instead of waiting.
    if (select_open_figure(h)) vexa_wait();
    return x_M;
}

M<double> uiresume() { return uiresume(gcf()); }

M<double> uiresume(M<double> h) {
    if (select_open_figure(h)) vexa_resume();
    return x_M;
}

M<double> watchon() { return watchon(gcf()); }
M<double> watchon(M<double> h) { return set_pointer(h, "watch"); }
M<double> watchoff() { return watchoff(gcf()); }
M<double> watchoff(M<double> h) { return set_pointer(h, "arrow"); }

M<double> zoom() { return zoom(TM("on")); }
M<double> zoom(const M<double>& x) { return set_on_axes(property::zoom_factor, x); }

M<double> rotate3d() { return rotate3d(TM("on")); }

// Text other than "on" or "off" changes nothing.
M<double> rotate3d(const M<double>& x) {
    if (is_keyword(x, "on")) vexa_rotate3d(current_axes());
    if (is_keyword(x, "off")) vexa_rotate3d(0);
    return x_M;
}

M<double> ginput() { return ginput(no_limit); }
M<double> ginput(M<double> n) { return collect_clicks(n).points(); }
M<double> ginput(i_o_t, Mr<double> x, Mr<double> y) { return ginput(no_limit, i_o, x, y); }
M<double> ginput(i_o_t, Mr<double> x, Mr<double> y, Mr<double> b) { return ginput(no_limit, i_o, x, y, b); }
M<double> ginput(M<double> n, i_o_t, Mr<double> x, Mr<double> y) { return ginput(n, i_o, x, y, l_M); }

M<double> ginput(M<double> n, i_o_t, Mr<double> x, Mr<double> y, Mr<double> b) {
    const Clicks clicks = collect_clicks(n);
    x = column_of(clicks.x);
    y = column_of(clicks.y);
    b = column_of(clicks.buttons);
    return clicks.points();
}

// If Return comes before a click, no text is made and the result is empty.
M<double> gtext(M<double> s) {
    const Clicks clicks = collect_clicks(1);
    return clicks.x.empty() ? M<double>() : text(cell_of({clicks.x[0], clicks.y[0], s}));
}

}  // namespace arraxis

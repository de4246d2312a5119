// The progress window: an ordinary figure with a bar and a label.
#include <array>

#include "arraxis/controls.h"
#include "arraxis/conversions.h"
#include "arraxis/figures.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/arguments.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

constexpr double window_width = 275;
constexpr double window_height = 92;
constexpr std::array<double, 4> bar_position{16, 16, 233, 16};
// A text of width 0 is centred on its x.
constexpr std::array<double, 4> label_position{128, 40, 0, 13};

struct ProgressWindow {
    graphics_handle figure = no_object;
    graphics_handle bar = no_object;
};

// Shared by later calls: waitbar(x) moves the bar of this window alone. A call with a title
// replaces the entry but leaves the earlier window open.
ProgressWindow latest_window;

// Elements 3 and 4 of the root's position are the screen's width and height. On a screen of 1920
// by 1080 the window starts at (1920 - 275) / 2 = 822.5 and (1080 - 92) / 2 = 494.
M<double> centred_position() {
    const M<double> screen = get_property(root_object, property::position);
    return row_of(
        std::array{(screen.r(3) - window_width) / 2, (screen.r(4) - window_height) / 2, window_width, window_height});
}

ProgressWindow open_window(const M<double>& progress, const M<double>& label) {
    const M<double> window =
        figure(cell_of({TM(property::position), centred_position(), TM(property::menu_bar), TM("none"),
                        TM(property::resize), TM("off"), TM(property::title), TM("status")}));
    // The bar runs from 0 to 100, so progress is a percentage: 50 fills half of it, 0.5 hardly
    // shows.
    const M<double> bar =
        uicontrol(cell_of({window, TM(property::style), TM("progressbar"), TM(property::position), row_of(bar_position),
                           TM(property::min), 0, TM(property::max), 100, TM(property::value), progress}));
    // The label's handle is not kept, so a later waitbar(x) leaves its text as it is.
    uicontrol(cell_of({window, TM(property::style), TM("text"), TM(property::position), row_of(label_position),
                       TM(property::string), label}));
    return {first_value(window), first_value(bar)};
}

}  // namespace

M<double> waitbar(M<double> x) { return waitbar(x, l_M); }

M<double> waitbar(M<double> x, M<double> title) {
    return unwinding_refusals([&] {
        shg();
        // l_M marks a title that was left out, as waitbar(x) passes it.
        if (!title.issamename(l_Mp)) {
            latest_window = open_window(x, title);
        } else if (vexa_is_handle(latest_window.figure) && vexa_is_handle(latest_window.bar)) {
            // Both handles were tested because the bar can be gone while its figure is still open.
            set_property(latest_window.bar, property::value, first_element(x));
        } else {
            // A figure's handle is its number, which a later figure may take, so dead handles are
            // forgotten. The caller gets no_object.
            latest_window = {};
            return refuse("waitbar(x): should initialize with waitbar(x,title) first");
        }
        // A callback that runs now may open another one.
        const graphics_handle window = latest_window.figure;
        shg();
        return M<double>(window);
    });
}

}  // namespace arraxis

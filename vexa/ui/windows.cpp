/*
 * Turns the object tree into descriptions of windows, controls and menus for the toolkit, and
 * writes the user's actions back into object properties. An update first closes the windows of
 * figures that are gone or hidden, then shows the visible figures marked for painting. The map of
 * open windows links the two directions: it holds the place last shown or accepted, so a move by
 * the user can be told from a position the program has set since.
 */
#include "vexa/ui/windows.h"

#include <map>
#include <utility>

#include "vexa/model/colour.h"
#include "vexa/model/keywords.h"
#include "vexa/model/units.h"
#include "vexa/paint/figure.h"
#include "vexa/scene/scene.h"
#include "vexa/ui/toolkit.h"

namespace vexa {
namespace {

// In the order of Pointer.
constexpr std::array pointer_names{"arrow", "cross", "watch"};
// Bounds the recursion in items_under: the top level counts as 1, and items below level 16 are
// left out.
constexpr int deepest_menu = 16;
constexpr Rgb button_grey{0.93, 0.93, 0.93};

// By the number of its figure, where each window was last known to be.
std::map<double, Rect> open_windows;

bool is_enabled(const Object& object) { return !object.get("Enable").is("off"); }

// A limit that is not a number falls back to 0 or 1.
Range value_range(const Object& control) { return {control.get("Min").number_or(0), control.get("Max").number_or(1)}; }

Rgb usual_background(const Object& control) {
    using enum ControlStyle;
    switch (style_of(control)) {
        case text:
        case checkbox:
        case radiobutton:
        case frame: return figure_colour(control);
        case edit:
        case listbox:
        case progressbar: return white;
        default: return button_grey;
    }
}

// A text of width 0 is as wide as it needs to be, and centred on its x.
Rect place_of_text(Rect place, const std::vector<std::string>& lines, const Font& font) {
    // Otherwise the box grows from its bottom edge: at left 100 with a widest line of 42, it
    // becomes 50 wide and starts at 75.
    if (place.width > 0) return place;
    for (const std::string& line : lines) place.width = std::max(place.width, toolkit().text_width(line, font) + 8);
    const double height = std::max(place.height, font.line_height() * lines.size() + 2);
    return {place.left - place.width / 2, place.bottom() - height, place.width, height};
}

Control control_of(const Object& object) {
    const ControlStyle style = style_of(object);
    const Value& string = object.get("String");
    const Font font = font_of(object);
    const double value = object.get("Value").number_or(0);
    // Settled first, because the default text colour is chosen to suit it.
    const Rgb background = colour_of(object.get("BackgroundColor")).value_or(usual_background(object));
    const bool is_text = style == ControlStyle::text;
    // Lists pass their item number, others a fraction: 15 between "Min" 10 and "Max" 20 gives 0.5.
    // take_input reverses this.
    return {.handle = object.handle,
            .style = style,
            .place = is_text ? place_of_text(rectangle_of(object), string.lines(), font) : rectangle_of(object),
            .text = string.joined_lines(),
            .items = is_list(style) ? string.lines('|') : std::vector<std::string>(),
            .value = is_list(style) ? confined(value, 0, 1e9) : confined(value_range(object).fraction_of(value), 0, 1),
            .alignment = pivot_of(object.get("HorizontalAlignment"), is_text ? 0.5 : 0),
            .font = font,
            .foreground = colour_of(object.get("ForegroundColor")).value_or(ink_on(background)),
            .background = background,
            .enabled = is_enabled(object)};
}

std::vector<MenuItem> items_under(const Object& parent, int depth) {
    std::vector<MenuItem> items;
    for (const Object* item : parent.children()) {
        if (item->kind != Kind::menu || !item->visible() || depth > deepest_menu) continue;
        items.push_back({item->handle, item->get("Label").text(), item->get("Checked").is("on"), is_enabled(*item),
                         items_under(*item, depth + 1)});
    }
    return items;
}

// "Title" overrides everything; otherwise figure 3 named "Data" gives "Figure 3: Data", or just
// "Data" when "NumberTitle" is off.
std::string title_of(const Object& figure) {
    if (figure.has("Title")) return figure.get("Title").text();
    const std::string name = figure.get("Name").text();
    if (figure.get("NumberTitle").is("off")) return name;
    return "Figure " + written(figure.handle) + (name.empty() ? "" : ": " + name);
}

// A cross on any axes directly under the figure wins over the figure's own pointer; an unknown
// keyword gives the arrow.
Pointer pointer_of(const Object& figure) {
    for (const Object* child : figure.children()) {
        if (child->kind == Kind::axes && child->get("Pointer").is("cross")) return Pointer::cross;
    }
    return keyword_of<Pointer>(figure.get("Pointer"), pointer_names).value_or(Pointer::arrow);
}

Rect place_of(const Object& figure) {
    const Rect place = rectangle_of(figure);
    const Point size = picture_size(figure);
    return {std::round(place.left), std::round(place.top), size.x, size.y};
}

Window window_of(const Object& figure) {
    return {.figure = figure.handle,
            .title = title_of(figure),
            .place = place_of(figure),
            .resizable = !figure.get("Resize").is("off"),
            .pointer = pointer_of(figure),
            .controls = controls_of(figure),
            .menus = menu_of(figure)};
}

}  // namespace

void update_windows() {
    // Closing a window needs the desktop, so the records are kept until it is available.
    if (!open_windows.empty() && !desktop()) return;
    std::erase_if(open_windows, [](const auto& window) {
        const double handle = window.first;
        const bool gone = !find(handle) || !find(handle)->visible();
        if (gone) toolkit().close_window(handle);
        return gone;
    });
    for (Object* figure : figures()) {
        // The mark is cleared even for a hidden figure, so showing that one later depends on a new
        // mark. Visibility is tested before desktop(), which may load the module.
        if (!std::exchange(figure->needs_painting, false) || !figure->visible() || !desktop()) continue;
        desktop()->show_window(window_of(*figure), [&](Canvas& canvas) { paint_charts(canvas, *figure); });
        open_windows[figure->handle] = place_of(*figure);
    }
}

// The map is tested first, so that asking with no window open does not load the toolkit.
bool has_windows() { return !open_windows.empty() && desktop(); }

std::vector<Control> controls_of(const Object& figure) {
    std::vector<Control> controls;
    for (const Object* child : figure.children()) {
        if (child->kind == Kind::control && child->visible()) controls.push_back(control_of(*child));
    }
    return controls;
}

std::vector<MenuItem> menu_of(const Object& parent) { return items_under(parent, 1); }

void take_input(Object& control, const Event& action) {
    const ControlStyle style = style_of(control);
    if (style == ControlStyle::edit) {
        control.store("String", Value::from_lines(action.text));
    } else if (style != ControlStyle::pushbutton) {
        // With "Min" 0 and "Max" 50, an action number of 0.5 stores 25.
        control.store("Value", is_list(style) ? action.number : value_range(control).at(action.number));
    }
    control.touch();
}

bool take_place(Object& figure, const Rect& place) {
    const auto window = open_windows.find(figure.handle);
    // A mismatch means the program has moved or resized the figure since the window was last
    // recorded, so the user's placement is dropped.
    if (window == open_windows.end() || window->second != place_of(figure)) return false;
    const bool resized = picture_size(figure) != Point{place.width, place.height};
    // Saved so that a mere move leaves the mark as it was, while a repaint already due is kept.
    const bool was_due = figure.needs_painting;
    // "Position" measures upwards from the bottom of the screen: on a height of 768, a bottom edge
    // at 500 is stored as 268.
    place_in_pixels(figure, Value::row({place.left, screen_size().y - place.bottom(), place.width, place.height}));
    // Read back from the figure, so that the next placement event passes the comparison above.
    window->second = place_of(figure);
    figure.needs_painting = was_due || resized;
    return resized;
}

}  // namespace vexa

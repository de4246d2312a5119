/*
 * Carries out sets and reads of properties, sending those that need checks, conversions or side
 * effects to functions of their own. Both set_property and get_property look the name up with
 * special() in one table; a name without an entry, or an entry without the function in question,
 * goes straight to the object's store or get. Setters share a Setting, which they check with
 * expect, may rewrite, and then store, unless the property is a command. Setters that change
 * several properties store them directly, so one setter does not set off another. set_points
 * bypasses the table and stores the coordinates of an object together.
 */
#include "vexa/properties.h"

#include <utility>

#include "vexa/commands.h"
#include "vexa/failure.h"
#include "vexa/images/image_file.h"
#include "vexa/model/colour.h"
#include "vexa/model/keywords.h"
#include "vexa/model/units.h"
#include "vexa/paint/figure.h"
#include "vexa/paint/picking.h"
#include "vexa/scene/limits.h"
#include "vexa/ui/dialogs.h"
#include "vexa/ui/toolkit.h"

namespace vexa {
namespace {

// One call of set_property.
struct Setting {
    Object& object;
    const char* name;
    Value value;

    // Moves the value out, so a setter must have read all it needs from value before it calls
    // this.
    void store() { object.store(name, std::move(value)); }
    // A failure leaves by exception, so a setter that checks before it stores leaves the
    // properties as they were.
    void expect(bool usable, const char* what) const {
        if (!usable) throw Failure{std::string("set: ") + name + " must be " + what};
    }
};

// Refuses NaN as well as the infinities; a value without numbers passes.
bool all_finite(const Value& value) {
    return std::ranges::all_of(value.data, [](double number) { return std::isfinite(number); });
}

// The count is tested first, which makes the reads of elements 2 and 3 valid. Zero width or height
// passes, a negative one does not.
bool is_rectangle(const Value& value) {
    return value.is_numbers(4) && all_finite(value) && value[2] >= 0 && value[3] >= 0;
}

// 0 to 3 for the names that begin with X, Y, Z and C.
int axis_in(const char* name) { return name[0] == 'C' ? colour_axis : name[0] - 'X'; }

// The parent is not stored as a value but kept in the tree, from which read_parent takes it.
void set_parent(Setting& s) {
    s.expect(s.value.is_numbers(1), "one handle");
    Object& parent = require(s.value[0]);
    s.expect(s.object.kind != Kind::figure || parent.kind == Kind::root, "0 for a figure");
    s.expect(s.object.kind != Kind::root, "left alone for the root");
    // Climbs from the new parent to the root. Meeting the object on the way would mean hanging it
    // below itself, which would cut a closed loop off the tree. The climb starts at the parent
    // itself, so an object cannot become its own parent either.
    for (const Object* above = &parent; above; above = above->parent()) {
        s.expect(above != &s.object, "neither the object nor one of its descendants");
    }
    s.object.move_to(&parent);
}

void set_colour(Setting& s) {
    const Value& v = s.value;
    s.expect(colour_of(v) || v.is("none") || v.is("auto") || v.is("flat") || v.is("interp"), "a colour");
    s.store();
}

void set_colormap(Setting& s) {
    // An empty map is allowed. Otherwise the count must fit the rows: a map of 2 rows needs 6
    // numbers.
    s.expect(s.value.empty() || (s.value.cols() == 3 && s.value.is_numbers(3 * std::size_t(s.value.rows()))), "m x 3");
    s.store();
}

void set_units(Setting& s) {
    s.expect(is_unit(s.value), "normalized, pixels, points, inches, centimeters or characters");
    // The rectangle is converted before the new unit is stored: position_in is given only the new
    // unit, so the old one must still be in the object.
    if (has_rectangle(s.object)) s.object.store("Position", position_in(s.object, s.value));
    s.store();
}

void set_rectangle(Setting& s) {
    s.expect(is_rectangle(s.value), "[left bottom width height]");
    // Stored as a row, even if the four numbers came as a column.
    s.object.store(s.name, Value::row(std::move(s.value.data)));
}

// Serves all kinds but the root, whose entry comes earlier in the table. Objects with a rectangle
// need four numbers, texts a point, and other objects take the value unchecked.
void set_position(Setting& s) {
    if (has_rectangle(s.object)) return set_rectangle(s);
    s.expect(!s.object.is_text() || s.value.is_numbers(2) || s.value.is_numbers(3), "[x y] or [x y z]");
    s.store();
}

void set_point(Setting& s) {
    s.expect(s.value.is_numbers(2), "[x y]");
    s.store();
}

void set_current_axes(Setting& s) {
    // A negative number stands for no axes, and is tested first so that it is never looked up as a
    // handle.
    s.expect(s.value.is_numbers(1) && (s.value[0] < 0 || require(s.value[0]).kind == Kind::axes), "axes or -1");
    s.store();
}

void set_label(Setting& s) {
    s.expect(s.value.is_numbers(1) && require(s.value[0]).is_text(), "the handle of a text");
    // The former text is looked up before the store overwrites its handle, and destroyed only
    // after the new one is in place. Setting the same handle again must not destroy the text,
    // hence the comparison.
    Object* former = s.object.named_by(s.name);
    const bool replaced = former && former->handle != s.value[0];
    s.store();
    if (replaced) destroy(*former);
}

// Stating limits also turns the mode to manual, and for X and Y ends a zoom.
void set_limits(Setting& s) {
    const int axis = axis_in(s.name);
    const std::string mode = std::string(s.name) + "Mode";
    // A surface without points has no colour limits to give.
    if (axis == colour_axis && s.value.empty()) return s.object.store(mode, "auto");
    s.expect(s.value.is_numbers(2), "two numbers");
    if (axis < 2) {
        AxesState& state = s.object.axes_state;
        // The mode has to be read here, before it becomes manual below. Limits set while it is not
        // manual also become the span of the image along that axis; under manual the span stays as
        // it was.
        if (!s.object.get(mode).is("manual")) state.image_span[axis] = Range{s.value[0], s.value[1]};
        state.zoomed[axis].reset();
    }
    s.object.store(s.name, Value::row(std::move(s.value.data)));
    s.object.store(mode, "manual");
}

void set_limit_mode(Setting& s) {
    s.expect(s.value.is("auto") || s.value.is("manual"), "auto or manual");
    const int axis = axis_in(s.name);
    // Going manual freezes the limits that hold at this moment, so they are taken before the zoom
    // is dropped. The first four letters of the name are the property of the limits: "XLimMode"
    // gives "XLim".
    if (s.value.is("manual")) s.object.store(std::string_view(s.name, 4), stated_limits(s.object, axis));
    if (axis < 2) s.object.axes_state.zoomed[axis].reset();
    s.store();
}

void set_view(Setting& s) {
    s.expect(s.value.is_numbers(1) || s.value.is_numbers(2), "2, 2.5, 3, 3.5 or [az el]");
    s.store();
}

void set_image(Setting& s) {
    // An empty value is allowed. Otherwise the third dimension counts the colour planes, one or
    // three, and there is no fourth.
    s.expect(s.value.empty() || ((s.value.dims[2] == 1 || s.value.dims[2] == 3) && s.value.dims[3] == 1),
             "m x n or m x n x 3");
    s.store();
}

// Takes a name or its number, -1 being none, and stores the name.
void set_choice(Setting& s, std::span<const char* const> names, const char* what) {
    // Anything but a single number becomes -2, which neither of the next two lines takes. With
    // four names, 3 selects the last and 2.7 is cut to 2, while 4 is not replaced and is left to
    // the check below.
    const double number = s.value.is_numbers(1) ? s.value[0] : -2;
    if (number == -1) s.value = "none";
    if (number >= 0 && number < static_cast<double>(names.size())) s.value = names[static_cast<int>(number)];
    s.expect(s.value.is("none") || keyword_of<int>(s.value, names), what);
    s.store();
}

void set_marker(Setting& s) {
    // These long names shorten to their first letter, "square" to "s", before the choice is
    // checked against the short ones.
    for (const std::string_view name : {"square", "diamond", "pentagram", "hexagram"}) {
        if (s.value.is(name)) s.value = Value::from_lines(name.substr(0, 1));
    }
    set_choice(s, marker_names, "one of . o x + * s d ^ v > < p h, or none");
}

void set_line_style(Setting& s) { set_choice(s, line_style_names, "one of - : -. --, or none"); }

void set_style(Setting& s) {
    s.expect(keyword_of<ControlStyle>(s.value, control_style_names).has_value(), "the style of a control");
    s.store();
}

// The words act on the state of the axes and a number zooms about the middle, {0.5, 0.5}. Other
// texts have no effect beyond being stored.
void set_zoom_factor(Setting& s) {
    if (s.value.is("on") || s.value.is("off")) {
        s.object.axes_state.zooms = s.value.is("on");
    } else if (s.value.is("out")) {
        s.object.axes_state.zoomed = {};
    } else if (!s.value.is_text) {
        s.expect(s.value.is_numbers(1) && s.value.number_or(0) > 0, "a text or a positive number");
        zoom(s.object, s.value[0], {0.5, 0.5, 0});
    }
    s.store();
}

void set_image_size(Setting& s) {
    const bool true_size = s.value.is_numbers(1) && s.value[0] == 0;
    s.expect(true_size || (s.value.is_numbers(2) && all_finite(s.value) && s.value[0] >= 1 && s.value[1] >= 1),
             "0 or [rows cols]");
    const Value& image = s.object.get("CData");
    // Size is given as rows and columns but the figure is fitted by width and height, so the two
    // swap: [200 300] asks for 300 wide and 200 high. A size of 0 takes the image's own size, and
    // is merely stored while there is no image.
    if (!true_size) fit_figure_to(s.object, {s.value[1], s.value[0]});
    if (true_size && !image.empty()) fit_figure_to(s.object, {1.0 * image.cols(), 1.0 * image.rows()});
    s.store();
}

// A command with an argument: the rectangle is used at once and not stored.
void kill_underlying(Setting& s) {
    s.expect(is_rectangle(s.value), "[left bottom width height]");
    destroy_axes_within(s.object, s.value);
}

// For properties that can only be read. The failure for "Children" says that it must be left to
// the engine.
void refuse(Setting& s) { s.expect(false, "left to the engine"); }

// Gives a command the signature of a setter, ignoring the value. The command may destroy the
// object, so nothing may use the object afterwards; set_property ends right after this call.
template <void (*command)(Object&)>
void run(Setting& s) {
    command(s.object);
}

// Leaves the touch in set_property as the whole effect of "Refresh" and "Show".
void no_command(Object&) {}

Value read_parent(const Object& object, const char*) { return object.parent() ? object.parent()->handle : Value(); }

Value read_children(const Object& object, const char*) {
    std::vector<double> handles;
    for (const Object* child : object.children()) handles.push_back(child->handle);
    return Value::row(std::move(handles));
}

// Texts report "text" whatever their kind, and a line reports "patch" if its chart type says so.
Value read_type(const Object& object, const char* name) {
    if (object.is_text()) return "text";
    return object.kind == Kind::line && object.get("ChartType").is("patch") ? "patch" : object.get(name);
}

// Colours are given back as triples, however they were stored. Values that colour_of cannot turn
// into a colour come back as they are. Texts without a colour and patches without an edge colour
// read as black.
Value read_colour(const Object& object, const char* name) {
    const bool main_colour = same_name(name, "Color");
    if (!object.has(name) && main_colour && object.is_text()) return triple(black);
    if (!object.has(name) && same_name(name, "EdgeColor") && object.get("ChartType").is("patch")) return triple(black);
    const Value& value = main_colour && object.kind == Kind::axes ? axes_colour(object) : object.get(name);
    const Paint colour = colour_of(value);
    return colour ? triple(*colour) : value;
}

// A handle for which named_by finds no object reads as empty.
Value read_handle(const Object& object, const char* name) { return object.named_by(name) ? object.get(name) : Value(); }

// Worked out anew at each read, in the root's units: 1600 by 1200 pixels with a unit of 16 by 16
// gives [0 0 100 75].
Value read_screen(const Object& root, const char*) {
    const Point size = screen_size();
    const Point unit = unit_size(root, root.get("Units"));
    return Value::row({0, 0, size.x / unit.x, size.y / unit.y});
}

Value read_limits(const Object& axes, const char* name) { return stated_limits(axes, axis_in(name)); }

Value read_y_direction(const Object& axes, const char* name) {
    // Only a direction that was never stored is derived from the axes; a stored one wins.
    return !axes.has(name) && is_reversed(axes, 1) ? "inverted" : axes.get(name);
}

// For lists, Value counts the items from 1: with "a|b|c", 2 reads as "b", while 0 and 4 read as an
// empty text. Other controls give the stored label.
Value read_selected_item(const Object& control, const char* name) {
    if (!is_list(style_of(control))) return control.get(name);
    const std::vector<std::string> items = control.get("String").lines('|');
    const double chosen = control.get("Value").number_or(0);
    if (chosen < 1 || chosen > static_cast<double>(items.size())) return "";
    return Value::from_lines(items[static_cast<int>(chosen) - 1]);
}

Value read_current_data(const Object& axes, const char*) { return data_at_current_point(axes); }
Value read_capture(const Object& figure, const char*) { return capture(figure); }

// A property that is more than a stored value. Without a setter or a reader it is stored or read as it is.
struct Special {
    const char* name;
    // Without a kind the entry serves objects of every kind.
    std::optional<Kind> kind;
    void (*set)(Setting&);
    Value (*read)(const Object&, const char* name) = nullptr;
};

constexpr std::nullopt_t any_kind = std::nullopt;

// The first entry that fits wins, so an entry for one kind must stand before one of the same name
// for any kind. If the general "Position" came first, the root's position could be set.
constexpr Special specials[] = {
    {"Parent", any_kind, set_parent, read_parent},
    {"Children", any_kind, refuse, read_children},
    {"Type", any_kind, refuse, read_type},
    {"Units", any_kind, set_units},
    {"Position", Kind::root, refuse, read_screen},
    {"ScreenSize", Kind::root, refuse, read_screen},
    {"Position", any_kind, set_position},
    {"DefaultAxesPosition", any_kind, set_rectangle},

    {"Color", any_kind, set_colour, read_colour},
    {"BackgroundColor", any_kind, set_colour, read_colour},
    {"ForegroundColor", any_kind, set_colour, read_colour},
    {"FaceColor", any_kind, set_colour, read_colour},
    {"EdgeColor", any_kind, set_colour, read_colour},
    {"MarkerFaceColor", any_kind, set_colour, read_colour},
    {"MarkerEdgeColor", any_kind, set_colour, read_colour},
    {"DefaultFigureColor", any_kind, set_colour, read_colour},
    {"DefaultAxesColor", any_kind, set_colour, read_colour},
    {"ColorMap", any_kind, set_colormap},
    {"Marker", any_kind, set_marker},
    {"LineStyle", any_kind, set_line_style},

    {"CurrentAxes", Kind::figure, set_current_axes},
    {"CurrentObject", Kind::figure, nullptr, read_handle},
    {"CurrentPoint", any_kind, set_point},
    {"CurrentData", Kind::axes, refuse, read_current_data},
    {"XLabel", Kind::axes, set_label, read_handle},
    {"YLabel", Kind::axes, set_label, read_handle},
    {"ZLabel", Kind::axes, set_label, read_handle},
    {"Title", Kind::axes, set_label, read_handle},
    {"XLim", Kind::axes, set_limits, read_limits},
    {"YLim", Kind::axes, set_limits, read_limits},
    {"ZLim", Kind::axes, set_limits, read_limits},
    {"CLim", Kind::axes, set_limits, read_limits},
    {"XLimMode", Kind::axes, set_limit_mode},
    {"YLimMode", Kind::axes, set_limit_mode},
    {"ZLimMode", Kind::axes, set_limit_mode},
    {"CLimMode", Kind::axes, set_limit_mode},
    {"YDir", Kind::axes, nullptr, read_y_direction},
    {"View", Kind::axes, set_view},
    {"ZoomFactor", Kind::axes, set_zoom_factor},
    {"CData", Kind::axes, set_image},
    {"Size", Kind::axes, set_image_size},
    {"Style", Kind::control, set_style},
    {"Label", Kind::control, nullptr, read_selected_item},

    {"Kill", any_kind, run<destroy>},
    {"KillChilds", any_kind, run<destroy_contents>},
    {"KillUnderlyingAxes", Kind::figure, kill_underlying},
    {"Clear", Kind::axes, run<reset_axes>},
    {"Refresh", any_kind, run<no_command>},
    {"Show", any_kind, run<no_command>},
    {"InverseColor", Kind::figure, run<invert_colours>},
    {"Capture", Kind::figure, refuse, read_capture},
    {"Print", Kind::figure, run<print>},
    {"Load", Kind::axes, run<load_image>},
    {"Store", Kind::axes, run<store_image>},
    {"SetFont", any_kind, run<choose_font>},
};

const Special* special(const Object& object, std::string_view name) {
    for (const Special& entry : specials) {
        // An entry without a kind takes on the object's own, and so matches on its name alone.
        if (entry.kind.value_or(object.kind) == object.kind && same_name(name, entry.name)) return &entry;
    }
    return nullptr;
}

}  // namespace

void set_property(Object& object, std::string_view name, Value value) {
    // Comes before the lookup, so that commands which store nothing count as a change too, and
    // because the object may be gone after its setter has run.
    object.touch();
    const Special* entry = special(object, name);
    if (!entry || !entry->set) return object.store(name, std::move(value));
    // The setter gets the table's spelling of the name, not the caller's. It ends in a null
    // character and has the capitals that axis_in and the limit setters rely on.
    Setting setting{object, entry->name, std::move(value)};
    entry->set(setting);
}

Value get_property(const Object& object, std::string_view name) {
    const Special* entry = special(object, name);
    return entry && entry->read ? entry->read(object, entry->name) : object.get(name);
}

void set_points(Object& object, std::vector<double> x, std::vector<double> y, std::vector<double> z) {
    const Value& size = object.get("Size");
    const bool grid = object.kind == Kind::surface && !size.empty() && !x.empty();
    const auto is_extent = [](double extent) { return extent >= 1 && extent == std::floor(extent); };
    // Both extents must be whole and at least 1, and their product the number of points: [3 4]
    // needs 12. This is tested before the first store, so a mismatch leaves the old points in
    // place.
    if (grid && !(size.is_numbers(2) && is_extent(size[0]) && is_extent(size[1]) &&
                  size[0] * size[1] == static_cast<double>(x.size()))) {
        throw Failure{"The points of a surface do not match its Size"};
    }
    const auto shaped = [&](std::vector<double>& numbers) {
        Value value = Value::row(std::move(numbers));
        // An empty list, such as a z that is left out, keeps its empty shape; the others take the
        // rows and columns of the grid.
        if (grid && !value.empty()) value.dims = {static_cast<int>(size[0]), static_cast<int>(size[1]), 1, 1};
        return value;
    };
    object.store("XData", shaped(x));
    object.store("YData", shaped(y));
    object.store("ZData", shaped(z));
    object.touch();
}

}  // namespace vexa

/*
 * Turns axes and their visible charts into a scene of shapes, labels and series. The background,
 * view and colour limits are settled first, because the functions that add charts read them.
 * Charts are then visited twice: once to count the groups of bars and areas, and once to add each
 * chart through the function listed for its type. Members of a group share a pile that carries
 * stacked heights from one chart to the next. The remaining functions translate properties into
 * points, pens, captions and colour values for those steps.
 */
#include "vexa/scene/scene.h"

#include <utility>

#include "vexa/scene/charts.h"
#include "vexa/scene/limits.h"

namespace vexa {
namespace {

struct ChartType {
    const char* name;
    void (*add)(Scene&, const Member&);
    bool grouped = false;
};

constexpr ChartType plain_plot{"plot", add_plot};
constexpr ChartType any_surface{"surface", add_surface};

// Only grouped types receive a pile. The address of an entry also identifies the type in a
// GroupKey, so "bar" and "barh" never share a group despite having the same function.
constexpr ChartType chart_types[] = {
    {"stem", add_stems},      {"stairs", add_stairs},  {"errorbar", add_error_bars}, {"polar", add_polar},
    {"area", add_area, true}, {"bar", add_bars, true}, {"barh", add_bars, true},     {"pie", add_pie},
    {"patch", add_patch},     {"text", add_text},      {"text3", add_text},
};

// A name that is not in the table is drawn as a plain plot. The reference stays valid, since the
// entries are constants of the file.
const ChartType& type_of(const Object& chart) {
    if (chart.kind == Kind::surface) return any_surface;
    const Value& name = chart.get("ChartType");
    for (const ChartType& type : chart_types) {
        if (name.is(type.name)) return type;
    }
    return plain_plot;
}

bool is_shown_chart(const Object* object) {
    return (object->kind == Kind::line || object->kind == Kind::patch || object->kind == Kind::surface) &&
           object->visible();
}

struct Group {
    int size = 0;
    int added = 0;
    std::vector<double> pile;
};

// Charts form a group when their types and the bytes of their x values agree.
using GroupKey = std::pair<const ChartType*, std::string_view>;

// The key only views the chart's x values, so these must not change while the map is in use.
// Comparing bytes lets equal NaNs match, but tells 0 from -0.
GroupKey group_key(const Object& chart) {
    const std::vector<double>& x = chart.get("XData").data;
    return {&type_of(chart), {reinterpret_cast<const char*>(x.data()), x.size() * sizeof(double)}};
}

}  // namespace

Scene scene_of(const Object& axes) {
    // Hidden axes, or axes without a colour, take the figure's colour as their background.
    const Paint fill = axes.visible() ? colour_of(axes_colour(axes)) : std::nullopt;
    Scene scene{axes, view_of(axes), fill.value_or(figure_colour(axes)),
                Colormap(axes.figure() ? axes.figure()->get("ColorMap") : Value()), colour_limits(axes)};
    for (int axis = 0; axis < 2; ++axis) {
        // An image without a span of its own lies on its row and column numbers, so its axes
        // count.
        scene.counts[axis] = !axes.get("CData").empty() && !axes.axes_state.image_span[axis];
    }
    auto charts = axes.children() | std::views::filter(is_shown_chart);
    std::map<GroupKey, Group> groups;
    // The sizes must be complete before the first chart is added, since add_bars divides the room
    // of a group by its size.
    for (const Object* chart : charts) {
        if (type_of(*chart).grouped) ++groups[group_key(*chart)].size;
    }
    for (const Object* chart : charts) {
        const ChartType& type = type_of(*chart);
        if (type.grouped) {
            Group& group = groups[group_key(*chart)];
            // Members are ranked 0, 1, 2 in the order of the children. The pointer to the pile
            // stays valid because a map does not move its elements.
            type.add(scene, {*chart, group.added++, group.size, &group.pile});
        } else {
            type.add(scene, {*chart});
        }
    }
    return scene;
}

View view_of(const Object& axes) {
    const Value& view = axes.get("View");
    // A single 2 or 2.5 selects the default view, the latter with relief. Two finite numbers are
    // angles, reduced to less than a full turn with their sign kept: 400 becomes 40. Anything else
    // gives the view at the end.
    if (view.size() == 1 && (view[0] == 2 || view[0] == 2.5)) return {.relief = view[0] == 2.5};
    if (view.size() == 2 && std::isfinite(view[0]) && std::isfinite(view[1])) {
        return {std::fmod(view[0], 360), std::fmod(view[1], 360)};
    }
    return {-37.5, 30};
}

Rgb figure_colour(const Object& object) {
    return object.figure() ? colour_of(object.figure()->get("Color")).value_or(white) : white;
}

// The fraction of a text's extent that lies on its position: 0 is the left or top edge, 1 the
// right or bottom. Unknown names give the usual pivot.
double pivot_of(const Value& alignment, double usual) {
    constexpr std::pair<const char*, double> pivots[] = {{"left", 0},       {"center", 0.5}, {"right", 1},
                                                         {"top", 0},        {"cap", 0.1},    {"middle", 0.5},
                                                         {"baseline", 0.8}, {"bottom", 1}};
    for (const auto& [name, pivot] : pivots) {
        if (alignment.is(name)) return pivot;
    }
    return usual;
}

// Each property that is not set falls back on the usual caption, and so does a colour that is set
// to none.
Caption caption_of(const Object& text, Caption usual) {
    return {text.get("String").lines(),
            font_of(text, usual.font),
            text.has("Color") ? colour_of(text.get("Color")).value_or(usual.colour) : usual.colour,
            {pivot_of(text.get("HorizontalAlignment"), usual.pivot.x),
             pivot_of(text.get("VerticalAlignment"), usual.pivot.y)},
            std::fmod(text.get("Rotation").number_or(usual.rotation), 360)};
}

// The numbers that are to be looked up in the colormap, or an empty value if the chart has plain
// colours. The empty one is static, so that a reference to it can be returned.
const Value& colour_values(const Object& chart) {
    static const Value none;
    if (chart.kind == Kind::surface) return chart.get("ZData");
    if (chart.get("ChartType").is("patch")) return chart.get("CData");
    const Value& colours = chart.get("MarkerColor");
    // Three columns with all numbers from 0 to 1 are colours: 0.2, 0.5, 0.9 is one colour, while
    // 1, 2, 3 are values for the colormap.
    const bool triples =
        colours.cols() == 3 && std::ranges::all_of(colours.data, [](double c) { return c >= 0 && c <= 1; });
    return colours.is_text || triples ? none : colours;
}

void add_text(Scene& scene, const Member& member) {
    const Value& place = member.chart.get("Position");
    // A text without at least x and y is left out.
    if (place.size() < 2) return;
    const Caption usual{.lines = {}, .colour = ink_on(scene.background)};
    scene.labels.push_back(
        {&member.chart, {place[0], place[1], place.size() > 2 ? place[2] : 0}, caption_of(member.chart, usual)});
}

std::vector<Vec3> points_of(const Object& chart, bool with_z) {
    const Value& x = chart.get("XData");
    const Value& y = chart.get("YData");
    const Value& z = chart.get("ZData");
    with_z = with_z && !z.empty();
    // The shortest coordinate decides: 5 x values and 4 y values give 4 points. The z values limit
    // the number only if they are used.
    std::vector<Vec3> points(std::min({x.size(), y.size(), with_z ? z.size() : x.size()}));
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = {x[k], y[k], with_z ? z[k] : 0};
    return points;
}

std::optional<Pen> pen_of(const Object& chart, Paint colour) {
    const std::optional<Dash> dash = keyword_of<Dash>(chart.get("LineStyle"), line_style_names);
    if (!dash || !colour) return std::nullopt;
    // The width is bounded before it is converted to pixels, so even a width of 0 leaves a thin
    // line.
    return Pen{*colour, confined(chart.get("LineWidth").number_or(1), 0.1, 100) * pixels_per_point, *dash};
}

}  // namespace vexa

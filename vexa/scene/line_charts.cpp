// Charts made of lines and markers.
#include <limits>
#include <utility>

#include "vexa/scene/charts.h"

namespace vexa {
namespace {

// Put after each stalk so that it is not joined to the next one.
constexpr Vec3 gap{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 0};
constexpr double cap_width = 8;

// Element k of a value that has one for each point, else its first.
double element_for(const Value& value, std::size_t k) { return value[k < value.size() ? k : 0]; }

// The colour of point k where "MarkerColor" holds a colour rather than values: a text serves all
// points, and a matrix has one row for each point. Points beyond its rows take the first row.
Paint marker_colour(const Scene& scene, const Object& chart, std::size_t k) {
    const Value& colours = chart.get("MarkerColor");
    if (colours.empty()) return chart_colour(chart, scene.background);
    if (colours.is_text) return colour_of(colours);
    const int row = k < static_cast<std::size_t>(colours.rows()) ? static_cast<int>(k) : 0;
    return colour_of(Value::row({colours.at(row, 0), colours.at(row, 1), colours.at(row, 2)}));
}

// The mark of point k. The values are the chart's colour_values.
Mark mark_at(const Scene& scene, const Object& chart, Marker marker, const Value& values, std::size_t k) {
    const Paint colour = values.empty() ? marker_colour(scene, chart, k) : scene.colour_for(element_for(values, k));
    const Value& sizes = chart.get("MarkerSize");
    // The size is 6 unless given, and is bounded before it is converted to pixels.
    Mark mark{marker, confined(sizes.empty() ? 6 : element_for(sizes, k), 0, 1000) * pixels_per_point, {}, {}};
    if (const Paint edge = colour_of(chart, "MarkerEdgeColor", colour)) {
        // The edge follows "LineWidth" only up to 3, whereas pen_of lets the line itself reach
        // 100.
        mark.edge = Pen{*edge, confined(chart.get("LineWidth").number_or(1), 0.1, 3) * pixels_per_point};
    }
    // Without "MarkerFaceColor" the mark has no fill and stays hollow.
    if (chart.has("MarkerFaceColor")) mark.fill = colour_of(chart, "MarkerFaceColor", colour);
    return mark;
}

Look look_of(const Scene& scene, const Object& chart, std::optional<Marker> usual = std::nullopt) {
    Look look{pen_of(chart, chart_colour(chart, scene.background))};
    const std::optional<Marker> marker = keyword_of<Marker>(chart.get("Marker"), marker_names);
    // A marker named by the chart wins over the usual one; with neither, the look has no mark. The
    // mark is that of point 0, which stands for the whole series.
    if (marker || usual) look.mark = mark_at(scene, chart, marker ? *marker : *usual, colour_values(chart), 0);
    return look;
}

// Adds a line through the points, and their marks.
void add_marked_line(Scene& scene, const Object& chart, Look look, std::vector<Vec3> points) {
    // One series entry, however many shapes follow. Callers that pass a partial look complete this
    // entry afterwards, while it is still the last.
    scene.series.push_back({&chart, look});
    const Value& values = colour_values(chart);
    const bool marks_vary =
        values.size() > 1 || chart.get("MarkerSize").size() > 1 || chart.get("MarkerColor").rows() > 1;
    // A shape has a single mark, so one shape is enough while all marks are alike.
    if (!look.mark || !marks_vary) return scene.shapes.push_back({&chart, Form::line, look, std::move(points)});
    // The points are copied here, since the loop still needs them. The line goes first and without
    // marks; each point then becomes a shape with its own mark.
    scene.shapes.push_back({&chart, Form::line, {look.pen}, points});
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Look point_look{.mark = mark_at(scene, chart, look.mark->marker, values, k)};
        scene.shapes.push_back({&chart, Form::line, point_look, {points[k]}});
    }
}

// The pen for the stalks of a chart, which are drawn even where a marker alone was asked for.
Pen stalk_pen(const Scene& scene, const Object& chart) {
    const Paint colour = chart_colour(chart, scene.background);
    // Without a line style pen_of gives nothing, and this pen replaces it, black if the chart has
    // no colour either.
    return pen_of(chart, colour).value_or(Pen{colour.value_or(black), pixels_per_point});
}

}  // namespace

void add_plot(Scene& scene, const Member& member) {
    scene.has_z |= !member.chart.get("ZData").empty();
    add_marked_line(scene, member.chart, look_of(scene, member.chart), points_of(member.chart, true));
}

void add_stems(Scene& scene, const Member& member) {
    std::vector<Vec3> tips = points_of(member.chart, false);
    std::vector<Vec3> stems;
    for (const Vec3& tip : tips) {
        // A tip at (3, 5) adds (3, 0), (3, 5) and a gap. Tips that are not finite get no stalk.
        if (is_finite(tip)) stems.insert(stems.end(), {{tip[0], 0, 0}, tip, gap});
    }
    const Pen pen = stalk_pen(scene, member.chart);
    scene.shapes.push_back({&member.chart, Form::stalk, {pen}, std::move(stems)});
    // The look has no pen, or a line would join the tips. Circles are used unless the chart names
    // a marker.
    add_marked_line(scene, member.chart, {.mark = look_of(scene, member.chart, Marker::circle).mark}, std::move(tips));
    // Gives the series the pen that was held back above.
    scene.series.back().look.pen = pen;
}

void add_stairs(Scene& scene, const Member& member) {
    std::vector<Vec3> points = points_of(member.chart, false);
    std::vector<Vec3> steps;
    for (const Vec3& point : points) {
        // Carries the previous height to the new x before stepping: (1, 2) and (2, 5) become (1,
        // 2), (2, 2), (2, 5).
        if (!steps.empty()) steps.push_back({point[0], steps.back()[1], 0});
        steps.push_back(point);
    }
    const Look look = look_of(scene, member.chart);
    scene.shapes.push_back({&member.chart, Form::line, {look.pen}, std::move(steps)});
    // The marks go on the original points only, not on the corners of the steps, so line and marks
    // are separate shapes.
    add_marked_line(scene, member.chart, {.mark = look.mark}, std::move(points));
    scene.series.back().look = look;
}

void add_error_bars(Scene& scene, const Member& member) {
    const Object& chart = member.chart;
    // The lengths below and above come from "LData" and "UData"; "ZData" stands in for either one
    // that is not set.
    const Value& below = chart.get(chart.has("LData") ? "LData" : "ZData");
    const Value& above = chart.get(chart.has("UData") ? "UData" : "ZData");
    std::vector<Vec3> points = points_of(chart, false);
    std::vector<Vec3> bars;
    // Without lengths on both sides there are no bars, as element_for needs at least one element.
    for (std::size_t k = 0; k < points.size() && !below.empty() && !above.empty(); ++k) {
        const auto [x, y, z] = points[k];
        // A y of 5 with 1 below and 2 above gives a bar from 4 to 7. A single length serves all
        // points.
        bars.insert(bars.end(), {{x, y - element_for(below, k), z}, {x, y + element_for(above, k), z}, gap});
    }
    Pen pen = stalk_pen(scene, chart);
    // The line style applies to the line through the points; the bars and their caps stay solid.
    pen.dash = Dash::solid;
    scene.shapes.push_back({&chart, Form::stalk, {pen, {}, Mark{Marker::cap, cap_width, pen, {}}}, std::move(bars)});
    add_marked_line(scene, chart, look_of(scene, chart), std::move(points));
}

void add_polar(Scene& scene, const Member& member) {
    std::vector<Vec3> points = points_of(member.chart, false);
    // The x values are angles in radians and the y values radii: (pi / 2, 2) lands at (0, 2), up
    // to rounding.
    for (Vec3& point : points) point = {point[1] * std::cos(point[0]), point[1] * std::sin(point[0]), 0};
    scene.grid = Grid::polar;
    add_marked_line(scene, member.chart, look_of(scene, member.chart), std::move(points));
}

}  // namespace vexa

// Charts made of polygons: areas, bars, pies and patches.
#include <numbers>
#include <numeric>
#include <utility>

#include "vexa/scene/charts.h"

namespace vexa {
namespace {

constexpr double bar_share = 0.8;  // of the room that a group of bars has
constexpr double pie_thickness = 0.3;
constexpr double pie_label_radius = 1.2;

// The pen starts from "EdgeColor", or black, and exists only if the chart has a line style; the
// fill starts from "FaceColor", or the colour passed in.
Look filled_look(const Scene& scene, const Object& chart, Paint fill) {
    Look look{pen_of(chart, colour_of(chart, "EdgeColor", black)), colour_of(chart, "FaceColor", fill)};
    // Without a "LineWidth" the outline is exactly 1 wide, whereas pen_of would have scaled its
    // default by pixels_per_point.
    if (look.pen && !chart.has("LineWidth")) look.pen->width = 1;
    // An unfilled shape shows the background inside its outline, so the default black gives way to
    // an ink chosen for that background.
    if (look.pen && !look.fill && !chart.has("EdgeColor")) look.pen->colour = ink_on(scene.background);
    return look;
}

// Appends one entry to the scene's series and returns a copy of its look. Call it once for each
// chart; add_patch relies on the new entry being the last one.
Look series_look(Scene& scene, const Object& chart) {
    scene.series.push_back({&chart, filled_look(scene, chart, chart_colour(chart, scene.background))});
    return scene.series.back().look;
}

// Darkens the fill only. The pen keeps its colour, and a look without a fill comes back unchanged.
Look shaded(Look look, double darkness) {
    if (look.fill) look.fill = mixed(*look.fill, black, darkness);
    return look;
}

// The smallest distance between two positions, or 1 if they are all alike.
double smallest_spacing(const std::vector<Vec3>& points) {
    std::vector<double> positions;
    for (const Vec3& point : points) {
        // Positions that are not finite have no distance, and a NaN would also break the order
        // that the sort relies on.
        if (std::isfinite(point[0])) positions.push_back(point[0]);
    }
    std::ranges::sort(positions);
    Range spacings;
    for (std::size_t k = 1; k < positions.size(); ++k) {
        // After sorting, the smallest distance lies between neighbours. Repeated positions are
        // passed over, or bars would get no width: 1, 2, 2, 4 gives the spacings 1 and 2, hence 1.
        if (positions[k] > positions[k - 1]) spacings.include(positions[k] - positions[k - 1]);
    }
    return spacings.empty() ? 1 : spacings.low;
}

bool stand_at_whole_numbers(const std::vector<Vec3>& points) {
    // A NaN differs from itself, so one missing position makes the answer false. Without any
    // points the answer is true.
    return std::ranges::all_of(points, [](const Vec3& point) { return point[0] == std::floor(point[0]); });
}

// Adds the six faces of a box, two for each axis that a face can be perpendicular to. All six
// carry the same anchor. A side may run from high to low, as both of its ends are used alike.
void add_box(Scene& scene, const Object& chart, const Look& look, const std::array<Range, 3>& sides, Vec3 anchor) {
    // Indexed by the axis that the face is perpendicular to: faces across x are the darkest, and
    // those across z keep the fill as it is.
    constexpr double darkness[] = {0.3, 0.15, 0};
    for (int normal = 0; normal < 3; ++normal) {
        const int u = (normal + 1) % 3;
        const int v = (normal + 2) % 3;
        for (const double level : {sides[normal].low, sides[normal].high}) {
            std::vector<Vec3> corners(4);
            // The corners run (low, low), (low, high), (high, high), (high, low) in u and v, which
            // goes round the face without crossing it.
            for (int k = 0; k < 4; ++k) {
                corners[k][normal] = level;
                corners[k][u] = k < 2 ? sides[u].low : sides[u].high;
                corners[k][v] = k == 0 || k == 3 ? sides[v].low : sides[v].high;
            }
            scene.shapes.push_back({&chart, Form::area, shaded(look, darkness[normal]), std::move(corners), anchor});
        }
    }
}

// Boxes stand in rows along y, one row for each series.
void add_boxes(Scene& scene, const Member& member, bool horizontal) {
    const Look look = series_look(scene, member.chart);
    const std::vector<Vec3> points = points_of(member.chart, false);
    // Half the width of a box: positions 1 apart give 0.4, so the box at 3 reaches from 2.6 to
    // 3.4.
    const double half = bar_share * smallest_spacing(points) / 2;
    // The first series stands at y = 1 and fills 0.6 to 1.4, the second stands at 2, and so on.
    const double row = member.rank + 1;
    const Range depth{row - bar_share / 2, row + bar_share / 2};
    for (const Vec3& point : points) {
        if (!is_finite(point)) continue;
        const Range across{point[0] - half, point[0] + half};
        // For a negative value this range descends, which add_box accepts.
        const Range along{0, point[1]};
        if (horizontal) {
            add_box(scene, member.chart, look, {along, depth, across}, {0, row, point[0]});
        } else {
            add_box(scene, member.chart, look, {across, depth, along}, {point[0], row, 0});
        }
    }
    // The rows stand at whole numbers along y. The positions lie along z for horizontal boxes and
    // along x for upright ones, so that axis counts only if they are whole numbers too.
    scene.has_z = true;
    scene.counts[1] = true;
    scene.counts[horizontal ? 2 : 0] = stand_at_whole_numbers(points);
}

// A point of a pie, a fraction of a turn counterclockwise from the top.
Vec3 around(double turn, double radius, double z) {
    // The minus sign of the sine below makes the turn counterclockwise: a turn of 0 gives (0,
    // radius), and 0.25 gives (-radius, 0), the leftmost point.
    const double angle = 2 * std::numbers::pi * turn;
    return {-radius * std::sin(angle), radius * std::cos(angle), z};
}

// The rim is sampled at the height of the top face, 0 in a flat view. Otherwise a wall is added
// below each piece of the rim, and then the face itself.
void add_slice(Scene& scene, const Object& chart, const Look& look, Range turns) {
    const double top = scene.view.flat() ? 0 : pie_thickness;
    // The radius is half the width of the range, so a quarter turn has 0.125 * 360 + 1 = 46 steps.
    // The added 1 gives even the thinnest slice one step.
    const int steps = static_cast<int>(turns.radius() * 360) + 1;
    std::vector<Vec3> rim;
    for (int k = 0; k <= steps; ++k) rim.push_back(around(turns.at(1.0 * k / steps), 1, top));
    for (int k = 0; k < steps && top > 0; ++k) {
        const Vec3& from = rim[k];
        const Vec3& to = rim[k + 1];
        // The wall has a fill but no pen, or lines would show between its many tiles.
        const Look side = shaded({.fill = look.fill}, 0.3);
        scene.shapes.push_back({&chart, Form::tile, side, {from, to, {to[0], to[1], 0}, {from[0], from[1], 0}}});
        scene.shapes.back().on_floor = true;
    }
    // The centre closes a slice into a wedge. A full turn has a radius of 0.5 and leaves it out,
    // as its outline would otherwise run in to the centre and back.
    if (turns.radius() < 0.5) rim.push_back({0, 0, top});
    scene.shapes.push_back({&chart, Form::face, look, std::move(rim)});
}

void add_share_label(Scene& scene, const Object& chart, Range turns) {
    // Twice the radius is the share of the whole: turns from 0.25 to 0.5 have a radius of 0.125,
    // which gives 25 percent.
    const double percent = 200 * turns.radius();
    // The label is centred on the middle of its slice, outside the rim, which has radius 1.
    const Vec3 place = around(turns.at(0.5), pie_label_radius, scene.view.flat() ? 0 : pie_thickness / 2);
    const std::string text = percent < 1 ? "< 1%" : written(std::round(percent)) + "%";
    const double spread = scene.view.flat() ? 1 : 1.25;
    scene.labels.push_back({&chart,
                            {place[0] * spread, place[1] * spread, place[2]},
                            {{text}, {}, ink_on(figure_colour(chart)), {0.5, 0.5}}});
}

// One polygon for each row of "Faces".
std::vector<std::vector<Vec3>> indexed_polygons(const Value& vertices, const Value& faces) {
    if (faces.empty() || vertices.cols() < 2) return {};
    std::vector<std::vector<Vec3>> polygons(faces.rows());
    for (int face = 0; face < faces.rows(); ++face) {
        for (int corner = 0; corner < faces.cols(); ++corner) {
            const double index = faces.at(face, corner);
            // Written so that NaN fails as well: a row 1, 2, 3, NaN yields a triangle. The test
            // must precede the conversion to int. A row without any usable index stays as an empty
            // polygon, so that later ones keep their number for mean_for.
            if (!(index >= 1 && index <= vertices.rows())) continue;
            const int row = static_cast<int>(index) - 1;
            polygons[face].push_back(
                {vertices.at(row, 0), vertices.at(row, 1), vertices.cols() > 2 ? vertices.at(row, 2) : 0});
        }
    }
    return polygons;
}

// One polygon for each column of "XData", or for a vector just one.
std::vector<std::vector<Vec3>> listed_polygons(const Object& patch) {
    const std::vector<Vec3> points = points_of(patch, true);
    const std::size_t rows = patch.get("XData").rows();
    // With several rows, each run of that many points is one polygon: 3 by 2 coordinates give
    // points 0 to 2 and 3 to 5. A single row is one polygon of all its points.
    const std::size_t corners = rows > 1 ? rows : points.size();
    std::vector<std::vector<Vec3>> polygons;
    // A last run that is too short, as when "YData" has fewer elements, is dropped. Without the
    // test for 0 corners the loop would never end.
    for (std::size_t first = 0; corners > 0 && first + corners <= points.size(); first += corners) {
        polygons.emplace_back(points.begin() + first, points.begin() + first + corners);
    }
    return polygons;
}

// The mean of polygon k's share of the values, or of all if they cannot be shared out.
double mean_for(const Value& values, std::size_t k, std::size_t polygons) {
    // Six values for two polygons are three each, so polygon 1 gets the mean of values 3 to 5;
    // five values cannot be split, and both get the mean of all. Neither the values nor the
    // polygons may be none, which add_patch ensures by calling this inside its loop.
    const bool shared_out = values.size() % polygons == 0;
    const std::size_t count = shared_out ? values.size() / polygons : values.size();
    const auto first = values.data.begin() + (shared_out ? k * count : 0);
    return std::accumulate(first, first + count, 0.0) / static_cast<double>(count);
}

}  // namespace

// Stacks each area on the earlier members of its group. The pile holds the height reached at each
// point and must not be null, which scene_of ensures for grouped types.
void add_area(Scene& scene, const Member& member) {
    const Look look = series_look(scene, member.chart);
    const std::vector<Vec3> points = points_of(member.chart, false);
    std::vector<double>& pile = *member.pile;
    // The pile only ever grows, since another member may have more points. New entries start at 0.
    pile.resize(std::max(pile.size(), points.size()));
    // Each run of finite points becomes an area of its own, and the increment steps over the point
    // that ended the run. With point 2 missing out of 0 to 3, the runs are 0 to 1 and 3 alone.
    for (std::size_t first = 0, end = 0; first < points.size(); first = ++end) {
        while (end < points.size() && is_finite(points[end])) ++end;
        std::vector<Vec3> outline;
        // The lower edge is read from right to left before the next loop raises the pile, and the
        // upper edge then returns from left to right. With a pile of 2 and a value of 3, the area
        // spans 2 to 5, and the next member starts at 5.
        for (std::size_t k = end; k-- > first;) outline.push_back({points[k][0], pile[k], 0});
        for (std::size_t k = first; k < end; ++k) outline.push_back({points[k][0], pile[k] += points[k][1], 0});
        if (!outline.empty()) scene.shapes.push_back({&member.chart, Form::area, look, std::move(outline)});
    }
}

void add_bars(Scene& scene, const Member& member) {
    const Value& stacking = member.chart.get("Stacktype");
    const bool horizontal = member.chart.get("ChartType").is("barh");
    // Only unstacked bars outside a flat view become boxes; these use neither the pile nor the
    // size of the group.
    if (stacking.is("none") && !scene.view.flat()) return add_boxes(scene, member, horizontal);

    const Look look = series_look(scene, member.chart);
    const std::vector<Vec3> points = points_of(member.chart, false);
    scene.counts[horizontal ? 1 : 0] = stand_at_whole_numbers(points);
    const bool stacked = stacking.is("stacked");
    const double group_width = bar_share * smallest_spacing(points);
    // Two series at positions 1 apart share a width of 0.8: each bar is 0.4 wide, and the offsets
    // are -0.4 and 0. Stacked bars each take the full 0.8.
    const double width = stacked ? group_width : group_width / member.group_size;
    const double offset = -group_width / 2 + (stacked ? 0 : width * member.rank);
    // Each position has a pile of positive lengths and one of negative lengths.
    std::vector<double>& piles = *member.pile;
    piles.resize(std::max(piles.size(), 2 * points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!is_finite(points[k])) continue;
        // Even entries pile up positive lengths and odd ones negative. Stacking 3, -2 and 4 at one
        // position gives bars from 0 to 3, 0 to -2 and 3 to 7.
        double& pile = piles[2 * k + (points[k][1] < 0)];
        const double base = stacked ? pile : 0;
        const double tip = base + points[k][1];
        const double left = points[k][0] + offset;
        std::vector<Vec3> corners{{left, base, 0}, {left + width, base, 0}, {left + width, tip, 0}, {left, tip, 0}};
        // The corners are laid out for upright bars; swapping x and y lays them down.
        for (Vec3& corner : corners) {
            if (horizontal) std::swap(corner[0], corner[1]);
        }
        if (stacked) pile = tip;
        scene.shapes.push_back({&member.chart, Form::bar, look, std::move(corners)});
    }
}

void add_pie(Scene& scene, const Member& member) {
    scene.grid = Grid::pie;
    const Value& values = member.chart.get("YData");
    // Zero, negative, infinite and NaN values take no part in the total and get no slice.
    const auto counts = [](double value) { return value > 0 && std::isfinite(value); };
    long double total = 0;
    for (const double value : values.data) total += counts(value) ? value : 0;
    Range turns{0, 0};
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Spreads the colours over the whole colormap: three values take 0, 0.5 and 1. A lone
        // value takes 0, which avoids dividing 0 by 0.
        const double spread = values.size() > 1 ? 1.0 * k / (values.size() - 1) : 0;
        const Look look = filled_look(scene, member.chart, scene.colormap.at(spread));
        // Added before the test below, so that the series have one entry for each value, even one
        // without a slice.
        scene.series.push_back({&member.chart, look});
        if (!counts(values[k])) continue;
        // Each slice starts where the previous one ended: the values 1 and 3 give 0 to 0.25 and
        // 0.25 to 1. The total is positive here, since a value that counts has been found.
        turns = {turns.high, turns.high + static_cast<double>(values[k] / total)};
        add_slice(scene, member.chart, look, turns);
        add_share_label(scene, member.chart, turns);
    }
}

void add_patch(Scene& scene, const Member& member) {
    const Object& patch = member.chart;
    const Value& vertices = patch.get("Vertices");
    const Value& values = colour_values(patch);
    auto polygons = vertices.empty() ? listed_polygons(patch) : indexed_polygons(vertices, patch.get("Faces"));
    Look look = series_look(scene, patch);
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        // With colour values each polygon gets its own fill; otherwise all share the look of the
        // series.
        if (!values.empty()) look = filled_look(scene, patch, scene.colour_for(mean_for(values, k, polygons.size())));
        if (!polygons[k].empty()) scene.shapes.push_back({&patch, Form::face, look, std::move(polygons[k])});
    }
    // The series entry takes the look of the last polygon. Nothing may be added to the series
    // between series_look and this line.
    scene.series.back().look = look;
    // Combined with what is there, so that a flat patch does not undo the z axis of an earlier
    // chart.
    scene.has_z |= vertices.empty() ? !patch.get("ZData").empty() : vertices.cols() > 2;
}

}  // namespace vexa

/*
 * Builds the rulers of the axes with their ticks and numbers, the names beside them, and the
 * numbers and rings of a polar grid. rulers_of chooses an edge for each axis, gives it as many
 * ticks as its numbers have room for, and then drops numbers that run into those of an earlier
 * ruler. name_beside works on such finished rulers, as the numbers decide its distance. Places are
 * in the picture, where y grows downwards.
 */
#include "vexa/paint/rulers.h"

#include <numbers>

#include "vexa/scene/ticks.h"

namespace vexa {
namespace {

constexpr double gap = 3;
constexpr double pixels_per_interval = 26;
constexpr double most_intervals = 10;
// An axis seen end-on, such as z in a flat view, is shorter than this and gets no ruler.
constexpr double shortest_ruler = 2;
constexpr double name_size = 10;

PlacedCaption number_at(Point place, Point outward, const std::string& text, const Object& axes) {
    return {place, {{text}, font_of(axes), ink_on(figure_colour(axes)), pivot_towards(outward)}};
}

// The direction must not have zero length.
Point unit(Point direction) { return direction * (1 / direction.length()); }

// Of the four edges along an axis, the one lowest in the picture, or if they are upright the one farthest left.
std::optional<Ruler> bare_ruler(int axis, const Projection& projection) {
    // The edge's two bits choose the ends of the other two axes: edge 2 has the next axis at 0 and
    // the one after at 1.
    const auto corner = [&](int edge, double along) {
        Vec3 p;
        p[axis] = along;
        p[(axis + 1) % 3] = edge % 2;
        p[(axis + 2) % 3] = edge / 2;
        return projection(p);
    };
    // The projection is parallel, so the four edges share one direction and length, and the first
    // stands for all.
    const Point along = corner(0, 1) - corner(0, 0);
    if (along.length() < shortest_ruler) return std::nullopt;
    // The sign turns the normal downwards whichever way the axis runs; an upright edge points
    // left.
    const Point outward = along.x == 0 ? Point{-1, 0} : unit({-along.y, along.x}) * (along.x > 0 ? 1 : -1);
    // An outward direction of (0.6, 0.8) leans to about (0.95, 0.32), while level and upright
    // edges keep theirs.
    const int edge = std::ranges::max({0, 1, 2, 3}, {}, [&](int k) { return dot(corner(k, 0), outward); });
    // The ticks of slanting edges lean outwards, which parts the numbers where two of them meet.
    return Ruler{axis, corner(edge, 0), corner(edge, 1), outward, unit({4 * outward.x, outward.y})};
}

bool collide(const PlacedCaption& a, const PlacedCaption& b) {
    const Rect bounds = a.bounds();
    // Asks for 6 pixels of space at either side, but none above or below.
    return Rect{bounds.left - 2 * gap, bounds.top, bounds.width + 4 * gap, bounds.height}.overlaps(b.bounds());
}

// Gives a ruler these ticks, and tells whether the numbers of every stride-th one have room.
bool mark(Ruler& ruler, const std::vector<Tick>& ticks, int stride, const Scale& scale, const Object& axes) {
    // add_ticks calls this repeatedly for the same ruler, so earlier attempts must go.
    ruler.notches.clear();
    ruler.numbers.clear();
    int majors = 0;
    for (const Tick& tick : ticks) {
        const double fraction = confined(scale.fraction_of(tick.value), 0, 1);
        ruler.notches.push_back({fraction, !tick.label.empty()});
        // Counts labelled ticks only. With a stride of 2 the first, third and fifth get numbers,
        // while the notches all stay.
        if (tick.label.empty() || majors++ % stride != 0) continue;
        const Point place = ruler.at(fraction) + ruler.tick_direction * (tick_length + gap);
        ruler.numbers.push_back(number_at(place, ruler.tick_direction, tick.label, axes));
    }
    // Comparing neighbours suffices for numbers in order along the ruler. A single number never
    // collides, which is what ends the loops in add_ticks.
    return std::ranges::adjacent_find(ruler.numbers, collide) == ruler.numbers.end();
}

std::vector<Tick> given_ticks(const Value& given, const Scale& scale) {
    std::vector<double> values;
    for (const double value : given.data) {
        // Keeps fractions from 0 to 1 with a little tolerance for rounding; NaN fails the test and
        // is dropped.
        if (std::abs(scale.fraction_of(value) - 0.5) <= 0.5 + 1e-9) values.push_back(value);
    }
    std::ranges::sort(values);
    values.erase(std::ranges::unique(values).begin(), values.end());
    return labelled(values);
}

void add_ticks(Ruler& ruler, const Scale& scale, const Scene& scene) {
    const Object& axes = scene.axes;
    if (const std::string name = axis_property(ruler.axis, "Tick"); axes.has(name)) {
        const std::vector<Tick> ticks = given_ticks(axes.get(name), scale);
        // Given ticks are not replaced, only numbered more sparsely: the stride runs 1, 2, 3, 4,
        // 6, 8, 11.
        for (int stride = 1; !mark(ruler, ticks, stride, scale, axes);) stride += 1 + stride / 4;
        return;
    }
    const auto ticks_for = scale.logarithmic ? logarithmic_ticks : linear_ticks;
    // A ruler of 130 pixels starts with 6 intervals, one of 260 with the most allowed.
    double most = confined((ruler.end - ruler.start).length() / pixels_per_interval + 1, 3, most_intervals);
    if (scene.counts[ruler.axis]) most = confined(std::ceil(2 * scale.limits.radius()), 2, most);
    // A single number would not show the scale.
    while (most < most_intervals && ticks_for(scale.limits, static_cast<int>(most)).size() < 2) ++most;
    for (int intervals = static_cast<int>(most);; --intervals) {
        // Below 2 intervals the ticks stay the same and the stride grows instead: 1 interval gives
        // stride 2, and 0 gives 3.
        const int stride = std::max(3 - intervals, 1);
        if (mark(ruler, ticks_for(scale.limits, std::max(intervals, 2)), stride, scale, axes)) return;
    }
}

// Removes numbers but leaves their notches. An overlap of up to a pixel is tolerated.
void give_way(Ruler& ruler, const Ruler& other) {
    for (const PlacedCaption& taken : other.numbers) {
        std::erase_if(ruler.numbers,
                      [&](const PlacedCaption& own) { return own.bounds().overlaps(taken.bounds().grown(-1)); });
    }
}

}  // namespace

std::vector<Ruler> rulers_of(const Scene& scene, const Scales& scales, const Projection& projection) {
    std::vector<Ruler> rulers;
    for (int axis = 0; axis < 3; ++axis) {
        std::optional<Ruler> ruler = bare_ruler(axis, projection);
        if (!ruler) continue;
        // Without ticks the ruler is still returned, as the axis name is placed by it.
        if (scene.axes.visible() && scene.grid == Grid::cartesian) add_ticks(*ruler, scales[axis], scene);
        for (const Ruler& earlier : rulers) give_way(*ruler, earlier);
        rulers.push_back(std::move(*ruler));
    }
    return rulers;
}

PlacedCaption name_beside(const Ruler& ruler, const Object& label) {
    double reach = 0;
    for (const PlacedCaption& number : ruler.numbers) {
        for (const Point corner : number.bounds().corners()) {
            // The farthest that numbers stick out from the line, or 0 without numbers.
            reach = std::max(reach, dot(corner - ruler.start, ruler.outward));
        }
    }
    const Point along = ruler.end - ruler.start;
    // Stays within 90 degrees either way, so the name is never upside down. For a line going (100,
    // 50), down to the right, it is about -27.
    const double rotation = along.x == 0 ? 90 : std::atan(-along.y / along.x) * 180 / std::numbers::pi;
    // If the underside of the text faces outwards, its top edge is put next to the ruler, else its
    // bottom edge.
    const bool below = dot(heading(rotation - 90), ruler.outward) > 0;
    const Caption usual{{}, {"", name_size}, ink_on(figure_colour(label)), {0.5, below ? 0.0 : 1.0}, rotation};
    // Numbers have blank space below them, but none at their sides.
    const double clearance = along.x == 0 ? 2 * gap : gap;
    return {ruler.at(0.5) + ruler.outward * (reach + clearance), caption_of(label, usual)};
}

PolarGrid polar_grid(const Scene& scene, const Scales& scales, const Rect& area) {
    constexpr double ring_number_angle = 75;
    constexpr double crowded_radius = 70;
    const double radius = area.width / 2;
    PolarGrid grid;
    // Small circles get just four numbers, at 0, 90, 180 and 270.
    for (int degrees = 0; degrees < 360; degrees += radius < crowded_radius ? 90 : degrees_between_spokes) {
        const Point place = area.centre() + heading(degrees) * (radius + gap);
        grid.numbers.push_back(number_at(place, heading(degrees), written(degrees) + "°", scene.axes));
    }
    const Range radii{0, scales[0].limits.radius()};
    for (const Tick& tick : linear_ticks(radii, static_cast<int>(confined(radius / 20, 2, 5)))) {
        // The centre needs no ring.
        if (tick.value == 0) continue;
        grid.rings.push_back(radii.fraction_of(tick.value));
        const Point place = area.centre() + heading(ring_number_angle) * (radius * grid.rings.back());
        grid.numbers.push_back(number_at(place, {0, 1}, tick.label, scene.axes));
        // These numbers stand on the background of the axes, not on the figure's.
        grid.numbers.back().caption.colour = ink_on(scene.background);
    }
    return grid;
}

// Counterclockwise from the right; the sine is negated because y grows downwards, so 90 degrees
// gives (0, -1).
Point heading(double degrees) { return {std::cos(radians(degrees)), -std::sin(radians(degrees))}; }

}  // namespace vexa

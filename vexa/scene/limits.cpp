/*
 * Settles the limits and direction of each axis, and converts between values and fractions of an
 * axis. Automatic limits come from the points of the scene's shapes, so the charts must have been
 * added before scales are asked for. Manual limits replace them, and zoomed limits replace both,
 * each falling back on the previous ones where an end is unusable. Zooming stores new limits in
 * the state of the axes, where the next scale finds them. Colour limits are read from the objects
 * instead, because scene_of needs them before it has any shapes.
 */
#include "vexa/scene/limits.h"

#include <limits>

#include "vexa/scene/ticks.h"

namespace vexa {
namespace {

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest_length = 1e-300;
constexpr Range pie_limits{-1.35, 1.35};

bool is_manual(const Object& axes, int axis) { return axes.get(axis_property(axis, "LimMode")).is("manual"); }
bool has_image(const Object& axes) { return !axes.get("CData").empty(); }

// Widens a range that is empty, or too narrow for ticks that differ.
Range usable(Range range, bool logarithmic) {
    // The result always has some width, as later steps divide by it or take its logarithm. On a
    // linear scale 5 to 5 becomes 4 to 6, and 2e6 to 2e6 becomes 1.8e6 to 2.2e6; on a logarithmic
    // one 5 to 5 becomes 0.5 to 50.
    if (range.empty()) return logarithmic ? Range{1, 10} : Range{0, 1};
    const double size = std::max(std::abs(range.low), std::abs(range.high));
    if (logarithmic && range.radius() > size * 1e-12) return range;
    // The bounds keep both ends positive and finite.
    if (logarithmic) return {std::max(range.low / 10, smallest_length), confined(range.high * 10, 1e-299, largest)};
    if (range.radius() > std::max(size * 1e-14, smallest_length)) return range;
    const double margin = size < 1e6 ? 1 : size / 10;
    return {std::max(range.low - margin, -largest), std::min(range.high + margin, largest)};
}

// Limits as they were set, in ascending order. An end that the scale cannot show is the automatic one.
Range repaired(Range given, Range automatic, bool logarithmic) {
    // Each end is judged by itself: -1 to 100 on a logarithmic scale with automatic limits 1 to 10
    // becomes 1 to 100. Including the ends one by one sorts them, so 5 to 2 becomes 2 to 5.
    const auto end = [&](double value, double otherwise) {
        return std::isfinite(value) && (!logarithmic || value > 0) ? value : otherwise;
    };
    Range range;
    range.include(end(given.low, automatic.low));
    range.include(end(given.high, automatic.high));
    return usable(range, logarithmic);
}

// Called only in manual mode; the property must hold two numbers.
Range given_limits(const Object& axes, int axis) {
    const Value& limits = axes.get(axis_property(axis, "Lim"));
    return {limits[0], limits[1]};
}

Range data_range(const Scene& scene, int axis, bool logarithmic) {
    Range range;
    // Without a chart that has z, the range stays empty and usable supplies the default.
    if (axis == 2 && !scene.has_z) return range;
    for (const Shape& shape : scene.shapes) {
        for (const Vec3& point : shape.points) {
            if (!logarithmic || point[axis] > 0) range.include(point[axis]);
        }
    }
    return range;
}

// The points are already x and y here, as add_polar has converted them, so their distance from the
// origin is the radius. The limits are symmetric to keep the origin in the middle.
Range polar_limits(const Scene& scene) {
    Range radii{0, 0};
    for (const Shape& shape : scene.shapes) {
        for (const Vec3& point : shape.points) radii.include(std::hypot(point[0], point[1]));
    }
    const double radius = radii.high > smallest_length ? rounded_out(radii, 5).high : 1;
    return {-radius, radius};
}

Range automatic_limits(const Scene& scene, int axis, bool logarithmic) {
    if (scene.grid == Grid::pie) return pie_limits;
    if (scene.grid == Grid::polar && axis < 2) return polar_limits(scene);
    Range range = data_range(scene, axis, logarithmic);
    if (axis < 2 && has_image(scene.axes)) {
        const Range span = image_span(scene.axes, axis);
        range.include(span.low);
        range.include(span.high);
        // Returns without rounding, so that the axes end where the image or the data end.
        return repaired(range, {1, 10}, logarithmic);
    }
    range = usable(range, logarithmic);
    return logarithmic ? rounded_to_decades(range) : rounded_out(range, 10);
}

Scale scale_of(const Scene& scene, int axis) {
    const Object& axes = scene.axes;
    const bool cartesian = scene.grid == Grid::cartesian;
    const bool logarithmic = cartesian && axes.get(axis_property(axis, "Scale")).is("log");
    Range limits = automatic_limits(scene, axis, logarithmic);
    if (is_manual(axes, axis)) limits = repaired(given_limits(axes, axis), limits, logarithmic);
    // The order matters: zoomed limits win over manual ones, and each step uses the limits so far
    // as its fallback.
    if (axis < 2 && axes.axes_state.zoomed[axis]) limits = repaired(*axes.axes_state.zoomed[axis], limits, logarithmic);
    return {limits, logarithmic, is_reversed(axes, axis)};
}

Range exponents(Range range) { return {std::log10(range.low), std::log10(range.high)}; }

}  // namespace

double Scale::fraction_of(double value) const {
    if (!std::isfinite(value) || (logarithmic && value <= 0)) return std::nan("");
    // Far outside the axes only the direction matters, and this bound keeps later arithmetic finite.
    constexpr double far = 1e9;
    // On a logarithmic scale the exponents are compared: 10 within 1 to 100 gives 0.5.
    const double fraction = logarithmic ? exponents(limits).fraction_of(std::log10(value)) : limits.fraction_of(value);
    return confined(reversed ? 1 - fraction : fraction, -far, far);
}

double Scale::at(double fraction) const {
    // Undoes the reversal first, which makes this the inverse of fraction_of within its bounds.
    if (reversed) fraction = 1 - fraction;
    return logarithmic ? std::pow(10, exponents(limits).at(fraction)) : limits.at(fraction);
}

Scales scales_of(const Scene& scene) { return {scale_of(scene, 0), scale_of(scene, 1), scale_of(scene, 2)}; }

Range colour_limits(const Object& axes) {
    Range range;
    const auto include = [&](const Value& values) {
        for (const double value : values.data) range.include(value);
    };
    // Image data with more than one page has no single value for each pixel and does not affect
    // the range.
    if (axes.get("CData").dims[2] == 1) include(axes.get("CData"));
    for (const Object* child : axes.children()) {
        if (child->visible()) include(colour_values(*child));
    }
    range = usable(range, false);
    return is_manual(axes, colour_axis) ? repaired(given_limits(axes, colour_axis), range, false) : range;
}

Value stated_limits(const Object& axes, int axis) {
    const bool zoomed = axis < 2 && axes.axes_state.zoomed[axis];
    // Manual limits are returned just as they are stored, even if drawing would sort or repair
    // them. Otherwise x, y and z need a whole scene to be built.
    if (is_manual(axes, axis) && !zoomed) return axes.get(axis_property(axis, "Lim"));
    const Range limits = axis == colour_axis ? colour_limits(axes) : scale_of(scene_of(axes), axis).limits;
    return Value::row({limits.low, limits.high});
}

bool is_reversed(const Object& axes, int axis) {
    const std::string name = axis_property(axis, "Dir");
    // Unless a direction is set, y is reversed for an image, so that its first row is at the top.
    if (!axes.has(name)) return axis == 1 && has_image(axes);
    return axes.get(name).is("inverted") || axes.get(name).is("reverse");
}

Range image_span(const Object& axes, int axis) {
    // Dimension 1 holds the columns, which lie along x, and dimension 0 the rows, along y. Four
    // columns span 0.5 to 4.5, which centres the pixels on 1 to 4.
    const Range natural{0.5, axes.get("CData").dims[1 - axis] + 0.5};
    return repaired(axes.axes_state.image_span[axis].value_or(natural), natural, false);
}

void zoom(Object& axes, double factor, const Vec3& centre) {
    const Scales scales = scales_of(scene_of(axes));
    for (int axis = 0; axis < 2; ++axis) {
        // A factor of 2 about 0.5 moves the ends to 0.25 and 0.75. Working in fractions serves
        // logarithmic scales too. A reversed axis yields its high end first, which repaired sorts
        // later.
        const auto drawn_in = [&](double end) { return scales[axis].at(centre[axis] + (end - centre[axis]) / factor); };
        axes.axes_state.zoomed[axis] = Range{drawn_in(0), drawn_in(1)};
    }
    axes.touch();
}

}  // namespace vexa

// The shapes of each type of chart.
#pragma once

#include <span>

#include "vexa/scene/scene.h"

namespace vexa {

// A chart among those of its type that share their x values, and are therefore stacked or set side by side.
struct Member {
    const Object& chart;
    int rank = 0;
    int group_size = 1;
    std::vector<double>* pile = nullptr;  // what the earlier members have stacked up
};

void add_plot(Scene& scene, const Member& member);
void add_stems(Scene& scene, const Member& member);
void add_stairs(Scene& scene, const Member& member);
void add_error_bars(Scene& scene, const Member& member);
void add_polar(Scene& scene, const Member& member);
void add_area(Scene& scene, const Member& member);
void add_bars(Scene& scene, const Member& member);
void add_pie(Scene& scene, const Member& member);
void add_patch(Scene& scene, const Member& member);
void add_text(Scene& scene, const Member& member);
void add_surface(Scene& scene, const Member& member);

// As many points as all of the chart's coordinates provide; z is 0 unless it is asked for and given.
std::vector<Vec3> points_of(const Object& chart, bool with_z);
// The pen of a chart's "LineStyle" and "LineWidth"; none without a style or a colour.
std::optional<Pen> pen_of(const Object& chart, Paint colour);

// The part of a polygon where a level, given at its corners, is not negative.
template <class Level>
std::vector<Vec3> cut_polygon(std::span<const Vec3> polygon, const Level& level) {
    std::vector<Vec3> kept;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Vec3& from = polygon[k];
        const Vec3& to = polygon[(k + 1) % polygon.size()];
        const double start = level(from);
        const double end = level(to);
        if (start >= 0) kept.push_back(from);
        if ((start >= 0) != (end >= 0)) kept.push_back(between(from, to, start / (start - end)));
    }
    return kept;
}

}  // namespace vexa

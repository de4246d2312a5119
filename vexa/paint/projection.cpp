#include "vexa/paint/projection.h"

namespace vexa {
namespace {

// Exactly 0 and 1 at right angles, so that upright edges stay upright.
double sine(double degrees) { return std::round(std::sin(radians(degrees)) * 1e14) / 1e14; }
double cosine(double degrees) { return sine(degrees + 90); }

}  // namespace

Projection::Projection(const View& view, const Rect& area, bool stretched) {
    const double sin_az = sine(view.azimuth), cos_az = cosine(view.azimuth);
    const double sin_el = sine(view.elevation), cos_el = cosine(view.elevation);
    const Vec3 right{cos_az, sin_az, 0};
    const Vec3 up{-sin_el * sin_az, sin_el * cos_az, cos_el};
    const auto extent = [&](const Vec3& v) { return stretched ? std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) : 1; };
    origin_ = area.centre();
    for (int axis = 0; axis < 3; ++axis) {
        steps_[axis] = {right[axis] * area.width / extent(right), -up[axis] * area.height / extent(up)};
        origin_ = origin_ - steps_[axis] * 0.5;
    }
    // Any positive weight of the height orders the points of a line of sight rightly. A small one also orders the
    // cells of a steep surface, which are narrow but tall.
    towards_eye_ = {cos_el * sin_az, -cos_el * cos_az, std::pow(sin_el, 5)};
}

Vec3 Projection::floor_at(Point place) const {
    const Point offset = place - origin_;
    const double determinant = cross(steps_[0], steps_[1]);
    return {cross(offset, steps_[1]) / determinant, cross(steps_[0], offset) / determinant, 0};
}

}  // namespace vexa

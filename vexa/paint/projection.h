// From the unit cube of axes to the picture. The projection is parallel.
#pragma once

#include "vexa/scene/scene.h"

namespace vexa {

class Projection {
public:
    // The cube is stretched to fill the area. Round charts keep their proportions instead.
    Projection(const View& view, const Rect& area, bool stretched);

    Point operator()(const Vec3& p) const { return origin_ + steps_[0] * p[0] + steps_[1] * p[1] + steps_[2] * p[2]; }
    // The point of the floor that is seen at a place; not finite in a level view.
    Vec3 floor_at(Point place) const;
    // Rises along any line of sight towards the eye.
    double nearness(const Vec3& p) const { return dot(p, towards_eye_); }
    // 0 or 1: the end of an axis that is farther from the eye.
    double far_end(int axis) const { return towards_eye_[axis] < 0 ? 1 : 0; }

private:
    Point origin_;
    std::array<Point, 3> steps_;
    Vec3 towards_eye_;
};

}  // namespace vexa

// How axes share out their rectangle between the data and what is written around them.
#pragma once

#include "vexa/paint/rulers.h"

namespace vexa {

struct Layout {
    Scales scales;
    Rect area;  // of the data, in whole pixels
    Projection projection;
    std::vector<Ruler> rulers = {};
    PolarGrid polar = {};
    std::vector<PlacedCaption> names = {};  // of the axes, and the title

    // A point in fractions of the axes. A flat view ignores z.
    Vec3 fractions_of(const Vec3& point, bool flat) const {
        return {scales[0].fraction_of(point[0]), scales[1].fraction_of(point[1]),
                flat ? 0 : scales[2].fraction_of(point[2])};
    }
};

Layout layout_of(const Scene& scene);
// The texts that stand at points of the data, but for those far outside the picture.
std::vector<std::pair<const Object*, PlacedCaption>> placed_labels(const Scene& scene, const Layout& layout);

}  // namespace vexa

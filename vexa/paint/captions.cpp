/*
 * Measures and paints blocks of text lines that may be turned about their place. The pivot is the
 * fraction of the block's width and height that falls on the place, and bounds_for and paint both
 * rely on that.
 */
#include "vexa/paint/captions.h"

#include "vexa/ui/toolkit.h"

namespace vexa {

Point PlacedCaption::size() const {
    double width = 0;
    for (const std::string& line : caption.lines) width = std::max(width, toolkit().text_width(line, caption.font));
    return {width, caption.font.line_height() * static_cast<double>(caption.lines.size())};
}

Rect PlacedCaption::bounds_for(Point size) const {
    // The sine is negated because y grows downwards, so positive angles turn anticlockwise. At 90
    // degrees, along is (0, -1) and down is (1, 0).
    const Point along{std::cos(radians(caption.rotation)), -std::sin(radians(caption.rotation))};
    const Point down{-along.y, along.x};
    const Rect box{-caption.pivot.x * size.x, -caption.pivot.y * size.y, size.x, size.y};
    Range xs, ys;
    for (const Point corner : box.corners()) {
        const Point turned = place + along * corner.x + down * corner.y;
        xs.include(turned.x);
        ys.include(turned.y);
    }
    return {xs.low, ys.low, xs.high - xs.low, ys.high - ys.low};
}

void PlacedCaption::paint(Canvas& canvas) const {
    // Counted in line heights from the place: two lines with pivot.y 0.5 have their middles at
    // -0.5 and 0.5.
    double line_middle = 0.5 - caption.pivot.y * static_cast<double>(caption.lines.size());
    for (const std::string& line : caption.lines) {
        const Point offset{-caption.pivot.x * toolkit().text_width(line, caption.font),
                           line_middle++ * caption.font.line_height()};
        canvas.text(line, place, offset, caption.rotation, caption.font, caption.colour);
    }
}

Point pivot_towards(Point direction) {
    // The direction must not be zero. Upwards, (0, -1), gives (0.5, 1): the bottom middle sits on
    // the place.
    return Point{0.5, 0.5} - direction * (0.5 / std::max(std::abs(direction.x), std::abs(direction.y)));
}

}  // namespace vexa

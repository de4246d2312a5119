// What pictures are painted on: a window, a raster or a page.
#pragma once

#include <functional>
#include <span>

#include "vexa/raster.h"
#include "vexa/ui/widgets.h"

namespace vexa {

// The outline of a marker, around the origin.
struct Symbol {
    double radius;                        // which none of it exceeds
    std::vector<Point> polygon = {};      // empty for a circle, or if there are strokes
    std::vector<Point> stroke_ends = {};  // two for each stroke
};

class Canvas {
public:
    virtual void polyline(std::span<const Point> points, const Pen& pen) = 0;
    virtual void polygon(std::span<const Point> points, Paint fill, const std::optional<Pen>& pen) = 0;
    virtual void symbols(const Symbol& symbol, std::span<const Point> places, Paint fill,
                         const std::optional<Pen>& pen) = 0;
    // Writes a line that starts at an offset from the origin, halfway up its height, turned about the origin.
    virtual void text(const std::string& line, Point origin, Point offset, double degrees, const Font& font,
                      Rgb colour) = 0;
    virtual void image(const Raster& raster, const Rect& place) = 0;
    virtual void control(const Control& control) = 0;
    // Confines what follows to a rectangle, or lifts the confinement.
    virtual void clip(const std::optional<Rect>& bounds) = 0;
    // How many dots of an image can be told apart along one pixel.
    virtual double resolution() const = 0;

protected:
    ~Canvas() = default;
};

using Painting = std::function<void(Canvas&)>;

}  // namespace vexa

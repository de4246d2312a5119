/*
 * Turns a marker into a symbol around the origin and hands it to the canvas once, together with
 * all the places where it is to stand.
 */
#include "vexa/paint/marks.h"

#include "vexa/paint/rulers.h"

namespace vexa {
namespace {

// A figure with corners spread evenly around a circle.
struct Outline {
    // A star pulls every second corner in to half the radius; spokes are strokes through the
    // centre.
    enum { polygon, star, spokes } kind;
    // Stars count tips and notches, so 10 makes five tips; spokes count both ends. With 0 the
    // symbol has a radius only.
    int corners;
    double first_angle;
    double radius;  // relative to the marker's
};

// In the order of Marker.
constexpr Outline outlines[] = {
    {Outline::polygon, 0, 0, 0.4},  {Outline::polygon, 0, 0, 1},      {Outline::spokes, 4, 45, 1.2},
    {Outline::spokes, 4, 0, 1.1},   {Outline::spokes, 8, 0, 1.1},     {Outline::polygon, 4, 45, 1.06},
    {Outline::polygon, 4, 0, 1.25}, {Outline::polygon, 3, 90, 1.25},  {Outline::polygon, 3, 270, 1.25},
    {Outline::polygon, 3, 0, 1.25}, {Outline::polygon, 3, 180, 1.25}, {Outline::star, 10, 90, 1.4},
    {Outline::star, 12, 90, 1.3},   {Outline::spokes, 2, 0, 1},
};

Symbol symbol_of(const Mark& mark) {
    // The marker is the index, so a new one needs its row at the same position.
    const Outline& outline = outlines[static_cast<int>(mark.marker)];
    // A size of 10 with a relative radius of 1.06 gives 5.3.
    Symbol symbol{mark.size / 2 * outline.radius};
    for (int k = 0; k < outline.corners; ++k) {
        const Point corner = heading(outline.first_angle + 360.0 * k / outline.corners) * symbol.radius;
        if (outline.kind != Outline::spokes) {
            symbol.polygon.push_back(outline.kind == Outline::star && k % 2 == 1 ? corner * 0.5 : corner);
        } else if (2 * k < outline.corners) {
            // Half of the corners suffice, as each brings its opposite: 4 corners give 2 strokes.
            symbol.stroke_ends.insert(symbol.stroke_ends.end(), {corner, corner * -1});
        }
    }
    return symbol;
}

}  // namespace

void paint_marks(Canvas& canvas, const Mark& mark, std::span<const Point> places) {
    // A dot is filled with the colour of its edge and gets no outline.
    if (mark.marker == Marker::dot && mark.edge) return canvas.symbols(symbol_of(mark), places, mark.edge->colour, {});
    canvas.symbols(symbol_of(mark), places, mark.fill, mark.edge);
}

}  // namespace vexa

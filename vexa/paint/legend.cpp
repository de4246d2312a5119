/*
 * Measures, places and paints the box that lists the names of series beside samples of their
 * looks. room_for_legend runs while the layout is still being made, so it works from the scene
 * alone; paint_legend runs later with the finished layout and pieces. Both build the legend anew
 * through legend_of and position_of, which keeps the reserved width and the painted box in step.
 */
#include "vexa/paint/legend.h"

#include "vexa/model/units.h"
#include "vexa/paint/marks.h"

namespace vexa {
namespace {

constexpr double margin = 8;  // around the box
constexpr double padding = 6;
constexpr double sample_width = 28;
constexpr double row_spacing = 1.2;
// These caps hold for samples only; the chart keeps its own widths and sizes.
constexpr double widest_sample_line = 8;
constexpr double largest_sample_mark = 12;
// Special values of "LegendPos": this one puts the box beside the data, and the next picks the
// corner where it hides least.
constexpr double outside = -1;
constexpr double emptiest = 0;

struct Entry {
    Look look;
    std::string name;
};

// Test entries rather than size to see whether there is a legend: one switched on without names
// still measures 46 by 6 from its paddings.
struct Legend {
    std::vector<Entry> entries;
    Font font;
    Point size;

    // Whole pixels keep the rows evenly spaced.
    double row_height() const { return std::round(font.line_height() * row_spacing); }
};

Legend legend_of(const Scene& scene) {
    Legend legend{{}, font_of(scene.axes), {}};
    if (scene.axes.get("Legend").number_or(0) == 0) return legend;
    const std::vector<std::string> rows = scene.axes.get("LegendString").lines();
    double width = 0;
    for (std::size_t k = 0; k < scene.series.size(); ++k) {
        const std::vector<std::string> own = scene.series[k].owner->get("LegendString").lines();
        // A series' own first line wins over the k-th line of the axes. A series that names
        // itself, or is skipped, still uses up its line: if the first of two does so, the second
        // still gets the second line.
        const std::string name = !own.empty() ? own[0] : k < rows.size() ? rows[k] : "";
        if (name.empty()) continue;
        legend.entries.push_back({scene.series[k].look, name});
        width = std::max(width, PlacedCaption{{}, {{name}, legend.font}}.size().x);
    }
    // The three paddings stand left of the sample, between sample and name, and right of the name.
    // Half a padding remains above and below the rows, so three rows of 14 make 48.
    legend.size = {std::ceil(3 * padding + sample_width + width),
                   padding + legend.row_height() * legend.entries.size()};
    return legend;
}

double position_of(const Scene& scene) { return scene.axes.get("LegendPos").number_or(1); }

// Corners 1 to 4 run counterclockwise from the top right.
Rect in_corner(double corner, Point size, const Rect& area) {
    // Any value other than 2, 3 or 4 ends up at the top right, fractions such as 2.5 included.
    const bool left = corner == 2 || corner == 3;
    const bool bottom = corner == 3 || corner == 4;
    return {left ? area.left + margin : area.right() - margin - size.x,
            bottom ? area.bottom() - margin - size.y : area.top + margin, size.x, size.y};
}

// How much of the data a box would hide, counted in the squares of a grid over it.
int crowding(const Rect& box, const std::vector<Piece>& pieces) {
    constexpr int squares = 3;
    const Point size{box.width / squares, box.height / squares};
    int hidden = 0;
    for (int k = 0; k < squares * squares; ++k) {
        // The integer division gives the row before it is scaled: k = 5 is column 2, row 1.
        const Rect square{box.left + k % squares * size.x, box.top + k / squares * size.y, size.x, size.y};
        // A square counts once however many pieces touch it, so the result runs from 0 to 9.
        hidden += std::ranges::any_of(pieces, [&](const Piece& piece) { return touches(piece, square); });
    }
    return hidden;
}

Rect box_of(const Legend& legend, const Scene& scene, const Layout& layout, const std::vector<Piece>& pieces) {
    const double position = position_of(scene);
    const Rect outer = rectangle_of(scene.axes);
    // This box hangs on the right edge of the whole axes, in the strip that room_for_legend has
    // reserved.
    if (position == outside) {
        return {std::round(outer.right() - margin - legend.size.x), layout.area.top, legend.size.x, legend.size.y};
    }
    // A round chart leaves the corners of its rectangle free.
    const Rect area = scene.grid == Grid::cartesian
                          ? layout.area
                          : Rect{std::round(outer.left), layout.area.top, std::round(outer.width), layout.area.height};
    const auto corner_box = [&](double corner) { return in_corner(corner, legend.size, area); };
    if (position != emptiest) return corner_box(position);
    // Among equal corners the first wins, so an empty chart gets its legend at the top right.
    return corner_box(
        std::ranges::min({1, 2, 3, 4}, {}, [&](int corner) { return crowding(corner_box(corner), pieces); }));
}

// The look is a copy, so the caps below do not reach the scene.
void paint_sample(Canvas& canvas, Look look, const Rect& place) {
    if (look.pen) look.pen->width = std::min(look.pen->width, widest_sample_line);
    // A filled look is shown as a small box, without line or mark.
    if (look.fill) return canvas.polygon(place.corners(), look.fill, look.pen);
    const Point centre = snapped(place.centre());
    if (look.pen) canvas.polyline(std::array{Point{place.left, centre.y}, Point{place.right(), centre.y}}, *look.pen);
    if (!look.mark) return;
    look.mark->size = std::min(look.mark->size, largest_sample_mark);
    paint_marks(canvas, *look.mark, std::array{centre});
}

}  // namespace

double room_for_legend(const Scene& scene) {
    if (position_of(scene) != outside) return 0;
    const Legend legend = legend_of(scene);
    // The layout's padding equals the margin here, so its room ends 4 pixels left of the box.
    // Changing one without the other alters that gap.
    return legend.entries.empty() ? 0 : legend.size.x + margin / 2;
}

void paint_legend(Canvas& canvas, const Scene& scene, const Layout& layout, const std::vector<Piece>& pieces) {
    const Legend legend = legend_of(scene);
    if (legend.entries.empty()) return;
    const Rect box = box_of(legend, scene, layout, pieces);
    const Rgb ink = ink_on(scene.background);
    // Drawn half a pixel inwards, so that a one-pixel outline stays within the box.
    canvas.polygon(box.grown(-0.5).corners(), scene.background, Pen{mixed(scene.background, ink, 0.45)});
    // The middle of the first row: with rows of 14 it lies 10 below the top, half the padding plus
    // half a row.
    Point row = snapped({box.left + padding, box.top + (padding + legend.row_height()) / 2});
    for (const Entry& entry : legend.entries) {
        paint_sample(canvas, entry.look, {row.x, row.y - 5, sample_width, 10});
        PlacedCaption{{row.x + sample_width + padding, row.y}, {{entry.name}, legend.font, ink}}.paint(canvas);
        row.y += legend.row_height();
    }
}

}  // namespace vexa

// Charts over a grid: meshes, filled surfaces and level lines.
#include <utility>

#include "vexa/scene/charts.h"

namespace vexa {
namespace {

constexpr int most_levels = 1000;
constexpr int most_bands = 256;
// What a surface may have in all, so that a rough one is not much slower to paint than a smooth one.
constexpr std::size_t strip_budget = 16000;
constexpr double edge_width = 0.6;
constexpr double finest_black_grid = 50;  // cells along a side

// The corners of a cell, in order around it.
using Cell = std::array<Vec3, 4>;

// A coordinate that is given for each node, or for each row or column, or else is the node's subscript.
double coordinate(const Value& given, const Value& z, std::size_t node, int subscript, int extent) {
    if (given.size() == z.size()) return given[node];
    return given.is_numbers(extent) ? given[subscript] : subscript + 1;
}

std::vector<Vec3> nodes_of(const Object& surface) {
    const Value& x = surface.get("XData");
    const Value& y = surface.get("YData");
    const Value& z = surface.get("ZData");
    std::vector<Vec3> nodes;
    for (int col = 0; col < z.cols(); ++col) {
        for (int row = 0; row < z.rows(); ++row) {
            const std::size_t k = nodes.size();
            nodes.push_back({coordinate(x, z, k, col, z.cols()), coordinate(y, z, k, row, z.rows()), z[k]});
        }
    }
    return nodes;
}

std::vector<Cell> finite_cells(const std::vector<Vec3>& nodes, std::size_t rows) {
    std::vector<Cell> cells;
    for (std::size_t k = 0; k + rows + 1 < nodes.size(); ++k) {
        const Cell cell{nodes[k], nodes[k + 1], nodes[k + rows + 1], nodes[k + rows]};
        if (k % rows != rows - 1 && std::ranges::all_of(cell, is_finite)) cells.push_back(cell);
    }
    return cells;
}

Vec3 centre_of(const Cell& cell) {
    return between(between(cell[0], cell[2], 0.5), between(cell[1], cell[3], 0.5), 0.5);
}

Range heights_of(std::span<const Vec3> points) {
    Range heights;
    for (const Vec3& point : points) heights.include(point[2]);
    return heights;
}

std::vector<double> levels_of(const Object& surface, Range heights) {
    if (!surface.get("LevelList").empty()) return surface.get("LevelList").data;
    const int count = static_cast<int>(confined(surface.get("NumContourLines").number_or(16), 0, most_levels));
    std::vector<double> levels;
    for (int k = 1; k <= count; ++k) levels.push_back(heights.at(k / (count + 1.0)));
    return levels;
}

// Where a level crosses the sides of a cell. Each pair of crossings is a piece of the level line.
std::vector<Vec3> crossings(const Cell& cell, double level) {
    // In a saddle the centre decides which corners the line cuts off.
    const int first = (centre_of(cell)[2] > level) == (cell[0][2] > level) ? 0 : 1;
    std::vector<Vec3> points;
    for (int k = first; k < first + 4; ++k) {
        const Vec3& from = cell[k % 4];
        const Vec3& to = cell[(k + 1) % 4];
        if ((from[2] > level) != (to[2] > level)) {
            points.push_back(between(from, to, Range{from[2], to[2]}.fraction_of(level)));
        }
    }
    return points;
}

void add_level_lines(Scene& scene, const Object& surface, const std::vector<Cell>& cells, Range heights) {
    const bool flat = surface.get("ChartType").is("contour");
    const double floor = surface.get("ContourPosition").number_or(heights.low);
    for (const double level : levels_of(surface, heights)) {
        const double z = flat ? floor : level;
        std::vector<Vec3> pieces;
        for (const Cell& cell : cells) {
            const std::vector<Vec3> points = crossings(cell, level);
            for (std::size_t k = 0; k < points.size(); ++k) {
                pieces.push_back({points[k][0], points[k][1], z});
                if (k % 2 == 1) pieces.push_back({std::nan(""), std::nan(""), z});
            }
        }
        const Look look{pen_of(surface, colour_of(surface, "EdgeColor", scene.colour_for(level)))};
        Shape shape{&surface, Form::line, look, std::move(pieces)};
        shape.on_floor = flat && floor <= heights.low;
        scene.shapes.push_back(std::move(shape));
    }
}

// Covers a cell with one strip for each colour that its heights pass through, or for as many as it may have.
void add_bands(Scene& scene, const Object& surface, const Cell& cell, int most_strips) {
    const int bands = std::min(scene.colormap.size(), most_bands);
    const auto band_of = [&](const Vec3& point) { return scene.colour_limits.fraction_of(point[2]) * bands; };
    const auto index_of = [&](double z) { return static_cast<int>(confined(band_of({0, 0, z}), 0, bands - 1)); };
    const Range heights = heights_of(cell);
    const int first = index_of(heights.low);
    const int last = index_of(heights.high);
    const int stride = (last - first) / most_strips + 1;
    for (int band = first; band <= last; band += stride) {
        std::vector<Vec3> strip(cell.begin(), cell.end());
        // Each strip reaches to the top of the cell, and the next one covers the excess, which leaves no seams.
        if (band > first) strip = cut_polygon(strip, [&](const Vec3& point) { return band_of(point) - band; });
        const Look look{.fill = scene.colormap.at((band + std::min(stride, last + 1 - band) / 2.0) / bands)};
        scene.shapes.push_back({&surface, Form::tile, look, std::move(strip), centre_of(cell)});
    }
}

void add_cells(Scene& scene, const Object& surface, const std::vector<Cell>& cells) {
    const bool mesh = surface.get("ChartType").is("mesh");
    const Value& shading = scene.axes.get("Shading");
    const Value& face = surface.get("FaceColor");
    const Value& edge = surface.get("EdgeColor");
    const bool smooth = face.is("interp") || (!mesh && shading.is("interp") && !surface.has("FaceColor"));
    const bool coloured_edges = mesh || edge.is("flat") || edge.is("interp");
    const bool faceted = !shading.is("flat") && !shading.is("interp");
    // Black edges would leave nothing to be seen of very small cells.
    const double edge_darkness = std::min(finest_black_grid / std::sqrt(cells.size() + 1), 1.0);
    for (const Cell& cell : cells) {
        const Vec3 centre = centre_of(cell);
        const Rgb colour = scene.colour_for(centre[2]);
        const Paint usual_edge = coloured_edges ? colour
                                 : faceted      ? Paint(mixed(colour, black, edge_darkness))
                                                : std::nullopt;
        Look look{pen_of(surface, colour_of(surface, "EdgeColor", usual_edge))};
        if (look.pen && !surface.has("LineWidth")) look.pen->width = mesh ? 1 : edge_width;
        if (smooth) {
            add_bands(scene, surface, cell, static_cast<int>(strip_budget / cells.size()) + 2);
        } else {
            look.fill = colour_of(surface, "FaceColor", mesh && !face.is("flat") ? scene.background : colour);
        }
        if (look.pen || look.fill)
            scene.shapes.push_back({&surface, Form::tile, look, {cell.begin(), cell.end()}, centre});
    }
}

}  // namespace

void add_surface(Scene& scene, const Member& member) {
    const Object& surface = member.chart;
    const Value& z = surface.get("ZData");
    if (z.empty()) return;
    std::vector<Vec3> nodes = nodes_of(surface);
    const std::vector<Cell> cells = finite_cells(nodes, z.rows());
    const Range heights = heights_of(nodes);
    if (surface.get("ChartType").is("contour") || surface.get("ChartType").is("contour3")) {
        add_level_lines(scene, surface, cells, heights);
    } else {
        add_cells(scene, surface, cells);
    }
    // Every node counts for the limits. A grid too thin to have cells shows as a line.
    const Paint colour = z.rows() == 1 || z.cols() == 1 ? Paint(scene.colour_for(heights.at(0.5))) : std::nullopt;
    scene.shapes.push_back({&surface, Form::line, {pen_of(surface, colour)}, std::move(nodes)});
    scene.has_z = true;
}

}  // namespace vexa

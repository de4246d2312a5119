// Marching squares: the corners of a cell that lie above the level decide which of its edges the line crosses.
#include "graphics/surfaces/level_lines.h"

#include <cmath>
#include <string_view>

inline namespace arraxis {
namespace {

// The crossed edges (top, left, right, bottom), two for each piece. The index has a bit for each corner above the
// level: 8 top left, 4 top right, 2 bottom left, 1 bottom right. In a saddle each of those two is cut off alone.
constexpr std::string_view crossed_edges[16] = {"",   "RB",   "LB", "LR", "TR", "TB", "TRLB", "TL",
                                                "TL", "TLRB", "TB", "TR", "LR", "LB", "RB",   ""};

struct Node {
    int row, col;
};

class LevelTracer {
public:
    LevelTracer(const Grid& grid, double level) : grid_(grid), level_(level) {}

    Polyline trace() && {
        for (int col = 0; col + 1 < grid_.z.cols(); ++col) {
            for (int row = 0; row + 1 < grid_.z.rows(); ++row) {
                if (const std::string_view edges = edges_of({row, col}); !edges.empty()) add_cell({row, col}, edges);
            }
        }
        return std::move(line_);
    }

private:
    double height(Node node) const { return grid_.z.pr[node.row + node.col * grid_.z.rows()]; }

    // A cell goes by its top left corner.
    std::string_view edges_of(Node cell) const {
        const auto [row, col] = cell;
        const double a = height(cell), b = height({row, col + 1});
        const double c = height({row + 1, col}), d = height({row + 1, col + 1});
        if (std::isunordered(a, b) || std::isunordered(c, d)) return {};
        return crossed_edges[8 * (a > level_) + 4 * (b > level_) + 2 * (c > level_) + (d > level_)];
    }

    // A piece that leaves through the bottom runs on in the cell below, which begins with that same point.
    void add_cell(Node cell, std::string_view edges) {
        const bool runs_on =
            edges.ends_with('B') && cell.row + 2 < grid_.z.rows() && !edges_of({cell.row + 1, cell.col}).empty();
        for (std::size_t k = 0; k < edges.size() - runs_on; ++k) {
            add_crossing(cell, edges[k]);
            if (k % 2 == 1) add_point(NAN, NAN);
        }
    }

    void add_crossing(Node cell, char edge) {
        const Node from{cell.row + (edge == 'B'), cell.col + (edge == 'R')};
        const Node to{cell.row + (edge != 'T'), cell.col + (edge != 'L')};
        // Beside an infinite height the line passes through the edge's other end.
        const double share = std::isinf(height(from)) ? 1 : (level_ - height(from)) / (height(to) - height(from));
        const auto along = [&](const Coordinate& coordinate) {
            return std::lerp(coordinate.at(from.row, from.col), coordinate.at(to.row, to.col), share);
        };
        add_point(along(grid_.x), along(grid_.y));
    }

    void add_point(double x, double y) {
        line_.x.push_back(x);
        line_.y.push_back(y);
    }

    const Grid& grid_;
    double level_;
    Polyline line_;
};

}  // namespace

Polyline level_line(const Grid& grid, double level) { return LevelTracer(grid, level).trace(); }

}  // namespace arraxis

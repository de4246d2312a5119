#include "signal/interpolation/triangulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "arraxis/scattered.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/scratch.h"
#include "signal/interpolation/sweep.h"

inline namespace arraxis {
namespace {

// A determinant counts as zero when it is this small beside its terms.
constexpr double rounding_tolerance = 1e-10;

// The difference of two points, in a type in which no product of four differences overflows or underflows.
struct Offset {
    Offset(PlanePoint from, PlanePoint to)
        : x(static_cast<long double>(to.x) - from.x), y(static_cast<long double>(to.y) - from.y) {}

    long double x, y;
};

enum class Turn { clockwise, straight, anticlockwise };

Turn turn_of(std::span<const PlanePoint> sites, const Corners& corners) {
    const Offset second(sites[corners[0]], sites[corners[1]]), third(sites[corners[0]], sites[corners[2]]);
    const long double u = second.x * third.y, v = third.x * second.y;
    if (std::fabs(u - v) <= rounding_tolerance * (std::fabs(u) + std::fabs(v))) return Turn::straight;
    return u < v ? Turn::clockwise : Turn::anticlockwise;
}

// Whether the point lies clearly inside the circle through the corners of a clockwise triangle.
bool is_in_circle(std::span<const PlanePoint> sites, const Corners& corners, int point) {
    long double determinant = 0, terms = 0;
    for (int k = 0; k < 3; ++k) {
        const Offset a(sites[point], sites[corners[k]]), b(sites[point], sites[corners[(k + 1) % 3]]),
            c(sites[point], sites[corners[(k + 2) % 3]]);
        const long double lift = a.x * a.x + a.y * a.y, u = b.x * c.y, v = c.x * b.y;
        determinant += lift * (v - u);
        terms += lift * (std::fabs(u) + std::fabs(v));
    }
    return determinant > rounding_tolerance * terms;
}

// Decides in linear time whether triangles are the Delaunay triangulation of the sites, up to rounding: they are when
// they all turn the same way, join into a disc with a convex rim, and leave their neighbours outside their circles.
class Inspection {
public:
    Inspection(std::span<const PlanePoint> sites, std::span<const Corners> triangles)
        : sites_(sites),
          triangles_(triangles),
          wedges_(3 * triangles.size()),
          spokes_(sites.size()),
          before_on_rim_(sites.size(), not_found) {}

    bool passes() {
        if (!all_turn_clockwise()) return false;
        gather_fans();
        for (int site = 0; site < count(); ++site) {
            if (!fan_is_sound(site)) return false;
        }
        return rim_is_convex_loop();
    }

private:
    // A triangle as one of its corners sees it.
    struct Wedge {
        int next, previous;
    };

    // An edge from the hub of a fan, and the third corner of its triangle.
    struct Spoke {
        int hub = not_found, third = not_found;
    };

    int count() const { return static_cast<int>(sites_.size()); }

    // Straight triangles pass, but every site needs one that is not.
    bool all_turn_clockwise() const {
        std::vector<char> used(count());
        for (const Corners& corners : triangles_) {
            const Turn turn = turn_of(sites_, corners);
            if (turn == Turn::anticlockwise) return false;
            for (const int site : corners) used[site] |= turn == Turn::clockwise;
        }
        return std::ranges::count(used, false) == 0;
    }

    void gather_fans() {
        fan_starts_.resize(count() + 1);
        for (const Corners& corners : triangles_) {
            for (const int site : corners) ++fan_starts_[site];
        }
        std::partial_sum(fan_starts_.begin(), fan_starts_.end(), fan_starts_.begin());
        for (const auto& [a, b, c] : triangles_) {
            wedges_[--fan_starts_[a]] = {b, c};
            wedges_[--fan_starts_[b]] = {c, a};
            wedges_[--fan_starts_[c]] = {a, b};
        }
    }

    // No edge leaves the hub twice, and all that arrive but for one on the rim have a triangle on their other side.
    bool fan_is_sound(int hub) {
        const std::span fan(wedges_.begin() + fan_starts_[hub], wedges_.begin() + fan_starts_[hub + 1]);
        for (const auto [next, previous] : fan) {
            if (spokes_[next].hub == hub) return false;
            spokes_[next] = {hub, previous};
        }
        for (const auto [next, previous] : fan) {
            if (spokes_[previous].hub != hub) {
                if (before_on_rim_[hub] != not_found) return false;
                before_on_rim_[hub] = previous;
            } else if (hub < previous && is_in_circle(sites_, {hub, next, previous}, spokes_[previous].third)) {
                return false;
            }
        }
        return true;
    }

    // A rim that winds round twice also turns one way only, but has two lowest corners.
    bool rim_is_convex_loop() const {
        int rim = 0, lowest_corners = 0;
        for (int site = 0; site < count(); ++site) {
            const int corner = before_on_rim_[site];
            if (corner == not_found) continue;
            const int start = before_on_rim_[corner];
            if (start == not_found || turn_of(sites_, {corner, site, start}) == Turn::anticlockwise) return false;
            ++rim;
            lowest_corners += corner < start && corner < site;
        }
        const bool is_disc = std::ssize(triangles_) == 2 * std::ssize(sites_) - 2 - rim;  // by Euler's formula
        return is_disc && lowest_corners == 1;
    }

    std::span<const PlanePoint> sites_;
    std::span<const Corners> triangles_;
    std::vector<std::size_t> fan_starts_;
    scratch_buffer_t<Wedge> wedges_;
    std::vector<Spoke> spokes_;  // by the site at their far end
    std::vector<int> before_on_rim_;
};

}  // namespace

std::vector<Corners> triangulate(std::span<const PlanePoint> sites) {
    if (sites.size() < 3) return std::vector<Corners>();
    std::vector<Corners> triangles = sweep_triangulate(sites, SweepPrecision::double_precision);
    if (!Inspection(sites, triangles).passes())
        triangles = sweep_triangulate(sites, SweepPrecision::quadruple_precision);
    std::erase_if(triangles, [&](const Corners& corners) { return turn_of(sites, corners) == Turn::straight; });
    return triangles;
}

M<double> delaunay(M<double> x, M<double> y, M<double>) { return delaunay(x, y); }

M<double> delaunay(const M<double>& x, const M<double>& y) {
    if (x.size() != y.size()) return fail("delaunay: x and y must be same size");
    if (error_too_large(6.0 * x.size())) return x_M;  // fewer than two triangles for each point
    return unwinding_refusals([&] {
        const std::vector<PlanePoint> points = points_of(x, y);
        if (!std::ranges::all_of(points, &PlanePoint::finite)) return fail("delaunay: data points must be finite");

        const std::vector<int> order = sweep_order(points);
        std::vector<PlanePoint> sites(points.size());
        std::ranges::transform(order, sites.begin(), [&](int k) { return points[k]; });
        if (std::ranges::adjacent_find(sites) != sites.end()) return fail("delaunay: duplicate data point(s)");

        const std::vector<Corners> triangles = triangulate(sites);
        const int rows = static_cast<int>(triangles.size());
        const M<double> numbers = make_array(Shape(rows, 3));
        for (int row = 0; row < rows; ++row) {
            for (int k = 0; k < 3; ++k) numbers.pr[row + k * rows] = order[triangles[row][k]] + 1;
        }
        return numbers;
    });
}

}  // namespace arraxis

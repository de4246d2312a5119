/*
 * Cuts shapes to the limits, projects them and ranks them by depth. pieces_of feeds the shapes to
 * a Cutter in the scene's order and then takes the result from finish. Pieces point to their
 * shapes, so the scene must outlive them and stay in place. touches tests finished pieces against
 * a rectangle of the picture, both for picking and for finding the legend a free corner.
 */
#include "vexa/paint/pieces.h"

#include <tuple>

#include "vexa/scene/charts.h"

namespace vexa {
namespace {

// Points on the limits stay, whatever their rounding errors.
constexpr Range cube{-1e-9, 1 + 1e-9};
// Flat axes are clipped by the canvas. Cutting further out keeps the numbers small and adds no visible edges.
constexpr Range beyond_sight{-0.25, 1.25};
// Lines and marks that lie in a surface are drawn in front of it.
constexpr double lift = 0.03;

// False for NaN, since both comparisons fail.
bool inside(const Vec3& p, Range bounds) {
    return std::ranges::all_of(p, [&](double c) { return c >= bounds.low && c <= bounds.high; });
}

// The part of a segment that lies within bounds along each axis (Liang and Barsky).
Range part_inside(const Vec3& from, const Vec3& to, const std::array<Range, 3>& bounds) {
    // Each axis narrows the part, which ends up empty if low passes high. From -0.5 to 1.5 with
    // bounds 0 and 1 the step is 2, below 0.5 and above 1.5, which leaves 0.25 to 0.75.
    Range part{0, 1};
    for (int axis = 0; axis < 3; ++axis) {
        const double step = to[axis] - from[axis];
        const double below = bounds[axis].low - from[axis];
        const double above = bounds[axis].high - from[axis];
        // Without movement along an axis the segment is either wholly outside or not limited by
        // it; dividing by the step would fail.
        if (step == 0 && (below > 0 || above < 0)) return {};
        if (step == 0) continue;
        part.low = std::max(part.low, (step > 0 ? below : above) / step);
        part.high = std::min(part.high, (step > 0 ? above : below) / step);
    }
    return part;
}

bool is_polygon(const Shape& shape) { return shape.form != Form::line && shape.form != Form::stalk; }

// Of each run of points within a narrow upright strip it keeps the ends and the extremes, which look like all of them.
class ThinnedLine {
public:
    // Writes straight into the given vector, which must stay where it is for as long as the line
    // is extended.
    ThinnedLine(std::vector<Point>& points, Point first) : points_(points) { points_.push_back(first); }

    void extend(Point point) {
        constexpr double strip_width = 0.2;
        constexpr std::size_t longest_run = 256;
        const bool leaves_strip = std::abs(point.x - points_[run_].x) > strip_width;
        // Thinning must come before the new point is added, as that point belongs to the next run
        // when it leaves the strip. A run that merely grows long is thinned in place and goes on
        // from the same start, which bounds its memory.
        if (leaves_strip || points_.size() - run_ == longest_run) thin_run();
        if (leaves_strip) run_ = points_.size();
        points_.push_back(point);
    }

private:
    void thin_run() {
        if (points_.size() - run_ <= 2) return;
        const auto first = points_.begin() + static_cast<std::ptrdiff_t>(run_);
        const auto [top, bottom] = std::ranges::minmax_element(first, points_.end(), {}, &Point::y);
        // Copied before the resize discards them. The smaller iterator comes first, so the
        // extremes keep their order along the line.
        const Point kept[] = {*std::min(top, bottom), *std::max(top, bottom), points_.back()};
        points_.resize(run_ + 1);
        for (const Point point : kept) {
            // Skips repeats: heights 0, 1, 2, 3 leave just 0 and 3, as the first point is also the
            // least and the last also the greatest.
            if (point != points_.back()) points_.push_back(point);
        }
    }

    std::vector<Point>& points_;
    std::size_t run_ = 0;  // where the last run begins
};

class Cutter {
public:
    Cutter(const Scene& scene, const Layout& layout)
        : layout_(layout), flat_(scene.view.flat()), bounds_(flat_ ? beyond_sight : cube) {
        const bool has_faces = std::ranges::any_of(scene.shapes, is_polygon);
        const bool has_lone_marks =
            std::ranges::any_of(scene.shapes, [](const Shape& s) { return s.points.size() == 1; });
        // In flat views, and where there are neither faces nor lone marks, the scene's order is
        // the drawing order.
        sorted_ = !flat_ && (has_faces || has_lone_marks);
        interleaved_ = !flat_ && has_faces;
    }

    void add(const Shape& shape) {
        if (is_polygon(shape)) return add_polygon(shape);
        // Lines go before marks, so that marks come out on top where the order is not changed by
        // depth.
        if (shape.look.pen) add_lines(shape);
        if (shape.look.mark) add_marks(shape);
    }

    std::vector<Piece> finish() {
        // Ranks rise towards the eye, so the farthest piece comes first. The sort must be stable
        // to keep the scene's order among equals.
        if (sorted_) std::ranges::stable_sort(ranked_, {}, &Ranked::rank);
        std::vector<Piece> pieces;
        pieces.reserve(ranked_.size());
        // Moves the pieces out, so a Cutter can be finished once only.
        for (Ranked& ranked : ranked_) pieces.push_back(std::move(ranked.piece));
        return pieces;
    }

private:
    struct Ranked {
        std::tuple<int, double, double> rank;  // the layer, the nearness, and the nearness within a solid
        Piece piece;
    };

    Vec3 fractions_of(const Shape& shape, const Vec3& point) const {
        Vec3 fractions = layout_.fractions_of(point, flat_);
        const bool stands = shape.form == Form::stalk || shape.form == Form::area || shape.form == Form::bar;
        for (int axis = 0; axis < 3 && stands; ++axis) {
            // A finite value without a place on the scale, such as a base of 0 on a logarithmic
            // one, goes to the low end: fraction 0, or 1 if reversed. Other forms keep the NaN,
            // which leaves a gap in lines and drops polygons.
            if (std::isnan(fractions[axis]) && std::isfinite(point[axis]))
                fractions[axis] = layout_.scales[axis].reversed;
        }
        return fractions;
    }

    Piece& start(const Shape& shape, Piece::Kind kind, const Vec3& centre) {
        const Projection& projection = layout_.projection;
        // The floor lies behind everything when seen from above and in front of everything when
        // seen from below.
        const int layer = !shape.on_floor ? 0 : projection.far_end(2) == 0 ? -1 : 1;
        const double own = projection.nearness(centre) + (kind == Piece::Kind::polygon ? 0 : lift);
        // Pieces with a common anchor are ranked together and only then among themselves, so the
        // faces of one solid do not mix with those of its neighbour.
        const double shared = shape.anchor ? projection.nearness(fractions_of(shape, *shape.anchor)) : own;
        const double within = shape.form == Form::tile ? 0 : own;
        // A NaN must not get into a rank, as the sort needs a consistent order.
        ranked_.push_back({{layer, std::isnan(shared) ? own : shared, within}, {&shape, kind, {}}});
        return ranked_.back().piece;
    }

    void add_polygon(const Shape& shape) {
        std::vector<Vec3> corners;
        for (const Vec3& point : shape.points) corners.push_back(fractions_of(shape, point));
        // One corner without a place drops the whole polygon.
        if (!std::ranges::all_of(corners, is_finite)) return;
        const bool whole = std::ranges::all_of(corners, [&](const Vec3& p) { return inside(p, bounds_); });
        for (int axis = 0; axis < 3 && !whole; ++axis) {
            corners = cut_polygon(corners, [&](const Vec3& p) { return p[axis] - bounds_.low; });
            corners = cut_polygon(corners, [&](const Vec3& p) { return bounds_.high - p[axis]; });
        }
        if (corners.empty()) return;
        Vec3 centre{};
        // A running mean: the weights 1, 1/2, 1/3 and so on make it the average of the corners,
        // and the first weight wipes out the initial zero.
        for (std::size_t k = 0; k < corners.size(); ++k) centre = between(centre, corners[k], 1.0 / (k + 1));
        Piece& piece = start(shape, Piece::Kind::polygon, centre);
        for (const Vec3& corner : corners) piece.points.push_back(layout_.projection(corner));
    }

    Range visible_part(const Vec3& from, const Vec3& to) const {
        // Answers exactly 0 to 1 for segments inside, free of the rounding that cutting brings.
        if (inside(from, bounds_) && inside(to, bounds_)) return {0, 1};
        return is_finite(from) && is_finite(to) ? part_inside(from, to, {bounds_, bounds_, bounds_}) : Range{};
    }

    void add_lines(const Shape& shape) {
        const Projection& project = layout_.projection;
        // Refers to the points of the newest entry in ranked_. Another call of start could move
        // that entry, so it happens only while no line is open.
        std::optional<ThinnedLine> line;
        // Not finite, so the first point makes no segment; a line of one point therefore yields no
        // piece.
        Vec3 from{std::nan("")};
        for (const Vec3& point : shape.points) {
            const Vec3 to = fractions_of(shape, point);
            const Range part = visible_part(from, to);
            if (!part.empty() && !line) {
                // An uncut run is ranked by the middle of its first visible part.
                Piece& piece = start(shape, Piece::Kind::polyline, between(from, to, part.at(0.5)));
                line.emplace(piece.points, project(between(from, to, part.low)));
            }
            if (!part.empty()) line->extend(project(part.high < 1 ? between(from, to, part.high) : to));
            // A line that leaves the limits ends here, and its return starts a new piece. Among
            // faces each segment becomes a piece of its own, except on the floor, which has its
            // own layer.
            if (part.high < 1 || part.empty() || (interleaved_ && !shape.on_floor)) line.reset();
            from = to;
        }
    }

    void add_marks(const Shape& shape) {
        Piece* open = nullptr;
        for (const Vec3& point : shape.points) {
            // Uses the layout's fractions directly: a mark without a place on the scale is left
            // out, not moved to the base.
            const Vec3 place = layout_.fractions_of(point, flat_);
            // Marks stop at the limits in flat views too, unlike lines, which run on a little.
            if (!inside(place, cube)) continue;
            if (!open || interleaved_) open = &start(shape, Piece::Kind::marks, place);
            open->points.push_back(layout_.projection(place));
        }
    }

    const Layout& layout_;
    bool flat_;
    Range bounds_;
    bool sorted_;
    bool interleaved_;  // lines and marks are taken apart, so that faces can come between them
    std::vector<Ranked> ranked_;
};

// By the parity of the edges that a ray to the right crosses.
bool encloses(const std::vector<Point>& polygon, Point p) {
    bool enclosed = false;
    // Starting from the last corner closes the polygon; it must have at least one.
    Point from = polygon.back();
    for (const Point to : polygon) {
        // The first test takes a corner level with p as lying on one side, so it is not counted
        // twice, and level edges do not count. The second tells whether p lies left of the edge.
        if ((from.y > p.y) != (to.y > p.y) && (cross(to - from, p - from) > 0) == (to.y > from.y)) enclosed = !enclosed;
        from = to;
    }
    return enclosed;
}

}  // namespace

std::vector<Piece> pieces_of(const Scene& scene, const Layout& layout) {
    Cutter cutter(scene, layout);
    for (const Shape& shape : scene.shapes) cutter.add(shape);
    return cutter.finish();
}

bool touches(const Piece& piece, const Rect& rect) {
    if (piece.kind == Piece::Kind::marks) {
        // Growing the rectangle by half a mark replaces a test against the mark's real outline.
        const Rect reach = rect.grown(piece.shape->look.mark->size / 2);
        return std::ranges::any_of(piece.points, [&](Point p) { return reach.contains(p); });
    }
    const auto crosses = [&](Point from, Point to) {
        // The third axis never limits anything, as both ends and both bounds are 0 there.
        const std::array<Range, 3> bounds{{{rect.left, rect.right()}, {rect.top, rect.bottom()}, {0, 0}}};
        return !part_inside({from.x, from.y, 0}, {to.x, to.y, 0}, bounds).empty();
    };
    if (std::ranges::adjacent_find(piece.points, crosses) != piece.points.end()) return true;
    // A rectangle deep inside a polygon meets no edge, so its centre decides.
    return piece.kind == Piece::Kind::polygon && encloses(piece.points, rect.centre());
}

}  // namespace vexa

// The front of a sweep over sites: the bisectors whose Voronoi edges are being traced, from left to right.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "signal/interpolation/plane.h"

inline namespace arraxis {

// The line a x + b y = c between two sites, scaled so that a or b is 1. Sites are numbered in the order of the sweep.
template <class Real>
struct Bisector {
    Real a, b, c;
    int lower, upper;
};

// The part of a bisector that lies to one side of its upper site.
enum class Half { left, right };

template <class Real>
struct HalfEdge {
    int left_site() const { return half == Half::left ? line.lower : line.upper; }
    int right_site() const { return half == Half::left ? line.upper : line.lower; }

    Bisector<Real> line;
    Half half;
    int left, right;     // its neighbours on the front
    std::int64_t birth;  // tells it from the other half-edges that use the same slot; 0 once it is removed
    std::int64_t event;  // the serial number of its pending circle event, or 0
};

// A doubly linked list between two ends, which have no bisector and have the first site on both sides.
template <class Real>
class Front {
public:
    static constexpr int left_end = 0, right_end = 1;

    explicit Front(std::span<const PlanePoint> sites) : sites_(sites), edges_(2) {
        edges_[left_end].right = right_end;
        edges_[right_end].left = left_end;
        divide_into_strips();
    }

    static bool is_end(int edge) { return edge == left_end || edge == right_end; }

    // The reference lasts until the next insertion.
    HalfEdge<Real>& operator[](int edge) { return edges_[edge]; }

    int insert_after(int left, const Bisector<Real>& line, Half half) {
        if (vacant_.empty()) {
            vacant_.push_back(static_cast<int>(edges_.size()));
            edges_.emplace_back();
        }
        const int edge = vacant_.back(), right = edges_[left].right;
        vacant_.pop_back();
        edges_[edge] = {line, half, left, right, ++births_, 0};
        edges_[left].right = edges_[right].left = edge;
        return edge;
    }

    // Its circle event goes with it.
    void remove(int edge) {
        HalfEdge<Real>& removed = edges_[edge];
        edges_[removed.left].right = removed.right;
        edges_[removed.right].left = removed.left;
        removed.birth = removed.event = 0;
        vacant_.push_back(edge);
    }

    // The half-edge next to the left of a site that the sweep line has just reached.
    int left_boundary(PlanePoint site) {
        const int strip =
            1 + static_cast<int>(std::ranges::upper_bound(strip_borders_, site.x) - strip_borders_.begin());
        int edge = nearest_hint(strip);
        if (lies_left_of(edge, site)) {
            while (lies_left_of(edges_[edge].right, site)) edge = edges_[edge].right;
        } else {
            do edge = edges_[edge].left;
            while (!lies_left_of(edge, site));
        }
        hints_[strip] = {edge, edges_[edge].birth};
        return edge;
    }

private:
    // The half-edge that was last found in a vertical strip. It is stale unless the births agree.
    struct Hint {
        int edge = left_end;
        std::int64_t birth = -1;
    };

    // The borders are a sample of the abscissae, so that the strips are narrow where the sites crowd. Steps of the
    // golden ratio keep the sample from falling in with the rows of a grid.
    void divide_into_strips() {
        constexpr double golden_step = 0.6180339887498949;
        const double n = static_cast<double>(sites_.size());
        strip_borders_.resize(static_cast<std::size_t>(2 * std::sqrt(n)));
        for (std::size_t k = 0; k < strip_borders_.size(); ++k) {
            strip_borders_[k] = sites_[static_cast<std::size_t>(std::fmod(k * golden_step, 1) * n)].x;
        }
        std::ranges::sort(strip_borders_);
        hints_.resize(strip_borders_.size() + 3);
        hints_.front() = {left_end, 0};
        hints_.back() = {right_end, 0};
    }

    int nearest_hint(int strip) const {
        for (int distance = 0;; ++distance) {
            for (const Hint& hint : {hints_[strip - distance], hints_[strip + distance]}) {
                if (edges_[hint.edge].birth == hint.birth) return hint.edge;
            }
        }
    }

    bool lies_left_of(int edge, PlanePoint site) const {
        if (is_end(edge)) return edge == left_end;
        const HalfEdge<Real>& half_edge = edges_[edge];
        const bool left_half = half_edge.half == Half::left;
        if (left_half == (site.x > sites_[half_edge.line.upper].x)) return left_half;
        return left_half == is_above(site, half_edge.line);
    }

    // Whether the site lies above the hyperbola that the sweep makes of the bisector.
    bool is_above(PlanePoint site, const Bisector<Real>& line) const {
        const PlanePoint top = sites_[line.upper];
        const Real x = site.x, y = site.y, dx = x - top.x, dy = y - top.y;
        if (line.a != 1) {
            const Real on_line = line.c - line.a * x;
            return (y - on_line) * (y - on_line) > dx * dx + (on_line - top.y) * (on_line - top.y);
        }
        const bool rising = line.b < 0;
        if ((site.x > top.x) != rising) {
            if (dy >= line.b * dx) return true;
        } else if ((x + y * line.b > line.c) == rising) {
            return false;
        }
        const Real apart = Real{top.x} - sites_[line.lower].x;
        return (line.b * (dx * dx - dy * dy) < apart * dy * (1 + 2 * dx / apart + line.b * line.b)) != rising;
    }

    std::span<const PlanePoint> sites_;
    std::vector<HalfEdge<Real>> edges_;
    std::vector<int> vacant_;
    std::int64_t births_ = 0;
    std::vector<double> strip_borders_;
    std::vector<Hint> hints_;  // one for each strip, between two that hold the ends for good
};

}  // namespace arraxis

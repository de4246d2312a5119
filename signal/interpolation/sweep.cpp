#include "signal/interpolation/sweep.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "signal/interpolation/front.h"

inline namespace arraxis {
namespace {

double square_root(double x) { return std::sqrt(x); }
_Float128 square_root(_Float128 x) { return sqrtf128(x); }

template <class Real>
Real magnitude(Real x) {
    return x < 0 ? -x : x;
}

// The height of the top of the circle around (x, y) through a site. With the site near the top, the centre may lie so
// far below that adding the radius would cancel all digits.
template <class Real>
Real circle_top(Real x, Real y, PlanePoint site) {
    constexpr double small_angle = 1e-3;
    const Real dx = x - site.x, dy = y - site.y, radius = square_root(dx * dx + dy * dy);
    return magnitude(dx) < -dy * small_angle ? site.y + dx * dx / (radius - dy) : y + radius;
}

template <class Real>
class Sweep {
public:
    explicit Sweep(std::span<const PlanePoint> sites) : sites_(sites), front_(sites) {
        triangles_.reserve(2 * sites.size());
    }

    std::vector<Corners> run() && {
        for (int site = 1; site < std::ssize(sites_); ++site) {
            while (has_event() && !precedes(sites_[site], events_.front())) close_circle();
            add_site(site);
        }
        while (has_event()) close_circle();
        return std::move(triangles_);
    }

private:
    // The top of the circle around the point where a half-edge meets its right neighbour.
    struct Event {
        // Of coinciding events the latest comes first.
        bool operator>(const Event& other) const {
            return y != other.y ? y > other.y : x != other.x ? x > other.x : serial < other.serial;
        }

        Real y, x;
        std::int64_t serial;
        int edge;
    };

    static bool precedes(PlanePoint site, const Event& event) {
        return site.y < event.y || (site.y == event.y && site.x < event.x);
    }

    bool is_cancelled(const Event& event) { return front_[event.edge].event != event.serial; }

    // Cancelled events stay in the queue until they come to its head, or until it has doubled in length.
    bool has_event() {
        while (!events_.empty() && is_cancelled(events_.front())) pop_event();
        return !events_.empty();
    }

    void push_event(const Event& event) {
        if (events_.size() > 2 * purged_length_) {
            std::erase_if(events_, [&](const Event& queued) { return is_cancelled(queued); });
            std::make_heap(events_.begin(), events_.end(), std::greater());
            purged_length_ = events_.size();
        }
        events_.push_back(event);
        std::push_heap(events_.begin(), events_.end(), std::greater());
    }

    void pop_event() {
        std::pop_heap(events_.begin(), events_.end(), std::greater());
        events_.pop_back();
    }

    void add_site(int site) {
        const int left = front_.left_boundary(sites_[site]);
        const Bisector<Real> line = bisector_of(front_[left].right_site(), site);
        const int left_half = front_.insert_after(left, line, Half::left);
        const int right_half = front_.insert_after(left_half, line, Half::right);
        schedule_meeting(left, site);
        schedule_meeting(right_half, site);
    }

    // Two half-edges meet, and the bisector of their outer sites takes their place.
    void close_circle() {
        const int first = events_.front().edge, second = front_[first].right, left = front_[first].left;
        pop_event();
        int lower = front_[first].left_site(), upper = front_[second].right_site();
        triangles_.push_back({lower, upper, front_[first].right_site()});
        front_.remove(first);
        front_.remove(second);

        const Half half = sites_[lower].y > sites_[upper].y ? Half::right : Half::left;
        if (half == Half::right) std::swap(lower, upper);
        const int joined = front_.insert_after(left, bisector_of(lower, upper), half);
        schedule_meeting(left, lower);
        schedule_meeting(joined, lower);
    }

    Bisector<Real> bisector_of(int lower, int upper) const {
        const Real x = sites_[lower].x, y = sites_[lower].y, dx = sites_[upper].x - x, dy = sites_[upper].y - y;
        const Real c = x * dx + y * dy + (dx * dx + dy * dy) / 2;
        if (magnitude(dx) > magnitude(dy)) return {1, dy / dx, c / dx, lower, upper};
        return {dx / dy, 1, c / dy, lower, upper};
    }

    // If the half-edge meets its right neighbour, gives it that event instead of any other. The site is on the circle.
    void schedule_meeting(int edge, int site) {
        HalfEdge<Real>& first = front_[edge];
        if (front_.is_end(edge) || front_.is_end(first.right)) return;
        const HalfEdge<Real>& second = front_[first.right];
        const Bisector<Real>&p = first.line, &q = second.line;
        const Real determinant = p.a * q.b - p.b * q.a;
        if (p.upper == q.upper || determinant == 0) return;

        const Real x = (p.c * q.b - p.b * q.c) / determinant;
        const HalfEdge<Real>& older = p.upper < q.upper ? first : second;
        if ((x >= sites_[older.line.upper].x) == (older.half == Half::left)) return;

        const Real y = (p.a * q.c - q.a * p.c) / determinant;
        const Real top = circle_top(x, y, sites_[site]);
        if (top != top) return;  // after an overflow
        first.event = ++serial_;
        push_event({top, x, serial_, edge});
    }

    std::span<const PlanePoint> sites_;
    Front<Real> front_;
    std::vector<Event> events_;  // a heap
    std::size_t purged_length_ = 0;
    std::int64_t serial_ = 0;
    std::vector<Corners> triangles_;
};

}  // namespace

std::vector<Corners> sweep_triangulate(std::span<const PlanePoint> sites, SweepPrecision precision) {
    return precision == SweepPrecision::double_precision ? Sweep<double>(sites).run() : Sweep<_Float128>(sites).run();
}

}  // namespace arraxis

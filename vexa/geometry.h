// Points and rectangles.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vexa {

// A place or an offset in a picture, in pixels from the top left.
struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    double length() const { return std::hypot(x, y); }
    bool operator==(const Point&) const = default;
};

inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double radians(double degrees) { return degrees * std::numbers::pi / 180; }

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    Point centre() const { return {left + width / 2, top + height / 2}; }
    Rect grown(double by) const { return {left - by, top - by, width + 2 * by, height + 2 * by}; }
    std::array<Point, 4> corners() const {
        return {{{left, top}, {right(), top}, {right(), bottom()}, {left, bottom()}}};
    }
    // The smallest rectangle that holds both.
    Rect joined(const Rect& other) const {
        const Point corner{std::min(left, other.left), std::min(top, other.top)};
        return {corner.x, corner.y, std::max(right(), other.right()) - corner.x,
                std::max(bottom(), other.bottom()) - corner.y};
    }
    bool contains(Point p) const { return p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom(); }
    bool overlaps(const Rect& other) const {
        return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
    }
    bool operator==(const Rect&) const = default;
};

// The centre of the pixel that holds a point: a thin upright or level line through it is sharp.
inline Point snapped(Point p) { return {std::floor(p.x) + 0.5, std::floor(p.y) + 0.5}; }

// A place in space: x, y and z.
using Vec3 = std::array<double, 3>;

inline Vec3 between(const Vec3& a, const Vec3& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline bool is_finite(const Vec3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Brings a number into an interval; NaN becomes the lower end.
inline double confined(double value, double low, double high) { return value > low ? std::min(value, high) : low; }

}  // namespace vexa

#include "signal/fourier/fft842.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <type_traits>
#include <utility>

#include "arith/engine/processor.h"
#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace {

using Point = kernels::Complex;
using Points = kernels::ComplexPointer;

constexpr int radix = 8;

// So many points fit the first cache. A longer block is finished an eighth at a time.
constexpr int cached_length = 1024;

Point unit_root(int k, int order) {
    const double angle = -2 * std::numbers::pi * k / order;
    return {std::cos(angle), std::sin(angle)};
}

// z exp(-2 pi i / 4) and z exp(-2 pi i / 8).
Point quarter_turned(Point z) { return {z.im, -z.re}; }
Point eighth_turned(Point z) { return (z + quarter_turned(z)) * (std::numbers::sqrt2 / 2); }

// The transform of four points, in bit-reversed order.
struct Butterfly4 {
    Butterfly4(Point x0, Point x1, Point x2, Point x3)
        : y0((x0 + x2) + (x1 + x3)),
          y2((x0 + x2) - (x1 + x3)),
          y1((x0 - x2) + quarter_turned(x1 - x3)),
          y3((x0 - x2) - quarter_turned(x1 - x3)) {}

    void store(Points x) const {
        x[0] = y0;
        x[1] = y2;
        x[2] = y1;
        x[3] = y3;
    }

    Point y0, y2, y1, y3;
};

// The even and the odd frequencies of the eight points that lie `span` apart.
Butterfly4 even_half(Points x, std::ptrdiff_t span) {
    return {x[0] + x[4 * span], x[span] + x[5 * span], x[2 * span] + x[6 * span], x[3 * span] + x[7 * span]};
}

Butterfly4 odd_half(Points x, std::ptrdiff_t span) {
    return {x[0] - x[4 * span], eighth_turned(x[span] - x[5 * span]), quarter_turned(x[2 * span] - x[6 * span]),
            quarter_turned(eighth_turned(x[3 * span] - x[7 * span]))};
}

// A radix-8 pass over blocks of 8 span points. Span is an int, or a constant where the inner loop is very short.
template <class Span>
void r8tx(Points data, int length, Span given_span, Points twiddles) {
    const int span = given_span;
    for (int start = 0; start < length; start += radix * span) {
#pragma GCC ivdep
        for (int k = 0; k < span; ++k) {
            const Point w1 = twiddles[k], w2 = w1 * w1, w3 = w1 * w2, w4 = w2 * w2;
            const Points x = data + start + k;
            const Butterfly4 even = even_half(x, span), odd = odd_half(x, span);
            x[0] = even.y0;
            x[span] = even.y2 * w4;
            x[2 * span] = even.y1 * w2;
            x[3 * span] = even.y3 * (w3 * w3);
            x[4 * span] = odd.y0 * w1;
            x[5 * span] = odd.y2 * (w2 * w3);
            x[6 * span] = odd.y1 * w3;
            x[7 * span] = odd.y3 * (w3 * w4);
        }
    }
}

void twiddled_pass(Points data, int length, int span, Points twiddles) {
    run_widened([=] {
        switch (span) {
            case 2: return r8tx(data, length, std::integral_constant<int, 2>(), twiddles);
            case 4: return r8tx(data, length, std::integral_constant<int, 4>(), twiddles);
            default: return r8tx(data, length, span, twiddles);
        }
    });
}

constexpr auto transform_eight = [](Points x) {
    const Butterfly4 even = even_half(x, 1), odd = odd_half(x, 1);
    even.store(x);
    odd.store(x + 4);
};

constexpr auto transform_four = [](Points x) { Butterfly4(x[0], x[1], x[2], x[3]).store(x); };

constexpr auto transform_two = [](Points x) {
    const Point x0 = x[0], x1 = x[1];
    x[0] = x0 + x1;
    x[1] = x0 - x1;
};

// The last pass works on groups of neighbours, and needs no twiddles.
void last_pass(Points data, int length, int group_size) {
    const auto for_each_group = [=](std::size_t size, auto transform) {
        const std::size_t groups = length / size;
#pragma GCC ivdep
        for (std::size_t group = 0; group < groups; ++group) transform(data + group * size);
    };
    run_widened([=] {
        if (group_size == 8) for_each_group(8, transform_eight);
        if (group_size == 4) for_each_group(4, transform_four);
        if (group_size == 2) for_each_group(2, transform_two);
    });
}

// Visits each k below count with its bit reversal, unless that is smaller.
template <class Visit>
void for_each_reversal(int count, Visit visit) {
    for (int k = 0, reversed = 0; k < count; ++k) {
        if (k <= reversed) visit(k, reversed);
        reversed ^= count - (count >> (std::countr_one(static_cast<unsigned>(k)) + 1));
    }
}

// The points whose positions differ only in the top three and the bottom three bits: eight whole cache lines.
class Tile {
public:
    Tile(const double* corner, std::ptrdiff_t stride) {
        for (int line = 0; line < radix; ++line) std::copy_n(corner + line * stride, radix, values_[reversed[line]]);
    }

    void store_reversed(double* corner, std::ptrdiff_t stride) const {
        for (int line = 0; line < radix; ++line) {
#pragma GCC unroll 8
            for (int k = 0; k < radix; ++k) corner[reversed[line] * stride + k] = values_[k][line];
        }
    }

private:
    static constexpr int reversed[radix] = {0, 4, 2, 6, 1, 5, 3, 7};

    double values_[radix][radix];
};

void bit_reverse(double* x, int length) {
    if (length < radix * radix) return for_each_reversal(length, [=](int k, int other) { std::swap(x[k], x[other]); });
    const int stride = length / radix;
    for_each_reversal(stride / radix, [=](int k, int other) {
        const Tile first(x + k * radix, stride), second(x + other * radix, stride);
        first.store_reversed(x + other * radix, stride);
        second.store_reversed(x + k * radix, stride);
    });
}

}  // namespace

// Each root is the product of two that come from the sine and cosine, so that errors do not pile up.
void fill_unit_roots(int order, int count, double* re, double* im) {
    const Points roots{re, im};
    const int run = static_cast<int>(std::sqrt(count)) + 1;
    for (int k = 0; k < std::min(run, count); ++k) roots[k] = unit_root(k, order);
    for (int start = run; start < count; start += run) {
        const Point first = unit_root(start, order);
        for (int k = 0; k < std::min(run, count - start); ++k) roots[start + k] = first * Point(roots[k]);
    }
}

Fft842::Fft842(int length)
    : length_(length), twiddles_re_(length / (radix - 1) + 1), twiddles_im_(twiddles_re_.size()) {
    if (length <= radix) return;
    fill_unit_roots(length, length / radix, twiddles_re_.data(), twiddles_im_.data());
    Points pass{twiddles_re_.data(), twiddles_im_.data()};
    for (int span = length / radix; span > radix; pass = pass + span, span /= radix) {
        for (int k = 0; k < span / radix; ++k) pass[span + k] = pass[k * radix];
    }
}

void Fft842::transform(double* re, double* im, Direction direction) const {
    // Exchanging the two parts, before and after, changes the sign of the exponent.
    if (direction == Direction::inverse) std::swap(re, im);
    run_passes(re, im, length_, 0);
    for (double* part : {re, im}) {
        bit_reverse(part, length_);
        if (direction == Direction::forward) continue;
        const double scale = 1.0 / length_;
        for (int k = 0; k < length_; ++k) part[k] *= scale;
    }
}

void Fft842::run_passes(double* re, double* im, int length, int first_twiddle) const {
    int block = length;
    while (block > radix) {
        block /= radix;
        twiddled_pass({re, im}, length, block, {twiddles_re_.at(first_twiddle), twiddles_im_.at(first_twiddle)});
        first_twiddle += block;
        if (length <= cached_length) continue;
        for (int start = 0; start < length; start += block) run_passes(re + start, im + start, block, first_twiddle);
        return;
    }
    last_pass({re, im}, length, block);
}

}  // namespace arraxis

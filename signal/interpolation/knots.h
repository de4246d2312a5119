// The not-a-knot spline through given abscissae, held as its values and slopes there.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "arith/loops.h"
#include "core/scratch.h"

inline namespace arraxis {

// What all splines through the same abscissae share. Two abscissae give a line, and three give a single parabola.
class Knots {
public:
    // One piece: the positions of its ends among the abscissae as they were given, and where it lies.
    struct Piece {
        int first, last;
        double start, width;
    };

    // A polynomial in the distance from the start of a piece, highest power first; only the last order() count.
    using Coefficients = std::array<double, 4>;

    // Takes the abscissae in any order. Fewer than two, or equal ones, are reported and give nothing.
    static std::unique_ptr<Knots> through(std::span<const double> abscissae);

    // Only makes room; through() does the rest.
    explicit Knots(std::size_t count);

    int order() const { return std::min(count(), 4); }
    int pieces() const { return count() == 3 ? 1 : count() - 1; }
    double end() const { return x_.back(); }

    Piece piece(int p) const {
        const int last = count() == 3 ? 2 : p + 1;
        return {positions_[p], positions_[last], x_[p], x_[last] - x_[p]};
    }

    // The piece that holds x, or the nearer end piece. A break belongs to the piece on its right.
    Piece piece_at(double x) const;

    // Writes the slopes of the spline through the values. Both are in the order in which the abscissae were given.
    void find_slopes(Line values, Line slopes);

    // The polynomial of a piece, from the values and the slopes at its two ends.
    Coefficients coefficients(double width, double y0, double y1, double s0, double s1) const {
        const double chord = (y1 - y0) / width;
        const double excess = order() == 4 ? (s0 + s1 - 2 * chord) / width : 0;
        return {excess / width, (chord - s0) / width - excess, s0, y0};
    }

private:
    int count() const { return static_cast<int>(x_.size()); }
    double step(int k) const { return x_[k + 1] - x_[k]; }

    void factorise();
    void solve_parabola();
    void solve_cubic();

    scratch_buffer_t<double> numbers_;  // one block for all the spans below
    scratch_buffer_t<int> positions_;
    std::span<double> x_;  // ascending

    // The LU factors of the tridiagonal equations for the slopes of a cubic spline.
    std::span<double> below_, diagonal_, above_, fill_in_;
    scratch_buffer_t<int> pivots_;

    // Work space: the slopes of the chords and of the spline, from left to right.
    std::span<double> chords_, slopes_;
};

}  // namespace arraxis

// The equations are those of de Boor, A Practical Guide to Splines, chapter IV.

#include "signal/interpolation/knots.h"

#include <algorithm>

#include "arith/arrays/ordering.h"
#include "core/report.h"
#include "linalg/lapack.h"

// Sorts the abscissae of a spline and finds its slopes for given values. The work that depends on
// the abscissae alone, down to factoring the matrix, is done once in through(), so find_slopes()
// only builds and solves a right side for each set of values. Inside, everything runs from left to
// right, and positions_ leads back to the order given. Calls of find_slopes() on one object must
// not overlap, because they share its work space.
inline namespace arraxis {

// The factor 7 is the number of spans cut from the block in the loop below, and the two must
// change together.
Knots::Knots(std::size_t count) : numbers_(7 * count), positions_(count), pivots_(count) {
    for (std::span<double>* array : {&x_, &below_, &diagonal_, &above_, &fill_in_, &chords_, &slopes_}) {
        *array = {numbers_.cursor(), count};
        numbers_.cursor() += count;
    }
}

std::unique_ptr<Knots> Knots::through(std::span<const double> abscissae) {
    const int n = static_cast<int>(abscissae.size());
    if (n < 2) {
        report("There should be at least two data points.");
        return nullptr;
    }
    Ordering order(n);
    order.sort([&](int k) { return key_of(abscissae[k]); });

    auto knots = std::make_unique<Knots>(n);
    for (int rank = 0; rank < n; ++rank) {
        knots->positions_[rank] = order[rank].index;
        knots->x_[rank] = abscissae[order[rank].index];
    }
    // Sorting has put equal abscissae next to each other. Left in, they would give a step of 0 to
    // divide by.
    if (std::ranges::adjacent_find(knots->x_) != knots->x_.end()) {
        report("The data abscissae should be distinct.");
        return nullptr;
    }
    if (knots->order() == 4) knots->factorise();
    return knots;
}

Knots::Piece Knots::piece_at(double x) const {
    // Leaving out the outer breaks sends any x beyond them to an end piece. With abscissae 1, 2, 3
    // and 4 the inner breaks are 2 and 3, so x = 2 gives piece 1 and x = 9 gives piece 2.
    const auto inner_breaks = x_.subspan(1, pieces() - 1);
    const auto next = std::ranges::partition_point(inner_breaks, [x](double knot) { return knot <= x; });
    return piece(static_cast<int>(next - inner_breaks.begin()));
}

void Knots::find_slopes(Line values, Line slopes) {
    for (int k = 0; k < count() - 1; ++k) chords_[k] = (values[positions_[k + 1]] - values[positions_[k]]) / step(k);
    switch (order()) {
        case 2: std::ranges::fill(slopes_, chords_[0]); break;
        case 3: solve_parabola(); break;
        default: solve_cubic();
    }
    for (int k = 0; k < count(); ++k) slopes[positions_[k]] = slopes_[k];
}

// The first and the last equation are not diagonally dominant, so the elimination has to pivot.
void Knots::factorise() {
    const int n = count();
    diagonal_[0] = step(1);
    above_[0] = x_[2] - x_[0];
    for (int k = 1; k < n - 1; ++k) {
        // Row k makes the second derivative continuous at knot k; steps of 1 give the row 1, 4, 1.
        below_[k - 1] = step(k);
        diagonal_[k] = 2 * (step(k - 1) + step(k));
        above_[k] = step(k - 1);
    }
    below_[n - 2] = x_[n - 1] - x_[n - 3];
    diagonal_[n - 1] = step(n - 3);

    int info = 0;
    dgttrf_(&n, below_.data(), diagonal_.data(), above_.data(), fill_in_.data(), pivots_.data(), &info);
}

void Knots::solve_parabola() {
    // Values 0, 1 and 9 at 0, 1 and 3 have chords 1 and 4, so leading is 3 / 3 = 1 and the slopes
    // are 0, 2 and 6.
    const double leading = (chords_[1] - chords_[0]) / (x_[2] - x_[0]);
    slopes_[0] = chords_[0] - leading * step(0);
    slopes_[1] = chords_[0] + leading * step(0);
    slopes_[2] = chords_[1] + leading * step(1);
}

void Knots::solve_cubic() {
    // The third derivative does not jump between the outer and the inner of the two pieces at an end.
    const auto end_condition = [&](int outer, int inner, double width) {
        return ((step(outer) + 2 * width) * step(inner) * chords_[outer] + step(outer) * step(outer) * chords_[inner]) /
               width;
    };
    const int n = count();
    slopes_[0] = end_condition(0, 1, x_[2] - x_[0]);
    for (int k = 1; k < n - 1; ++k) slopes_[k] = 3 * (step(k) * chords_[k - 1] + step(k - 1) * chords_[k]);
    slopes_[n - 1] = end_condition(n - 2, n - 3, x_[n - 1] - x_[n - 3]);

    const int sides = 1;
    int info = 0;
    // The right side goes in through slopes_ and is overwritten there by the solution.
    dgttrs_("N", &n, &sides, below_.data(), diagonal_.data(), above_.data(), fill_in_.data(), pivots_.data(),
            slopes_.data(), &n, &info, 1);
}

}  // namespace arraxis

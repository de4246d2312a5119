// Sweeps of plane rotations of neighbouring columns, recorded as an iteration makes them and applied to the columns of
// a matrix later, a block of rows at a time and in waves across the sweeps (Van Zee, van de Geijn and Quintana-Ortí,
// "Restructuring the tridiagonal and bidiagonal QR algorithms for performance", ACM TOMS 40, 2014).
//
// Every element of the matrix meets the same rotations in the same order as if each had been applied when it was made:
// only the order in which different rows are visited changes, so that the result depends neither on the blocks nor on
// the threads that take them. A block of rows stays in the cache while many sweeps pass over it, instead of the whole
// matrix streaming by once for each sweep, and eight rotations at a time, four of each of two sweeps, load and store
// each element once.
//
// The waves apply each rotation in the scaled form of fast Givens rotations (Gentleman, 1973; Hammarling, 1974; Golub
// and Van Loan, 5.1.13): the columns are held as multiples of what they are, and a rotation takes two fused
// multiplications and additions for each element of a pair instead of four multiplications and two additions. The
// rotations are those of the iteration, in its order, and the results agree with rotating at once up to rounding.
#pragma once

#include <vector>

#include "linalg/kernels/crossovers.h"
#include "linalg/kernels/rotation.h"

inline namespace arraxis {
namespace kernels {

class RotationWaves {
public:
    // The rotations apply to the columns of a, and of its imaginary half b if there is one. An empty a records nothing.
    // Their elements must stay below 2^500 in magnitude, as those of orthonormal vectors do: the stored multiples of
    // the columns grow by up to 2^512 within a pass.
    //
    // With `zeros` skipped, the waves pass over the rows above the first nonzero element of each column, which
    // rotations leave zero but for the signs of zeros: for a matrix that nothing else writes while the waves are in
    // use, such as the identity that an iteration starts its vectors from.
    enum class LeadingZeros { kept, skipped };
    explicit RotationWaves(MatrixView<double> a, MatrixView<double> b = {}, LeadingZeros zeros = LeadingZeros::kept,
                           const Crossovers& crossovers = measured_crossovers);
    RotationWaves(const RotationWaves&) = delete;
    RotationWaves& operator=(const RotationWaves&) = delete;

    // Whether rotations are recorded at all; small matrices take each rotation at once.
    bool defers() const { return defers_; }

    // Starts a sweep whose rotations move by one column at a time, upward (to higher columns) or downward.
    void start_sweep(bool upward);

    // Columns x and y, which are neighbours, become c x + s y and c y - s x: at once, or in the sweep in progress.
    void rotate(Rotation g, int x, int y);

    // Applies all that has been recorded. Call it before anything else reads or writes the matrix.
    void flush();

private:
    // The record counts columns from the last one backward when the sweeps move downward, so that each sweep moves
    // upward in it. Its rotation i takes the columns first + i and first + i + 1 to c x + s y and c y - s x.
    struct Sweep {
        int first;
        int start;  // of its rotations in c_ and s_
        int count;
    };

    // A rotation as it applies to the stored multiples of its columns x and y: they become x + p y and y + q x, or,
    // when crossed, y + p x and x + q y.
    struct Shear {
        double p;
        double q;
        bool crossed;
    };

    // What a pass over a block of rows does in turn: eight or four rotations of two sweeps on the columns from
    // `column` to `column` + 5 or + 3 (counted as the record counts them), one rotation of `column` and `column` + 1,
    // or the scaling of `column`. Bit k of `crossed` tells whether rotation k crosses its columns over; none of eight
    // does. The rows above `top` are zero in all the columns of the step. The steps take their coefficients in turn:
    // the p of each rotation, then the q of each, or the factor.
    struct Step {
        enum Kind { eight, four, one, scale } kind;
        int crossed;
        int column;
        int top;
    };

    // Turns the rotations into shears, and finds the factors of the columns after them.
    void scale_rotations();
    void plan_passes();
    void apply_to(MatrixView<double> a) const;
    void apply_rows(MatrixView<double> a, int first_row, int rows) const;

    MatrixView<double> a_;
    MatrixView<double> b_;
    bool defers_;
    bool downward_ = false;
    std::vector<Sweep> sweeps_;
    std::vector<double> c_;
    std::vector<double> s_;
    // The first row of each column, counted from the first, that may hold a nonzero element; none when the leading
    // zeros are kept.
    std::vector<int> tops_;
    // The plan of a pass, made once for all the blocks of rows.
    std::vector<Shear> shears_;
    std::vector<double> factors_;
    std::vector<Step> steps_;
    std::vector<double> coefficients_;
};

}  // namespace kernels
}  // namespace arraxis

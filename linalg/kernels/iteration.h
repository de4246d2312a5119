// What the QL, QR and QZ iterations have in common.
#pragma once

#include <algorithm>

#include "core/machine.h"
#include "linalg/kernels/scalar.h"

inline namespace arraxis {
namespace kernels {

// An iteration gives up after this many sweeps for each row of the matrix.
constexpr int sweeps_per_row = 30;

// Whether an eigenvalue that has had this many sweeps is due a shift that breaks the cycle it may be caught in.
inline bool needs_exceptional_shift(int sweeps) { return sweeps == 10 || sweeps == 20; }

// Whether the problem splits at a subdiagonal element that lies between diagonal elements of this total size. Near
// underflow the element would have too few digits to shrink further; the drivers scale their matrices up from there.
inline bool splits_at(double subdiagonal, double neighbours) {
    return is_negligible(subdiagonal, neighbours) || std::abs(subdiagonal) < near_underflow;
}

// Whether zeroing a subdiagonal element of magnitude `below`, already negligible beside the diagonal, keeps at least
// half the digits of both eigenvalues of the 2-by-2 block around it, whose other elements have the sizes `above`,
// `diagonal` (the last) and `gap` (the difference of the two on the diagonal). Without this test the small root of a
// badly scaled block, as of x^2 + 1e20 x + 1, comes out as 0. The measure is that of Ahues and Tisseur ("A new
// deflation criterion for the QR algorithm", LAPACK Working Note 122, 1997), which LAPACK's xLAHQR holds to rounding;
// held to the square root of that, it leaves every split alone that costs fewer digits.
inline bool keeps_eigenvalues(double below, double above, double diagonal, double gap) {
    constexpr double allowance = 0x1p26 * machine_eps;
    if (below < near_underflow) return true;
    const double larger_off = std::max(below, above);
    const double larger_on = std::max(diagonal, gap);
    const double size = larger_off + larger_on;
    return std::min(below, above) * (larger_off / size) <=
           std::max(machine_realmin, allowance * (std::min(diagonal, gap) * (larger_on / size)));
}

// A power of 2 near a finite size. Numbers of that size can be divided by it without rounding, and then multiplied
// with each other without overflow or underflow.
inline double binary_unit(double size) { return std::ldexp(1.0, std::ilogb(std::max(size, machine_realmin))); }

}  // namespace kernels
}  // namespace arraxis

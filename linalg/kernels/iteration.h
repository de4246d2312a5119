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

// A power of 2 near a finite size. Numbers of that size can be divided by it without rounding, and then multiplied
// with each other without overflow or underflow.
inline double binary_unit(double size) { return std::ldexp(1.0, std::ilogb(std::max(size, machine_realmin))); }

}  // namespace kernels
}  // namespace arraxis

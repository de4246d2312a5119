// The orders from which the eigenvalue and singular value kernels take their blocked forms. They were measured on one
// thread; below them the unblocked forms are faster. Tests pass others to compare the two forms on the same matrices.
#pragma once

inline namespace arraxis {
namespace kernels {

struct Crossovers {
    int rotation_waves = 200;     // rows of the matrix that the rotations of a QL or QR iteration apply to
    int tridiagonal_panels = 64;  // order of the hermitian matrix reduced to tridiagonal form
    int reflection_blocks = 80;   // rows of the vectors to which a reduction's reflections go back in blocks
    int bidiagonal_panels = 64;   // smaller side of the matrix reduced to bidiagonal form
    int elimination_panels = 66;  // order of the central block reduced to Hessenberg form by elimination
    int sweep_threads = 400;      // order of the matrix whose QR sweeps share their delayed updates among threads
};

inline constexpr Crossovers measured_crossovers;

}  // namespace kernels
}  // namespace arraxis

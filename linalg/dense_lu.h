// The LU factorisation of a square matrix in full storage: by LAPACK when it is real, else by the complex kernels.
#pragma once

#include <cmath>
#include <optional>

#include "arraxis/value.h"
#include "core/machine.h"
#include "core/scratch.h"
#include "linalg/kernels/views.h"

inline namespace arraxis {

// The product of the pivots, whose partial products neither overflow nor underflow.
double pivot_product(kernels::VectorView<double> pivots);

// The same, where every partial product of the plain product is a normal number: as scaling by powers of two is then
// exact, the two are the same to the bit. Nothing for all else. Inline, so that a few pivots cost no call.
inline std::optional<double> plain_pivot_product(kernels::VectorView<double> pivots) {
    double product = 1;
    for (int k = 1; k <= pivots.size(); ++k) {
        product *= pivots(k);
        if (!(std::fabs(product) > machine_realmin && std::fabs(product) <= machine_realmax)) return std::nullopt;
    }
    return product;
}

// Sets the determinant of a full real matrix of order 2 or 3 to the bits of DenseLu's, found without a LAPACK call, and
// returns true; returns false where that cannot be sure, and for all else.
bool small_determinant(const M<double>& a, double& determinant);

// The columns of work that inverse() gives LAPACK's dgetri, and so the width of its blocks of columns.
constexpr int inverse_block = 32;

// Overwrites the factors that dgetrf leaves in the real a of order n with A^-1, with the bits of dgetri and a work area
// of n * inverse_block; work is the same size. Returns dgetri's info. The rows go out in parts, for all n.
int invert_in_parts(double* a, int n, const int* pivots, double* work);

// P A = L U with partial pivoting. A zero pivot is left in U, and gives infinities or NaNs where it divides.
class DenseLu {
public:
    // Overwrites a working copy that is not empty.
    explicit DenseLu(const M<double>& a);

    // Overwrites b, which is complex if and only if A is, with the solution of A x = b.
    void solve(const M<double>& b) const;

    M<double> determinant() const;

    // Uses up the factors.
    M<double> inverse() &&;

    M<double> lower() const;
    M<double> upper() const;

    // Overwrite a full x with P x and with P' x, and return it.
    M<double> permute(const M<double>& x) const { return exchange_rows(x, 1); }
    M<double> permute_back(const M<double>& x) const { return exchange_rows(x, -1); }

private:
    M<double> exchange_rows(const M<double>& x, int direction) const;

    // Runs zgedi, and returns its mantissa and exponent.
    M<double> complex_job(int job) const;

    M<double> packed_;
    int order_;
    scratch_buffer_t<int> pivots_;
};

}  // namespace arraxis

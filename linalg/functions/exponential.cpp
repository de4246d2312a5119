// The matrix exponential, by scaling and squaring (Golub and Van Loan, algorithm 11.3.1).
#include <algorithm>
#include <cmath>

#include "arraxis/conversions.h"
#include "arraxis/linear_systems.h"
#include "arraxis/matrix_functions.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/singular_values.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/eigen/rescaling.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

constexpr int pade_degree = 6;

// How often a must be halved for its infinity norm to fall below 1/2.
int halvings_for(const M<double>& a) {
    const double size = norm(a, ieee_inf).r();
    int exponent = 0;
    // frexp writes a size as a fraction from 1/2 up to 1 times 2^exponent. A norm of 3 is 0.75 *
    // 2^2, so 3 halvings bring it to 0.375; a norm of 0.2 gives -2 and needs none. An infinite or
    // NaN norm leaves the exponent at 0, which means one halving.
    if (std::isfinite(size)) std::frexp(size, &exponent);
    return std::max(0, exponent + 1);
}

M<double> pade_approximant(const M<double>& a) {
    M<double> numerator = identity_matrix(a.rows(), a.rows());
    M<double> denominator = numerator;
    M<double> power;
    double coefficient = 1;
    for (int k = 1; k <= pade_degree; ++k) {
        // Each coefficient follows from the one before: 6 / 12 = 1/2 for k = 1, then 1/2 * 5 / 22
        // = 5/44 for k = 2.
        coefficient = coefficient * (pade_degree - k + 1) / (k * (2 * pade_degree - k + 1));
        power = k == 1 ? a : a * power;
        const M<double> term = M<double>(coefficient) * power;
        numerator = numerator + term;
        // The denominator is the numerator taken at -a, so the odd powers change sign.
        denominator = k % 2 == 0 ? denominator + term : denominator - term;
    }
    return mldivide(denominator, numerator);
}

}  // namespace

M<double> expm(M<double> a) {
    if (error_square(a, "expm")) return x_M;
    if (isempty(a)) return nop_M;
    return unwinding_refusals([&]() -> M<double> {
        const M<double> small = working_copy(a);
        const int halvings = halvings_for(small);
        scale_by_power_of_2(small, -halvings);
        M<double> e = pade_approximant(small);
        // Each squaring undoes one halving: after 3 halvings, 3 squarings raise exp(a / 8) to its
        // 8th power.
        for (int k = 0; k < halvings; ++k) e = e * e;
        e.getreal();
        return a.issparse() ? sparse(e) : e;
    });
}

}  // namespace arraxis

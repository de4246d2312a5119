// The special functions of the scalar library. Inexact reference values are from mpmath.
#include <numbers>

#include "arraxis/scalar.h"
#include "tests/arith/scalar_cases.h"

namespace {

using namespace scalar_cases;

TEST(SpecialScalar, GammaOfWholeNumbersIsExact) {
    double factorial = 1;
    // The product is updated after the check, so factorial holds (n - 1)! when n is tested: 6 for
    // n = 4. The loop ends at 22!, the last factorial that a double holds exactly.
    for (int n = 1; n <= 23; factorial *= n++) EXPECT_EQ(qv_gamma(n), factorial) << n;
}

TEST(SpecialScalar, GammaAndBeta) {
    expect_within(4, {
                         {qv_gamma(-1.5), 2.363271801207355},
                         {qv_gamma(30.5), 4.822696933490909e+31},
                         {qv_gamma(171), 7.257415615307999e+306},
                         {qv_gammaln(0.3), 1.0957979948180756},
                         {qv_gammaln(1e5), 1051287.7089736569},
                         {qv_beta(2, 3), 0.08333333333333333},
                         {qv_beta(0.5, 7.25), 0.6697116699010223},
                     });
    // The second value is 1 / a = 1e-15. A difference of log-gammas could not deliver it, as they
    // are near 3.4e16 there, where doubles lie 4 apart.
    expect_within(100, {
                           {qv_beta(20, 30.5), 1.3673523456569677e-15},
                           {qv_beta(1e15, 1), 1e-15},
                       });
    // 171! is the first factorial beyond the range of a double, so the argument 172 overflows. At
    // zero the sign of the zero picks the infinity. Gamma is negative at -0.5, which leaves no
    // real logarithm.
    expect_exactly({
        {qv_gamma(-2), infinity},
        {qv_gamma(-0.0), -infinity},
        {qv_gamma(172), infinity},
        {qv_gamma(-infinity), not_a_number},
        {qv_gammaln(0), infinity},
        {qv_gammaln(-0.5), not_a_number},
        {qv_beta(0, 20), infinity},
        {qv_beta(-0.5, 2), not_a_number},
    });
}

TEST(SpecialScalar, IncompleteGamma) {
    // The arguments are x, then a: for x = 2 and a = 1 the value is 1 - exp(-2). The first two
    // rows lie at and just below x = a + 1, a common place to change from the series to the
    // continued fraction. The last two are one standard deviation, sqrt(a) = 100, from the mean.
    expect_within(32, {
                          {qv_gammainc(1.999, 1), 0.8645293137899476},
                          {qv_gammainc(2, 1), 0.8646647167633873},
                          {qv_gammainc(1e-10, 0.5), 1.1283791670579e-05},
                          {qv_gammainc(7, 2.5), 0.9843905838997331},
                          {qv_gammainc(12, 20), 0.021279769383026628},
                          {qv_gammainc(9900, 10000), 0.15865119219356466},
                          {qv_gammainc(10100, 10000), 0.8413487504471796},
                      });
    // At a = 0 the whole weight sits at zero, which gives 1, while an infinite a gives 0. For x =
    // 5e-324 the cube underflows, so 0 is the right answer.
    expect_exactly({
        {qv_gammainc(0, 2), 0},
        {qv_gammainc(3, 0), 1},
        {qv_gammainc(infinity, 2), 1},
        {qv_gammainc(1e200, 2), 1},
        {qv_gammainc(5e-324, 3), 0},
        {qv_gammainc(5, infinity), 0},
        {qv_gammainc(-1000, 2), not_a_number},
        {qv_gammainc(-infinity, 2), not_a_number},
        {qv_gammainc(1, -1), not_a_number},
    });
}

// Near x = a the series and the fractions need some sqrt(a) terms; there, for a >= 20, Temme's expansion takes over.
// The rows straddle the edges of its region, a = 20 and |x - a| = a / 2, and reach into the tails.
TEST(SpecialScalar, IncompleteGammaOfLargeParameters) {
    // The fifth row has x = a + sqrt(a), one standard deviation up, and so nearly the normal
    // probability 0.8413; the sixth lies 30 deviations down, where the tail must keep its relative
    // accuracy. With x = a the value exceeds one half by about 0.133 / sqrt(a).
    expect_within(4, {
                         {qv_gammainc(1e13, 1e13), 0.5000000420522087},
                         {qv_gammainc(1e16, 1e16), 0.5000000013298076},
                         {qv_gammainc(1e20, 1e20), 0.50000000001329808},
                         {qv_gammainc(1e300, 1e300), 0.5},
                         {qv_gammainc(10000003162277.66, 1e13), 0.84134474606761887},
                         {qv_gammainc(970000, 1e6), 4.9209087785911619e-202},
                         {qv_gammainc(20, 20), 0.52974273316076001},
                         {qv_gammainc(19.99, 19.99), 0.52975017483393864},
                         {qv_gammainc(10, 20), 0.0034543419758568077},
                         {qv_gammainc(30, 20), 0.97812653155860915},
                         {qv_gammainc(30.01, 20), 0.97821577548009496},
                         {qv_gammainc(150, 300), 3.1304151256965149e-27},
                         {qv_gammainc(450, 300), 0.99999999999997822},
                     });
    // Just outside the region, where 20 - 9.99 exceeds 10, the bound is the wider one of the
    // general test above.
    expect_within(32, {{qv_gammainc(9.99, 20), 0.0034171879116333794}});
    // These lie 500 standard deviations from the mean, too far for a double to differ from 0 or 1.
    expect_exactly({
        {qv_gammainc(5e5, 1e6), 0},
        {qv_gammainc(1.5e6, 1e6), 1},
    });
}

TEST(SpecialScalar, IncompleteBeta) {
    // The arguments are x, a, b. Equal parameters are symmetric about x = 0.5, which gives 0.5;
    // for a = b = 0.5 the value is 2 / pi * asin(sqrt(x)). The last row combines a subnormal x
    // with tiny parameters, where the value is still near one half.
    expect_within(32, {
                          {qv_betainc(0.5, 50, 50), 0.5},
                          {qv_betainc(0.3, 2, 100), 0.99999999999999},
                          {qv_betainc(0.2, 0.5, 0.5), 0.2951672353008666},
                          {qv_betainc(0.9, 2.5, 3.5), 0.9978262271572729},
                          {qv_betainc(0.39, 400, 600), 0.26014504158616414},
                          {qv_betainc(1e-320, 1e-5, 1e-5), 0.4963294034619014},
                      });
    // A zero parameter moves all the weight to one end: to x = 0 for a = 0, so the value is 1, and
    // to x = 1 for b = 0, so it is 0. An x outside 0 to 1 gives NaN.
    expect_exactly({
        {qv_betainc(0, 2, 3), 0},
        {qv_betainc(1, 2, 3), 1},
        {qv_betainc(0.7, 0, 3), 1},
        {qv_betainc(0.3, 2, 0), 0},
        {qv_betainc(1.5, 2, 3), not_a_number},
        {qv_betainc(0.5, 2, not_a_number), not_a_number},
    });
}

// For a, b >= 100 near the mean the continued fraction would need some sqrt(a + b) terms; Temme's expansion takes
// over there. References from mpmath, by quadrature.
TEST(SpecialScalar, IncompleteBetaOfLargeParameters) {
    // For a = b = 1e16 the standard deviation is about 3.54e-9, so the third row lies one
    // deviation below the mean and gives 0.1587. The sixth lies 30 below, where an absolute error
    // bound would hide a useless result.
    expect_within(4, {
                         {qv_betainc(0.5, 1e13, 1e13), 0.5},
                         {qv_betainc(0.5, 1e200, 1e200), 0.5},
                         {qv_betainc(0.4999999964644661, 1e16, 1e16), 0.15865525288766607},
                         {qv_betainc(0.00010048992600927392, 1e4, 1e8), 0.69234230841304427},
                         {qv_betainc(0.004975909055096861, 1e7, 2e9), 0.6914900861421814},
                         {qv_betainc(0.4966458980337503, 1e7, 1e7), 4.857282815253592e-198},
                         {qv_betainc(0.45, 100, 100), 0.07838793271222053},
                         {qv_betainc(0.26614641332662864, 112, 112), 5.5105813274727923e-14},
                         {qv_betainc(0.2697434467735941, 100, 300), 0.82001818124903819},
                         {qv_betainc(0.3360327656355683, 1e4, 2e4), 0.83936694837898081},
                     });
}

// With one parameter below 100 and the other from 1000 on, a series of incomplete gamma functions takes over, whose
// limit is P(a, b x); the continued fraction would lose digits in proportion to the large parameter. The rows reach
// into both tails, hold the small parameter on either side, and straddle the edges 100 and 1000. References from
// mpmath; for b = 1e300 the limit P(1/2, 1) = erf(1).
TEST(SpecialScalar, IncompleteBetaWithOneHugeParameter) {
    // The third row has b x = 3 and so is close to P(3, 3) = 0.5768. Where the first parameter is
    // the huge one, the same limit applies to 1 - x with the parameters exchanged, and the result
    // is the complement.
    expect_within(4, {
                         {qv_betainc(1.914213562373093e-15, 0.5, 1e15), 0.94960980150567636},
                         {qv_betainc(5.7071064778000016e-08, 50, 1e9), 0.84207788255316867},
                         {qv_betainc(3e-06, 3, 1e6), 0.57681159918724601},
                         {qv_betainc(1e-07, 3, 1e6), 0.00015465354530465951},
                         {qv_betainc(2e-05, 3, 1e6), 0.99999954457573239},
                         {qv_betainc(0.05, 99.5, 2000), 0.72027916348742019},
                         {qv_betainc(0.03, 99.5, 2000), 9.2198274232579744e-6},
                         {qv_betainc(1e-06, 0.01, 1e4), 0.96034695757986064},
                         {qv_betainc(0.9999999985, 1e9, 1.5), 0.39162517177264533},
                         {qv_betainc(0.99999, 1e6, 40), 0.99999999999926529},
                         {qv_betainc(1e-300, 0.5, 1e300), 0.84270079294971487},
                         {qv_betainc(0.0004, 10, 12000.5), 0.025232101657346511},
                     });
    // The reference belongs to the double nearest to this literal. It lies 45 steps of 2^-53 below
    // one, so 1 - x is 4.996e-15 instead of 5e-15, which already changes the third digit of the
    // result.
    expect_within(8, {{qv_betainc(0.999999999999995, 1e15, 2.5), 0.07546203500134531}});
}

TEST(SpecialScalar, ErrorFunctions) {
    // qv_erf_2(a, b) is erf(b) - erf(a). Between 10 and 11 both terms round to 1, so the
    // difference has to come from the complements, with the sign turned for negative arguments.
    // qv_erfcx is exp(x * x) * erfc(x), and at 1e10 the two factors overflow and vanish although
    // their product is an ordinary number.
    expect_within(4, {
                         {qv_erf(0.3), 0.3286267594591274},
                         {qv_erfc(10), 2.088487583762545e-45},
                         {qv_erfcx(-20.3), 1.859700651326472e+179},
                         {qv_erfcx(0.3), 0.7345993345676551},
                         {qv_erfcx(25.9), 0.021767181150738214},
                         {qv_erfcx(26.1), 0.021600627726346206},
                         {qv_erfcx(1e10), 5.641895835477563e-11},
                         {qv_erf_2(-0.2, 1), 1.0654033821601934},
                         {qv_erf_2(10, 11), 2.0884875823216785e-45},
                         {qv_erf_2(-10, -11), -2.0884875823216785e-45},
                         {qv_erfinv(1e-20), 8.86226925452758e-21},
                         {qv_erfinv(0.3), 0.2724627147267543},
                         {qv_erfinv(-0.9), -1.1630871536766743},
                         {qv_erfinv(1 - 1e-16), 5.8635847487551676},
                     });
    // The inverse reaches infinity at -1 and 1 and is NaN beyond them.
    expect_exactly({
        {qv_erf_2(0, infinity), 1},
        {qv_erfcx(infinity), 0},
        {qv_erfcx(-infinity), infinity},
        {qv_erfinv(0), 0},
        {qv_erfinv(-1), -infinity},
        {qv_erfinv(1.5), not_a_number},
    });
}

TEST(SpecialScalar, JacobiEllipticFunctions) {
    // The parameter is m, the square of the modulus. At m = 0 the functions are the circular ones
    // with dn = 1, at m = 1 the hyperbolic ones, and above 1 NaN is expected.
    const struct {
        double u, m, sn, cn, dn;
    } cases[] = {
        {0.8, 0, std::sin(0.8), std::cos(0.8), 1},
        {0.8, 0.5, 0.6909348508664388, 0.7229170297192977, 0.8725276591198047},
        {-5, 0.9, -0.1549888205594176, -0.98791622392873, 0.9891312445532395},
        {0.8, 1, std::tanh(0.8), 1 / std::cosh(0.8), 1 / std::cosh(0.8)},
        {0.8, 2, not_a_number, not_a_number, not_a_number},
    };
    for (const auto& row : cases) {
        // The results come back through pointers; starting from zero, an output left unwritten
        // fails its check.
        double sn = 0, cn = 0, dn = 0;
        qv_ellipj(row.u, row.m, &sn, &cn, &dn);
        expect_within(32, {{sn, row.sn}, {cn, row.cn}, {dn, row.dn}});
    }
}

TEST(SpecialScalar, CompleteEllipticIntegrals) {
    // At m = 0 both integrals are pi / 2. Towards m = 1 the first grows without bound while the
    // second falls to 1, and negative m is valid.
    const struct {
        double m, k, e;
    } cases[] = {
        {0, std::numbers::pi / 2, std::numbers::pi / 2},
        {0.5, 1.8540746773013719, 1.3506438810476755},
        {0.999999, 8.294051463601063, 1.0000038970261722},
        {-5, 0.955503927064044, 2.8301982463458772},
        {1, infinity, 1},
        {2, not_a_number, not_a_number},
    };
    for (const auto& row : cases) {
        double k = 0, e = 0;
        qv_ellipke(row.m, &k, &e);
        expect_within(8, {{k, row.k}, {e, row.e}});
    }
}

}  // namespace

// Bessel functions of large order at a real argument, in extended precision, by their asymptotic expansions in the
// order: Debye's for I and K (DLMF 10.41.3 and 10.41.4), and for J and Y away from the turning point x = v (DLMF
// 10.19.3 and 10.19.6), and Olver's uniform expansions in Airy functions near it (DLMF 10.20.4 and 10.20.5), with the
// Airy functions from local Taylor series about tabulated centres (DLMF 9.2.1 gives their coefficients).
//
// Every value is held as m e^e with e apart, so that overflow and underflow are decided from its logarithm before it is
// formed, and carries a first-order bound of its error: twice the first term that the expansion leaves out, the
// rounding of the sums, and that of the exponent or the phase, which their size multiplies. Negative orders follow by
// DLMF 10.4.6, 10.4.7 and 10.27.2, the Hankel functions by 10.4.3, and negative arguments by the formulas of analytic
// continuation.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arith/scalar/real.h"
#include "core/machine.h"
#include "solvers/special/bessel_value.h"
#include "solvers/special/twofold.h"
#include "solvers/special/uniform_asymptotic.h"

inline namespace arraxis {
namespace {

using Real = AsymptoticReal;
using Complex = std::complex<Real>;

constexpr Real roundoff = 0x1p-64L;
constexpr Real double_roundoff = 0x1p-53L;
constexpr Real pi = std::numbers::pi_v<Real>;

// A value is given where its error bound is within this many units of roundoff of a double of its envelope.
constexpr Real accepted_error = 4;

// Where |v^(2/3) zeta| is below this, the Airy functions serve; beyond it the terms of Debye's expansions fall below
// the roundoff within debye_count of them.
constexpr Real airy_reach = 20;

// The natural logarithms of the largest double and of the least subnormal.
constexpr Real largest_logarithm = 709.782712893383973096L;
constexpr Real smallest_logarithm = -744.440071921381262314L;
constexpr Real smallest_normal_logarithm = -708.396418532264106224L;

// m e^exponent, the bound of its error and its envelope, both in the scale of m.
struct Scaled {
    Complex mantissa;
    Real exponent = 0;
    Real error = 0;
    Real envelope = 0;
};

// a s + b t, in the scale of the larger.
Scaled combination(Complex a, const Scaled& s, Complex b, const Scaled& t) {
    const Real top = std::max(s.exponent, t.exponent);
    const Real s_factor = std::abs(a) * std::exp(s.exponent - top), t_factor = std::abs(b) * std::exp(t.exponent - top);
    const Complex first = a * std::exp(s.exponent - top) * s.mantissa,
                  second = b * std::exp(t.exponent - top) * t.mantissa;
    const Complex sum = first + second;
    return {sum, top, s_factor * s.error + t_factor * t.error + 4 * roundoff * (std::abs(first) + std::abs(second)),
            s_factor * s.envelope + t_factor * t.envelope};
}

Scaled times(Complex a, const Scaled& s) {
    return {a * s.mantissa, s.exponent, std::abs(a) * s.error, std::abs(a) * s.envelope};
}

// e^(i angle) s; the angle is exact in Real, whose sine and cosine reduce it exactly.
Scaled rotated(double angle, const Scaled& s) {
    Scaled result = times(std::polar(Real(1), Real(angle)), s);
    result.error += 4 * roundoff * result.envelope;
    return result;
}

// e^(i pi x), exact where x is a multiple of 1/2.
Complex half_turns(double x) {
    const double r = std::remainder(x, 2.0);
    if (r == 0) return 1;
    if (std::fabs(r) == 1) return -1;
    if (std::fabs(r) == 0.5) return {0, r > 0 ? 1.0L : -1.0L};
    return {std::cos(pi * r), std::sin(pi * r)};
}

// The sums of u_k(p) / v^k and of (-1)^k u_k(p) / v^k, as far as their terms fall below the roundoff, and a bound of
// their error: twice the term they stop at, and the rounding of the terms, each a polynomial of alternating
// coefficients.
template <typename T>
struct DebyeSums {
    T plus = 1, minus = 1;
    Real error = 0;
};

template <typename T>
std::optional<DebyeSums<T>> debye_sums(T p, Real v) {
    DebyeSums<T> sums;
    const Real size_of_p = std::abs(p), square_size = size_of_p * size_of_p;
    Real power = 1, rounding = 0, power_of_p = 1;
    for (int k = 1; k < debye_count; ++k) {
        power /= v;
        power_of_p *= size_of_p;
        const T term = debye_polynomial(k, p) * power;
        const Real size = std::abs(term);
        if (size < roundoff / 4 * std::min(std::abs(sums.plus), std::abs(sums.minus))) {
            sums.error = 2 * size + rounding + 2 * k * roundoff;
            return sums;
        }
        Real moduli = 0;
        for (int m = k; m >= 0; --m) moduli = moduli * square_size + std::fabs(debye_coefficients[k][m]);
        rounding += (2 * k + 4) * roundoff * moduli * power_of_p * power;
        sums.plus += term;
        sums.minus += k % 2 ? -term : term;
    }
    return std::nullopt;
}

// I and K of order v, and their scaled forms, at x > 0.
struct Modified {
    Scaled i, k, scaled_i, scaled_k;
};

// The zero of eta(z) = sqrt(1 + z^2) - asinh(1 / z), and sqrt(1 + z0^2), as sums of two doubles, from mpmath.
constexpr Split eta_zero{0.6627434193491816, 8.155323790501267e-18};
constexpr Split eta_zero_root{1.1996786402577337, 9.232436427676682e-17};

// An exponent e as a Real and the rest of it: e^e = e^value (1 + rest) to about twice the precision of a double.
struct Exponent {
    Real value, rest;
};

Exponent in_extended(Split e) {
    const Real value = Real(e.high) + e.low;
    return {value, (Real(e.high) - value) + e.low};
}

// asinh u = ln(|u| + sqrt(1 + u^2)), with the sign of u.
Split arcsinh(Split u) {
    const Split size = u.high < 0 ? negated(u) : u;
    const Split value = logarithm(add(size, square_root(add({1, 0}, multiply(size, size)))));
    return u.high < 0 ? negated(value) : value;
}

// The exponents v eta and v (eta - z) of I and K, to about twice the precision of a double, as they may be large
// where the value, with the exponential of the scaled forms, is not. In v eta the terms v sqrt(1 + z^2) and v asinh(1 /
// z) cancel where it is small: with d = z - z0 and g = d (z + z0) / (r + r0), eta = g + asinh(g / (z z0)), two terms of
// one sign. In eta - z = 1 / (r + z) - asinh(1 / z) the terms differ at least twofold.
struct Exponents {
    Exponent eta, scaled_eta;
};

Exponents modified_exponents(double v, double x) {
    const Split z = divide({x, 0}, {v, 0}), reciprocal_of_z = divide({v, 0}, {x, 0});
    // r = sqrt(1 + z^2), without the overflow of z^2.
    const Split r = z.high > 1 ? multiply(square_root(add({1, 0}, multiply(reciprocal_of_z, reciprocal_of_z))), z)
                               : square_root(add({1, 0}, multiply(z, z)));
    const Split d = divide(add(add({x, 0}, negated(exact_product(eta_zero.high, v))), {-eta_zero.low * v, 0}), {v, 0});
    const Split g = divide(multiply(d, add(z, eta_zero)), add(r, eta_zero_root));
    const Split eta = multiply(add(g, arcsinh(divide(g, multiply(z, eta_zero)))), v);
    const Split scaled_eta = multiply(add(divide({1, 0}, add(r, z)), negated(arcsinh(reciprocal_of_z))), v);
    return {in_extended(eta), in_extended(scaled_eta)};
}

std::optional<Modified> modified(Real v, double x) {
    const Real z = x / v, r = std::sqrt(1 + z * z);
    const auto sums = debye_sums(1 / r, v);
    if (!sums) return std::nullopt;
    const Exponents exponents = modified_exponents(double(v), x);
    const Real root = std::sqrt(r);
    const Real i_factor = 1 / (std::sqrt(2 * pi * v) * root), k_factor = std::sqrt(pi / (2 * v)) / root;
    // The exponent is good to about twice the precision of a double; the rest of it goes into the mantissa.
    const auto scaled = [&](Real factor, Real sum, Exponent exponent, Real sign) {
        const Real mantissa = factor * sum * (1 + sign * exponent.rest), size = std::fabs(mantissa);
        const Real error = factor * sums->error + size * (8 * roundoff + 0x1p-100L * std::fabs(exponent.value));
        return Scaled{mantissa, sign * exponent.value, error, size};
    };
    return Modified{scaled(i_factor, sums->plus, exponents.eta, 1), scaled(k_factor, sums->minus, exponents.eta, -1),
                    scaled(i_factor, sums->plus, exponents.scaled_eta, 1),
                    scaled(k_factor, sums->minus, exponents.scaled_eta, -1)};
}

// J and Y of order v at x > 0.
struct Ordinary {
    Scaled j, y;
};

// Away from the turning point, below it (DLMF 10.19.3 with tanh alpha = sqrt q): J and Y grow and decay like
// e^(-+v (alpha - tanh alpha)), and alpha - tanh alpha = q^(3/2) h / 3.
std::optional<Ordinary> below_turning_point(double v, double x, Real q, Real h) {
    const Real s = std::sqrt(q);
    const auto sums = debye_sums(1 / s, Real(v));
    if (!sums) return std::nullopt;
    // v (atanh sqrt q - sqrt q) = v q^(3/2) h / 3, to about twice the precision of a double, so that the exponent
    // keeps nearly that of Real: where q is small by the series of h, in which nothing cancels, and else directly.
    const Split square = divide(multiply(exact_sum(v, -x), exact_sum(v, x)), exact_product(v, v));
    const Split root = square_root(square);
    Exponent exponent;
    Real exponent_error;
    if (q < 0.25L) {
        const Split power = multiply(multiply(square, root), v);
        exponent = {(Real(power.high) + power.low) * h / 3, 0};
        exponent_error = 5 * roundoff * exponent.value;
    } else {
        const Split arctanh = multiply(logarithm(divide(add({1, 0}, root), add({1, 0}, negated(root)))), 0.5);
        exponent = in_extended(multiply(add(arctanh, negated(root)), v));
        exponent_error = roundoff + 0x1p-100L * exponent.value;
    }
    const Real j_factor = 1 / std::sqrt(2 * pi * v * s), y_factor = -2 * j_factor;
    const Real j = j_factor * sums->plus * (1 - exponent.rest), y = y_factor * sums->minus * (1 + exponent.rest);
    return Ordinary{
        {j, -exponent.value, j_factor * sums->error + std::fabs(j) * (exponent_error + 6 * roundoff), std::fabs(j)},
        {y, exponent.value, -y_factor * sums->error + std::fabs(y) * (exponent_error + 6 * roundoff), std::fabs(y)}};
}

// sin and cos of an angle in [0, 2], to about twice the precision of a double: their Taylor series at a quarter of
// it, whose terms left out are below 2^-110, and the double-angle formulas twice.
void sine_and_cosine(double angle, Split& sine, Split& cosine) {
    const double quarter = angle / 4;
    const Split square = exact_product(quarter, quarter);
    Split term{quarter, 0}, s = term, c{1, 0};
    Split even{1, 0};
    for (int k = 1; k <= 13; ++k) {
        even = divide(multiply(even, negated(square)), {double((2 * k - 1) * (2 * k)), 0});
        c = add(c, even);
        term = divide(multiply(term, negated(square)), {double((2 * k) * (2 * k + 1)), 0});
        s = add(s, term);
    }
    for (int doubling = 0; doubling < 2; ++doubling) {
        const Split twice_sine = multiply(multiply(s, c), 2.0);
        c = multiply(add(c, negated(s)), add(c, s));
        s = twice_sine;
    }
    sine = s;
    cosine = c;
}

// atan t for t >= 0, by a correction of the double atan: tan(beta - beta0) = (t cos beta0 - sin beta0) / (cos beta0
// + t sin beta0), whose angle is small enough to be its own arctangent.
Split arctangent(Split t) {
    const double first = std::atan(t.high);
    Split sine, cosine;
    sine_and_cosine(first, sine, cosine);
    const Split correction = divide(add(multiply(t, cosine), negated(sine)), add(cosine, multiply(t, sine)));
    return add({first, 0}, correction);
}

// The phase v (tan beta - beta) of H at x = v sec beta > v, reduced to [-pi, pi]: tan beta = sqrt(x^2 - v^2) / v, and
// the two terms of about the size of x are taken to about twice the precision of a double, as the phase must keep its
// digits after the point; nothing once it passes 2^50.
std::optional<Real> oscillation_phase(double v, double x) {
    const Split root = square_root(multiply(exact_sum(x, -v), exact_sum(x, v)));
    const Split beta = arctangent(divide(root, {v, 0}));
    const Split phase = add(root, negated(multiply(beta, v)));
    if (!(std::fabs(phase.high) < 0x1p50)) return std::nullopt;
    constexpr Split two_pi{6.283185307179586, 2.4492935982947064e-16};
    const double turns = std::nearbyint(phase.high / two_pi.high);
    const Split reduced = add(add(phase, negated(exact_product(turns, two_pi.high))), {-turns * two_pi.low, 0});
    return Real(reduced.high) + reduced.low;
}

// Beyond it (DLMF 10.19.6 with tan beta = sqrt(-q)): H = J + i Y = sqrt(2 / (pi v tan beta)) e^(i xi) sum u_k(i cot
// beta) (-1)^k / v^k, where xi = v (tan beta - beta) - pi / 4.
std::optional<Ordinary> above_turning_point(Real v, double x, Real q) {
    const Real sigma = std::sqrt(-q);
    const auto sums = debye_sums(Complex(0, 1 / sigma), v);
    const auto phase = oscillation_phase(double(v), x);
    if (!sums || !phase) return std::nullopt;
    const Real factor = std::sqrt(2 / (pi * v * sigma));
    const Complex hankel = factor * std::polar(Real(1), *phase - pi / 4) * sums->minus;
    const Real envelope = std::abs(hankel);
    const Real error = factor * sums->error + envelope * 12 * roundoff;
    return Ordinary{{hankel.real(), 0, error, envelope}, {hankel.imag(), 0, error, envelope}};
}

// Ai, Ai', Bi and Bi' at the centres -24, -23.5, ..., 24, from mpmath (tests/solvers/turning_point_tables.py).
constexpr Real airy_step = 0.5L, airy_first_centre = -24;
constexpr Real airy_at_centres[][4] = {
    {-1.49836590081886533289e-1L, 1.00867440767719700957L, -2.0621104602689683968e-1L, -7.36202561843073286872e-1L},
    {2.49048926921211096863e-1L, -2.89672064320503993175e-1L, 6.03005602288153187197e-2L, 1.20796544735886827639L},
    {-2.26934053374082875116e-1L, -5.87335090044939794606e-1L, 1.21951968900328556719e-1L, -1.08702599667543368227L},
    {8.17235009040366457202e-2L, 1.16693605500273035545L, -2.45816934556388009368e-1L, 3.84922843144389915396e-1L},
    {1.16144153760514129276e-1L, -1.09241275127083367279L, 2.33181122304421416096e-1L, 5.47421912891945698787e-1L},
    {-2.50385042987495251017e-1L, 3.54902532239253279523e-1L, -7.71668768753138114938e-2L, -1.16190313408727225857L},
    {2.26358493678988966254e-1L, 6.21294449908927072408e-1L, -1.34987305578277475954e-1L, 1.0357155970136586027L},
    {-4.46256803970119098164e-2L, -1.183933019705147497L, 2.61362137869230292114e-1L, -1.98868028021685981091e-1L},
    {-1.7640612707798468959e-1L, 8.92862856736471238398e-1L, -2.00139309322651349284e-1L, -7.91429033839536479356e-1L},
    {2.67800272102583945755e-1L, 8.77410883437571357013e-2L, -1.90916422575766241433e-2L, 1.18235415605758114923L},
    {-1.41661276880422656367e-1L, -1.00496112500513959351L, 2.30121090094588314668e-1L, -6.14473753956074056762e-1L},
    {-1.12088539775540476119e-1L, 1.0646439622797084436L, -2.47870690720432925207e-1L, -4.85472038364935658579e-1L},
    {2.71204540804414221584e-1L, -1.59038915204968015774e-1L, 3.83724885083839980748e-2L, 1.15118709410864179872L},
    {-1.7266059066222626782e-1L, -9.02404920480841689859e-1L, 2.15120245578695334978e-1L, -7.19239506839572813826e-1L},
    {-1.05262300290952390232e-1L, 1.05868457664466007739L, -2.57135921002343182145e-1L, -4.37802065790987509465e-1L},
    {2.78868480560550838309e-1L, -9.46225799635321399998e-2L, 2.43335984326956927152e-2L, 1.13317710802271043735L},
    {-1.43057931669099697777e-1L, -9.74764441621272717957e-1L, 2.43123151428227216688e-1L, -5.68455605976135372723e-1L},
    {-1.66447954090419767388e-1L, 9.04937935430212199507e-1L, -2.30526530754712210735e-1L, -6.59050956680073411988e-1L},
    {2.78217490870828929528e-1L, 2.72374204308642020826e-1L, -6.91265945310100611859e-2L, 1.07642975308437478674L},
    {-3.05974189395514228212e-2L, -1.09532127288053921503L, 2.87492243517527755238e-1L, -1.11562222867033313456e-1L},
    {-2.65983482784077798385e-1L, 4.43024877002843641172e-1L, -1.19665552797624523133e-1L, -9.97411818949333524054e-1L},
    {1.90981243296220292685e-1L, 8.26432751425254237939e-1L, -2.23950103580022791467e-1L, 6.97608747334081857418e-1L},
    {1.71510439370537044632e-1L, -8.71519677879953366722e-1L, 2.42613229092627199333e-1L, 6.23097248819287733537e-1L},
    {-2.76274561381160248225e-1L, -4.19331330419505164406e-1L, 1.17033367257392776602e-1L, -9.74516536167174072156e-1L},
    {-6.65551750543731294742e-2L, 1.0231104533679707299L, -2.95719912078073056729e-1L, -2.36732197831123316326e-1L},
    {3.054229700435926564e-1L, 8.77241543217844430536e-2L, -2.3909272355945757549e-2L, 1.0353264046930834409L},
    {-8.75958925570238128997e-3L, -1.02732787366457942146L, 3.09654767426781886333e-1L, -2.2022995314464466559e-2L},
    {-3.11926035051050600855e-1L, 9.09574873906816728789e-2L, -3.03561232640210131781e-2L, -1.01161408163037751865L},
    {4.02412384864431906894e-2L, 9.96265044132790055905e-1L, -3.14679829643838633162e-1L, 1.19414113399909238278e-1L},
    {3.19103247719128201376e-1L, -1.08095318811871238996e-1L, 3.77854324894665022656e-2L, 9.84714070002119703921e-1L},
    {-2.21337215473414036742e-2L, -9.75663980926331594713e-1L, 3.24947323455244917919e-1L, -5.74005138436692543927e-2L},
    {-3.30290237630208879022e-1L, -3.23133482846391358729e-2L, 7.75443644765840443195e-3L, -9.62969165120174798136e-1L},
    {-5.27050503563862026221e-2L, 9.35560938198306551026e-1L, -3.3125158075113785997e-1L, -1.5945049781298138935e-1L},
    {3.21775716380647875267e-1L, 3.1880950669855459621e-1L, -1.12463485076490806384e-1L, 8.77802281545760922368e-1L},
    {1.8428083525050563728e-1L, -7.71008168410126547731e-1L, 2.93762071854414020124e-1L, 4.98244590058113488746e-1L},
    {-2.38020301997115803594e-1L, -6.74952492513202172999e-1L, 2.61012657636483951817e-1L, -5.97170666291622016976e-1L},
    {-3.29145173629823105231e-1L, 3.4593548728134289493e-1L, -1.46698376670557037875e-1L, -8.12898785105067000425e-1L},
    {1.7781541276574975603e-2L, 8.64197217771398390772e-1L, -3.67813453915711991095e-1L, 2.51115830736309259888e-2L},
    {3.50761009024114319788e-1L, 3.27192818554443136795e-1L, -1.3836913490160057685e-1L, 7.78411773001899246094e-1L},
    {2.92152781055959466882e-1L, -5.23362532315747700708e-1L, 2.53872657696932636801e-1L, 6.34744767773663709733e-1L},
    {-7.02655329492895150991e-2L, -7.90628575368581380296e-1L, 3.92234705706999289554e-1L, -1.1667056743834089368e-1L},
    {-3.75533823140431911934e-1L, -3.43443433454048146288e-1L, 1.68939837481058611843e-1L, -6.93116284907288801752e-1L},
    {-3.78814293677658074347e-1L, 3.14583769216598813651e-1L, -1.98289626374926543221e-1L, -6.75611222685258537668e-1L},
    {-1.12325067692966089187e-1L, 6.78852734264794363372e-1L, -4.32422471840705293028e-1L, -2.20420154874629587683e-1L},
    {2.27407428201685575992e-1L, 6.18259020741691041406e-1L, -4.12302587956398488083e-1L, 2.78795166921169522685e-1L},
    {4.64256577748869406474e-1L, 3.09186967202410420416e-1L, -1.91784861157041220013e-1L, 5.57908103021897354132e-1L},
    {5.355608832923521188e-1L, -1.0160567116645209395e-2L, 1.03997389496944611889e-1L, 5.92375626422792350817e-1L},
    {4.75728091610539588799e-1L, -2.04081670339547386145e-1L, 3.8035265975105385017e-1L, 5.0593371362384716657e-1L},
    {3.5502805388781723926e-1L, -2.58819403792806798405e-1L, 6.14926627446000735151e-1L, 4.48288357353826357915e-1L},
    {2.31693606480833489769e-1L, -2.24910532664683893136e-1L, 8.542770431031554933e-1L, 5.44572564140592301827e-1L},
    {1.35292416312881415524e-1L, -1.59147441296793212788e-1L, 1.20742359495287125944L, 9.32435933392775632959e-1L},
    {7.17494970081054096736e-2L, -9.73820128423013192185e-2L, 1.87894150374789500091L, 1.88621225484816548869L},
    {3.49241304232743791353e-2L, -5.3090384433653631704e-2L, 3.29809499997821471028L, 4.10068204993288988938L},
    {1.57259233804704899953e-2L, -2.62508810359032303649e-2L, 6.48166073846057860807L, 9.42142331733430175558L},
    {6.59113935746071914426e-3L, -1.19129767059513184738e-2L, 1.40373289637302320317e+1L, 2.29222149663821701851e+1L},
    {2.58409878698963496328e-3L, -5.00441396795258283203e-3L, 3.30555067546114794143e+1L, 5.91643195813609870346e+1L},
    {9.51563851204801873621e-4L, -1.95864095020417890014e-3L, 8.38470714084681399226e+1L, 1.61926683504613401843e+2L},
    {3.30250323514308983659e-4L, -7.17866567557508888694e-4L, 2.27588081835599718461e+2L, 4.69135077327966397951e+2L},
    {1.0834442813607441735e-4L, -2.47413890868462476e-4L, 6.57792044171171182441e+2L, 1.43581908021798251867e+3L},
    {3.36853119085998144253e-5L, -8.04633913055651433797e-5L, 2.01658003865953139444e+3L, 4.63255373313904242045e+3L},
    {9.94769436025288957024e-6L, -2.47652003970349547542e-5L, 6.53644610480986345376e+3L, 1.57256026219304768394e+4L},
    {2.79588234320491358546e-6L, -7.23193146660179255981e-6L, 2.23406077183969981579e+4L, 5.60624958425228607482e+4L},
    {7.49212886399716708077e-7L, -2.00815089473879199117e-6L, 8.03277907094302470054e+4L, 2.09552670873971319506e+5L},
    {1.91725606751343075165e-7L, -5.31271395972054468479e-7L, 3.03229615112533402294e+5L, 8.19987835358799620932e+5L},
    {4.69220761609923162565e-8L, -1.34143929790678657429e-7L, 1.19958600412445993088e+6L, 3.35434231274453887651e+6L},
    {1.09970097551955065095e-8L, -3.23772544044760225589e-8L, 4.96531954147130198106e+6L, 1.43263010306620583342e+7L},
    {2.47116843087248984329e-9L, -7.48064138965894641276e-9L, 2.14728688914353490934e+7L, 6.38074897809082138545e+7L},
    {5.33026370461749162659e-10L, -1.65663945937406662626e-9L, 9.68922655804510928322e+7L, 2.96034763868005038666e+8L},
    {1.10475325528986859336e-10L, -3.52063367673892363662e-10L, 4.55641153548225141e+8L, 1.42923613448286577612e+9L},
    {2.20227451928340164353e-11L, -7.18769678145156709134e-11L, 2.23055444113669522915e+9L, 7.17369224528329918014e+9L},
    {4.2262758649603595913e-12L, -1.41114412466285173355e-11L, 1.13557825304304762851e+10L,
     3.74001681969269770153e+10L},
    {7.81429018396285434613e-13L, -2.6666799675045314059e-12L, 6.00656801588960365605e+10L,
     2.02365072766383857449e+11L},
    {1.39318468887536083905e-13L, -4.85473655498530846299e-13L, 3.29807225829074176185e+11L,
     1.1355075024433707424e+12L},
    {2.39682782607804993628e-14L, -8.5213465646738564453e-14L, 1.8782919356220518674e+12L, 6.60264868136429539058e+12L},
    {3.98177607883333536302e-15L, -1.44320805739726260445e-14L, 1.10867067190594047471e+13L,
     3.97575449699083454037e+13L},
    {6.39167387674186665068e-16L, -2.36014254392431128544e-15L, 6.77744902657079072208e+13L,
     2.47747978649419038606e+14L},
    {9.92020549119237726632e-17L, -3.72931011001790067971e-16L, 4.28805361786534149538e+14L,
     1.5966914115880027886e+15L},
    {1.4895374549659271953e-17L, -5.69738820618578061067e-17L, 2.80612483200504044275e+15L,
     1.06364603606365231376e+16L},
    {2.16496252073799229899e-18L, -8.42056795401777276612e-18L, 1.89820995674935896848e+16L,
     7.31974920340701049619e+16L},
    {3.04753815245601268417e-19L, -1.20468320445344374227e-18L, 1.32654922780092827692e+17L,
     5.20100884035879501676e+17L},
    {4.15688882891702439475e-20L, -1.66918867683818095592e-19L, 9.57212390604918652584e+17L,
     3.81374350712186265588e+18L},
    {5.4969111729670607636e-21L, -2.24110854252529725748e-20L, 7.12811271519508131358e+18L,
     2.88454985378880417188e+19L},
    {7.05019729838861454244e-22L, -2.91714821929331379326e-21L, 5.47530381133058698241e+19L,
     2.24940029106572692723e+20L},
    {8.77422082329470973752e-23L, -3.68294962879009669192e-22L, 4.33615918354300699837e+20L,
     1.80769701178078440854e+21L},
    {1.06004668252479556563e-23L, -4.51200186068194188917e-23L, 3.53891825035656866999e+21L,
     1.49647965032878506843e+22L},
    {1.24373376697194045747e-24L, -5.36617882341472770938e-24L, 2.97520959111072231813e+22L,
     1.27563328556779909375e+23L},
    {1.41770437779335271894e-25L, -6.19814582713001505857e-25L, 2.57553555223445854574e+23L,
     1.11923500633958878107e+24L},
    {1.57059056151781837758e-26L, -6.95553223646362425786e-26L, 2.29482196854864866697e+24L,
     1.01040212694630985902e+25L},
    {1.69167286867054031355e-27L, -7.58639162574835496052e-27L, 2.10376504965110381449e+25L,
     9.38183933613396434911e+25L},
    {1.77213635431494210405e-28L, -8.04515679375548958942e-28L, 1.98359929862883354592e+26L,
     8.95677198104916148752e+26L},
    {1.80613844247038337948e-29L, -8.29813025830044574986e-29L, 1.92294462486380835129e+27L,
     8.7889960528431639126e+27L},
    {1.79150801726944136463e-30L, -8.32758375165568946968e-30L, 1.91597119702290587852e+28L,
     8.86157240513378081374e+28L},
    {1.72996024035369828529e-31L, -8.13377403844754027537e-31L, 1.96145814091862286905e+29L,
     9.17762786908182596955e+29L},
    {1.62680085685162156069e-32L, -7.73456518055552541012e-32L, 2.06253078441225230799e+30L,
     9.76038939404641386446e+30L},
    {1.49018609576720609103e-33L, -7.16278857286630381026e-33L, 2.22700547962286089454e+31L,
     1.0655997437051948063e+32L},
    {1.33007862893943276023e-34L, -6.46186852331631329431e-34L, 2.46839191489190158448e+32L,
     1.19395682742405410632e+33L},
    {1.15708108539854246586e-35L, -5.68050616012267829641e-35L, 2.80773183681073145246e+33L,
     1.37256159691979614303e+34L},
};

// Ai, Ai', Bi, Bi' at w, and a bound of the error of each, relative to the larger modulus of the function and its
// derivative at the centre.
struct Airy {
    Real ai, ai_prime, bi, bi_prime, error;
};

// The Taylor series about the nearest centre c: with y(c + d) = sum a_n d^n, y'' = w y gives
// (n + 1) (n + 2) a_(n+2) = c a_n + a_(n-1). As |d| <= 1/4 and |c| <= 24, 26 terms leave out less than the roundoff.
Airy airy_near(Real w) {
    const int index = static_cast<int>(std::lround((w - airy_first_centre) / airy_step));
    const Real centre = airy_first_centre + airy_step * index, d = w - centre;
    const auto& at_centre = airy_at_centres[index];
    Airy airy{};
    for (int function = 0; function < 2; ++function) {
        Real before = 0, a = at_centre[2 * function], b = at_centre[2 * function + 1];  // a_(n-1), a_n, a_(n+1)
        Real value = a, derivative = 0, power = 1;
        for (int n = 0; n < 26; ++n) {
            // Here a = a_n and b = a_(n+1); the derivative takes (n + 1) a_(n+1) d^n.
            derivative += (n + 1) * b * power;
            power *= d;
            value += b * power;
            const Real next = (centre * a + before) / ((n + 1) * (n + 2));
            before = a;
            a = b;
            b = next;
        }
        (function == 0 ? airy.ai : airy.bi) = value;
        (function == 0 ? airy.ai_prime : airy.bi_prime) = derivative;
    }
    airy.error = 16 * roundoff;
    return airy;
}

// Near the turning point, Olver's expansions with A_0 to A_3 and B_0 to B_2, whose first terms left out are about
// those of A_3 and B_2 times v^-2; w = v^(2/3) zeta.
Ordinary near_turning_point(Real v, Real q, Real h, Real w) {
    const Airy airy = airy_near(w);
    const Real square = 1 / (v * v), cube_root_of_h = std::cbrt(h);
    Real a_sum = 0, b_series = 0;
    for (int k = olver_a_count; k >= 0; --k) a_sum = a_sum * square + olver_a_at(k, q);
    for (int k = olver_b_count - 1; k >= 0; --k) b_series = b_series * square + olver_b_series_at(k, q);
    const Real b_factor_of_h = -std::cbrt(Real(2)) / cube_root_of_h;
    const Real b_sum = b_factor_of_h * b_series;
    Real last_a = std::fabs(olver_a_at(olver_a_count, q)),
         last_b = std::fabs(b_factor_of_h * olver_b_series_at(olver_b_count - 1, q));
    for (int k = 0; k <= olver_a_count; ++k) last_a *= square;
    for (int k = 0; k < olver_b_count; ++k) last_b *= square;
    const Real last_terms = last_a + last_b;
    const Real cube_root = std::cbrt(v);
    const Real factor = std::cbrt(Real(2)) * std::sqrt(cube_root_of_h) / cube_root;
    const Real a_factor = factor * a_sum, b_factor = factor * b_sum / (cube_root * v);
    // w carries a few units of roundoff, which the derivatives w y multiply.
    const Real w_error = 12 * roundoff * std::fabs(w);
    const auto part = [&](Real value, Real derivative) {
        const Real sum = a_factor * value + b_factor * derivative;
        const Real size = std::fabs(a_factor * value) + std::fabs(b_factor * derivative);
        const Real error = (airy.error + 8 * roundoff) * size +
                           20 * factor * last_terms * (std::fabs(value) + std::fabs(derivative)) +
                           std::fabs(a_factor) * (std::fabs(derivative) * w_error) +
                           std::fabs(b_factor) * std::fabs(w * value) * w_error;
        return Scaled{sum, 0, error, std::fabs(sum)};
    };
    return Ordinary{part(airy.ai, airy.ai_prime), times(-1, part(airy.bi, airy.bi_prime))};
}

// J and Y of order v at x > 0, with q = 1 - (x / v)^2 formed without cancellation. Beyond the turning point, and
// within it at once, J and Y have the envelope |H| = sqrt(J^2 + Y^2); below it each is its own envelope.
std::optional<Ordinary> ordinary(Real v, double x) {
    const Real q = (v - x) * (v + x) / (v * v);
    const Real h = olver_h(q);
    const Real w = std::cbrt(v * v / 4) * q * std::cbrt(h * h);
    std::optional<Ordinary> result;
    if (std::fabs(w) < airy_reach) {
        result = near_turning_point(v, q, h, w);
    } else {
        result = q > 0 ? below_turning_point(double(v), x, q, h) : above_turning_point(v, x, q);
    }
    if (result && q <= 0) {
        const Real modulus = std::hypot(std::abs(result->j.mantissa), std::abs(result->y.mantissa));
        result->j.envelope = result->y.envelope = modulus;
    } else if (result && std::fabs(w) < airy_reach) {
        result->y.envelope = std::hypot(std::abs(result->j.mantissa), std::abs(result->y.mantissa));
    }
    return result;
}

BesselValue settled(std::complex<double> value) {
    const bool finite = std::isfinite(value.real()) && std::isfinite(value.imag());
    return {value, finite ? BesselCode::success : BesselCode::overflow};
}

// The value as a double, or its overflow or underflow, decided from its logarithm where the bound leaves no doubt of
// it; nothing where the bound is too large.
std::optional<BesselValue> settle(const Scaled& s, bool complex_valued) {
    const Real size = std::max(std::fabs(s.mantissa.real()), std::fabs(s.mantissa.imag()));
    if (size == 0) return std::nullopt;
    const Real doubt = s.error / size;
    if (!(doubt < 1e-3L)) return std::nullopt;
    const Real logarithm = s.exponent + std::log(size);
    if (logarithm > largest_logarithm + 2 * doubt || logarithm < smallest_logarithm - 1) {
        const auto part = [&](Real m) {
            if (m == 0) return 0.0;
            const Real part_logarithm = s.exponent + std::log(std::fabs(m));
            if (part_logarithm > largest_logarithm + 2 * doubt) return std::copysign(ieee_inf, double(m));
            return std::copysign(double(std::exp(part_logarithm)), double(m));
        };
        const std::complex<double> value(part(s.mantissa.real()), complex_valued ? part(s.mantissa.imag()) : 0);
        return settled(value);
    }
    const Real rounding = double_roundoff * (std::fabs(s.mantissa.real()) + std::fabs(s.mantissa.imag()));
    // Subnormal results are rounded to their absolute precision, which the bound leaves alone.
    const bool subnormal = logarithm < smallest_normal_logarithm;
    if (!subnormal && !(s.error + rounding <= accepted_error * double_roundoff * s.envelope)) return std::nullopt;
    const Real scale = std::exp(s.exponent);
    const std::complex<double> value(double(s.mantissa.real() * scale),
                                     complex_valued ? double(s.mantissa.imag() * scale) : 0);
    return settled(value);
}

// The function at x > 0.
std::optional<Scaled> on_positive_axis(BesselKind kind, double order, bool scaled, double x) {
    const double v = std::fabs(order);
    const bool whole = is_whole(order), reflected = order < 0 && !whole;
    const Real whole_sign = order < 0 && whole ? alternating_sign(v) : 1;
    const Complex turn = half_turns(v);
    if (kind == BesselKind::i || kind == BesselKind::k) {
        const auto m = modified(v, x);
        if (!m) return std::nullopt;
        const Scaled& i = scaled ? m->scaled_i : m->i;
        if (kind == BesselKind::k) return scaled ? m->scaled_k : m->k;
        if (!reflected) return i;
        // The scaled K of the reflection formula takes e^-x twice, as the scaled I takes it once.
        Scaled k = m->k;
        if (scaled) k.exponent -= x;
        return combination(1, i, 2 / pi * turn.imag(), k);
    }
    const auto jy = ordinary(v, x);
    if (!jy) return std::nullopt;
    switch (kind) {
        case BesselKind::j:
            if (!reflected) return times(whole_sign, jy->j);
            return combination(turn.real(), jy->j, -turn.imag(), jy->y);
        case BesselKind::y:
            if (!reflected) return times(whole_sign, jy->y);
            return combination(turn.imag(), jy->j, turn.real(), jy->y);
        default: {
            const bool first = kind == BesselKind::hankel_1;
            const Real side = first ? 1 : -1;
            const Complex factor = order < 0 ? (first ? turn : std::conj(turn)) : Complex(1);
            Scaled hankel = combination(factor, jy->j, factor * Complex(0, side), jy->y);
            if (scaled) hankel = rotated(-side * x, hankel);
            return hankel;
        }
    }
}

// The function at -x < 0, on the upper side of the cut (DLMF 10.11.1, 10.11.2, 10.11.5 and 10.34.1, 10.34.2 with
// m = 1), from its values at x.
std::optional<Scaled> on_negative_axis(BesselKind kind, double order, bool scaled, double x) {
    const auto at = [&](BesselKind at_kind, double at_order) { return on_positive_axis(at_kind, at_order, scaled, x); };
    const Complex turn = half_turns(order), back = std::conj(turn);
    switch (kind) {
        case BesselKind::j:
        case BesselKind::i: {
            const auto value = at(kind, order);
            return value ? std::optional(times(turn, *value)) : std::nullopt;
        }
        case BesselKind::y: {
            const auto y = at(BesselKind::y, order), j = at(BesselKind::j, order);
            if (!y || !j) return std::nullopt;
            return combination(back, *y, Complex(0, 2 * turn.real()), *j);
        }
        case BesselKind::k: {
            const double v = std::fabs(order);
            // The scaled K takes e^-x here, where the K at x would take e^x.
            auto k = on_positive_axis(BesselKind::k, v, false, x);
            const auto i = at(BesselKind::i, v);
            if (!k || !i) return std::nullopt;
            if (scaled) k->exponent -= x;
            return combination(std::conj(half_turns(v)), *k, Complex(0, -pi), *i);
        }
        case BesselKind::hankel_1: {
            const auto h2 = at(BesselKind::hankel_2, order);
            return h2 ? std::optional(times(-back, *h2)) : std::nullopt;
        }
        default: {
            auto h2 = at(BesselKind::hankel_2, order);
            const auto h1 = at(BesselKind::hankel_1, order);
            if (!h2 || !h1) return std::nullopt;
            if (scaled) h2 = rotated(-2 * x, *h2);
            return combination(2 * turn.real(), *h2, turn, *h1);
        }
    }
}

}  // namespace

std::optional<BesselValue> bessel_of_large_order(const BesselFunction& function, double x) {
    if (is_airy(function.kind) || !(std::fabs(function.order) >= smallest_large_order) || x == 0 || !std::isfinite(x)) {
        return std::nullopt;
    }
    const auto value = x > 0 ? on_positive_axis(function.kind, function.order, function.scaled, x)
                             : on_negative_axis(function.kind, function.order, function.scaled, -x);
    if (!value) return std::nullopt;
    return settle(*value, true);
}

}  // namespace arraxis

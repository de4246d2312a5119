// Bessel and Airy functions anywhere in the complex plane, by the ball arithmetic of Arb: every number carries a bound
// of its error, and the precision is raised until that of the result is below the rounding of a double.
#include "solvers/special/arb/module.h"

#include <acb_hypgeom.h>

#include <algorithm>
#include <cmath>

inline namespace arraxis {
namespace {

constexpr slong first_precision = 80;
constexpr slong wanted_bits = 54;

// Whatever is smaller than 2 to this power rounds to 0.
constexpr slong underflow_exponent = -1076;

// Arb keeps constants and numbers for each thread, until that thread asks for their release.
struct ThreadCaches {
    ~ThreadCaches() { flint_cleanup(); }
};

class Ball {
public:
    explicit Ball(std::complex<double> z = 0) {
        acb_init(&ball_);
        acb_set_d_d(&ball_, z.real(), z.imag());
    }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    ~Ball() { acb_clear(&ball_); }

    operator acb_ptr() { return &ball_; }

    bool is_accurate() const {
        return acb_rel_accuracy_bits(&ball_) >= wanted_bits || (underflows(&ball_.real) && underflows(&ball_.imag));
    }

    std::complex<double> rounded() const { return {rounded(&ball_.real), rounded(&ball_.imag)}; }

private:
    static bool underflows(arb_srcptr part) {
        return arb_is_finite(part) && arf_cmpabs_2exp_si(arb_midref(part), underflow_exponent) < 0 &&
               mag_cmp_2exp_si(arb_radref(part), underflow_exponent) < 0;
    }

    // A part that may be 0 is noise beside the other part; taking it for 0 keeps real values real.
    static double rounded(arb_srcptr part) {
        return arb_contains_zero(part) ? 0 : arf_get_d(arb_midref(part), ARF_RND_NEAR);
    }

    acb_struct ball_;
};

// The side of the Hankel function H = J + side i Y.
double side_of(BesselKind kind) { return kind == BesselKind::hankel_1 ? 1 : -1; }

// Where H decays J and Y cancel, so there H = (2 / pi) exp(-side i pi (order + 1) / 2) K(order, -side i z) is used.
void hankel(Ball& value, double side, Ball& order, std::complex<double> z, slong precision) {
    Ball term;
    if (side * z.imag() <= 0) {
        acb_hypgeom_bessel_jy(value, term, order, Ball(z), precision);
        acb_addmul(value, term, Ball({0, side}), precision);
        return;
    }
    acb_hypgeom_bessel_k(value, order, Ball({side * z.imag(), -side * z.real()}), precision);
    acb_add_ui(term, order, 1, precision);
    acb_mul(term, term, Ball(-side / 2), precision);
    acb_exp_pi_i(term, term, precision);
    acb_mul(value, value, term, precision);
    acb_const_pi(term, precision);
    acb_div(value, value, term, precision);
    acb_mul_2exp_si(value, value, 1);
}

void evaluate(Ball& value, const BesselFunction& function, std::complex<double> z, slong precision) {
    Ball order(function.order), argument(z);
    const auto airy_output = [&](BesselKind kind, int derivative) {
        return function.kind == kind && function.order == derivative ? acb_ptr{value} : nullptr;
    };
    switch (function.kind) {
        case BesselKind::j: return acb_hypgeom_bessel_j(value, order, argument, precision);
        case BesselKind::y: return acb_hypgeom_bessel_y(value, order, argument, precision);
        case BesselKind::i: return acb_hypgeom_bessel_i(value, order, argument, precision);
        case BesselKind::k: return acb_hypgeom_bessel_k(value, order, argument, precision);
        case BesselKind::hankel_1:
        case BesselKind::hankel_2: return hankel(value, side_of(function.kind), order, z, precision);
        default:
            return acb_hypgeom_airy(airy_output(BesselKind::airy_ai, 0), airy_output(BesselKind::airy_ai, 1),
                                    airy_output(BesselKind::airy_bi, 0), airy_output(BesselKind::airy_bi, 1), argument,
                                    precision);
    }
}

std::complex<double> logarithm_of_scale(BesselKind kind, std::complex<double> z) {
    switch (kind) {
        case BesselKind::j:
        case BesselKind::y: return -std::fabs(z.imag());
        case BesselKind::i: return -std::fabs(z.real());
        case BesselKind::k: return z;
        default: return side_of(kind) * std::complex<double>(z.imag(), -z.real());
    }
}

// Far below a huge order nothing cancels, so that more bits than those of the order itself would only cost time.
// Elsewhere the series cancel about as many bits as the order and the argument have units, at most up to orders of
// some tens of thousands, where a value takes about a second.
slong last_precision(double order, std::complex<double> z) {
    const double n = std::fabs(order), modulus = std::abs(z);
    if (n >= std::max(1e6, 3 * modulus)) return 4 * first_precision + 2 * std::ilogb(order);
    return std::clamp<slong>(static_cast<slong>(3 * std::min(std::max(n, modulus), 1e5)), 10240, 81920);
}

void apply_scale(Ball& value, BesselKind kind, std::complex<double> z, slong precision) {
    Ball scale(logarithm_of_scale(kind, z));
    acb_exp(scale, scale, precision);
    acb_mul(value, value, scale, precision);
}

}  // namespace

bool arraxis_arb_bessel(const BesselFunction& function, std::complex<double> z, std::complex<double>& result) {
    thread_local const ThreadCaches caches;
    Ball value;
    for (slong precision = first_precision; precision <= last_precision(function.order, z); precision *= 2) {
        evaluate(value, function, z, precision);
        if (function.scaled) apply_scale(value, function.kind, z, precision);
        if (!value.is_accurate()) continue;
        result = value.rounded();
        return true;
    }
    return false;
}

}  // namespace arraxis

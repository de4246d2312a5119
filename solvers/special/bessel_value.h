// Single values of the Bessel and Airy functions. Only the sources behind this header know Boost.Math and Arb.
#pragma once

#include <complex>
#include <limits>
#include <optional>
#include <string>

inline namespace arraxis {

enum class BesselKind { j, y, i, k, hankel_1, hankel_2, airy_ai, airy_bi };

inline bool is_airy(BesselKind kind) { return kind == BesselKind::airy_ai || kind == BesselKind::airy_bi; }

// Programs see these numbers, which are those of the AMOS routines, but for the last: without the module of ball
// arithmetic the call fails, and its error has been reported.
enum class BesselCode { success = 0, bad_input = 1, overflow = 2, no_convergence = 5, unavailable = -1 };

// The order of an Airy function is that of its derivative, 0 or 1, and it is never scaled.
struct BesselFunction {
    BesselKind kind;
    double order;
    bool scaled;
};

struct BesselValue {
    std::complex<double> value;
    BesselCode code = BesselCode::success;
};

inline constexpr BesselValue bad_bessel_input{std::numeric_limits<double>::quiet_NaN(), BesselCode::bad_input};

// The principal value at any z; the negative real axis belongs to the upper half-plane.
BesselValue bessel_value(const BesselFunction& function, std::complex<double> z);

// From this order on, in modulus, the asymptotic expansions in the order serve a real argument other than 0: they give
// the value or its overflow, decided from its logarithm, or nothing where the bound of their error is too large.
inline constexpr double smallest_large_order = 1000;
std::optional<BesselValue> bessel_of_large_order(const BesselFunction& function, double x);

// The fast route behind it, for a finite order and a finite argument, which is 0 only for an Airy function. It gives
// nothing where it cannot vouch for the result, and ball arithmetic then takes over.
std::optional<std::complex<double>> bessel_on_real_axis(const BesselFunction& function, double x);

// The value by the ball arithmetic of the module in that file, loaded for this call alone: nothing where no precision
// suffices, and where the module cannot be loaded, after the error hook has heard why.
std::optional<std::complex<double>> bessel_by_module(const std::string& file, const BesselFunction& function,
                                                     std::complex<double> z);

}  // namespace arraxis

// The properties of IEEE doubles, and byte orders.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "arraxis/value.h"

inline namespace arraxis {

inline constexpr double machine_eps = std::numeric_limits<double>::epsilon();
inline constexpr double machine_realmin = std::numeric_limits<double>::min();
inline constexpr double machine_realmax = std::numeric_limits<double>::max();
inline constexpr double ieee_inf = std::numeric_limits<double>::infinity();
inline constexpr double ieee_nan = std::bit_cast<double>(std::uint64_t{0x7FFFFFFFFFFFFFFF});

// By number, as numerical routines traditionally ask: 1 realmin, 2 realmax, 3 eps/2, 4 eps, 5 log10(2), 6 Inf, 7 NaN.
double d1mach(int which);

// 9 the largest int, 14 the binary digits of a double, 15 its smallest exponent and 16 its largest.
int i1mach(int which);

enum class machine_format { unknown = -1, little_endian, big_endian };

inline constexpr machine_format native_machine_format =
    std::endian::native == std::endian::big ? machine_format::big_endian : machine_format::little_endian;

// The byte order that "b", "ieee-be", "l", "ieee-le", "n" or "native" names.
machine_format parse_machine_format(const M<double>& name);

const char* machine_format_name(machine_format format);

}  // namespace arraxis

// Bit operations on whole numbers held in doubles.
#include <cstdint>
#include <functional>

#include "arith/scalar/real.h"

inline namespace arraxis {
namespace {

// The bits of trunc(x). Each 32-bit half of a negative number is its own two's complement, so that -1 is 2^32 - 1;
// NaN and what lies beyond 64 bits have no bits set.
std::uint64_t bits_of(double x) {
    if (!(std::fabs(x) < 0x1p64)) return 0;
    const auto high = static_cast<std::int64_t>(x * 0x1p-32);
    const auto low = static_cast<std::int64_t>(x - static_cast<double>(high) * 0x1p32);
    return static_cast<std::uint64_t>(high) << 32 | static_cast<std::uint32_t>(low);
}

template <class Operation>
double bitop64(double a, double b, Operation operation) {
    return static_cast<double>(operation(bits_of(a), bits_of(b)));
}

// The value of bit n, the lowest being bit 1.
double bit_value(double n) { return qv_pow2(std::trunc(n) - 1); }

}  // namespace

double qv_bitand(double a, double b) { return bitop64(a, b, std::bit_and()); }
double qv_bitor(double a, double b) { return bitop64(a, b, std::bit_or()); }
double qv_bitxor(double a, double b) { return bitop64(a, b, std::bit_xor()); }
double qv_bitcmp(double a, double n) { return qv_bitxor(a, qv_pow2(n) - 1); }
double qv_bitget(double a, double n) { return qv_bitand(a, qv_pow2(n - 1)) != 0; }
double qv_bitset(double a, double n) { return qv_bitor(a, bit_value(n)); }
double qv_bitshift(double a, double n) { return std::floor(qv_pow2_2(a, n)); }

double qv_bitreset(double a, double n) {
    const double bit = bit_value(n);
    return qv_bitand(a, bit) != 0 ? qv_bitxor(a, bit) : a;
}

}  // namespace arraxis

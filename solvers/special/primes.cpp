// Primes: their list, their test, and the factors of a number.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "arith/scalar/real.h"
#include "arraxis/number_theory.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/scratch.h"

inline namespace arraxis {
namespace {

using Natural = std::uint64_t;

// From here on every double is even.
constexpr double odd_limit = 0x1p53;

// The sieve of Eratosthenes up to a limit of at least 2, with a byte for each odd number.
class PrimeSieve {
public:
    explicit PrimeSieve(Natural limit) : limit_(limit), odd_is_prime_((limit + 1) / 2) {
        std::ranges::fill(odd_is_prime_, true);
        odd_is_prime_[0] = false;
        for (Natural n = 3; n * n <= limit; n += 2) {
            if (!is_prime(n)) continue;
            for (Natural slot = n * n / 2; slot < odd_is_prime_.size(); slot += n) odd_is_prime_[slot] = false;
        }
    }

    bool covers(Natural n) const { return n <= limit_; }
    bool is_prime(Natural n) const { return n % 2 == 1 ? odd_is_prime_[n / 2] : n == 2; }

    M<double> row() const {
        M<double> result = make_array({1, 1 + static_cast<int>(std::ranges::count(odd_is_prime_, true))});
        result.pr[0] = 2;
        // Every candidate is written and only a prime is kept, as a branch here could not be predicted.
        for (int slot = 1, found = 1; found < result.nnz; found += odd_is_prime_[slot++]) {
            result.pr[found] = 2 * slot + 1;
        }
        return result;
    }

private:
    Natural limit_;
    scratch_buffer_t<bool> odd_is_prime_;
};

Natural product_modulo(Natural a, Natural b, Natural n) { return static_cast<Natural>(__uint128_t{a} * b % n); }

Natural power_modulo(Natural base, Natural exponent, Natural n) {
    Natural power = 1;
    for (; exponent > 0; exponent /= 2) {
        if (exponent % 2 == 1) power = product_modulo(power, base, n);
        base = product_modulo(base, base, n);
    }
    return power;
}

// The test of Miller and Rabin, which every odd prime n passes for a base that it does not divide.
bool is_strong_probable_prime(Natural n, Natural base) {
    const int twos = std::countr_zero(n - 1);
    Natural power = power_modulo(base, (n - 1) >> twos, n);
    if (power == 1) return true;
    for (int k = 1; k < twos && power != n - 1; ++k) power = product_modulo(power, power, n);
    return power == n - 1;
}

// For n >= 2. No composite number below 3.8e18 passes for all these bases (Jiang and Deng, 2014).
bool is_prime(Natural n) {
    constexpr Natural bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23};
    for (const Natural base : bases) {
        if (n % base == 0) return n == base;
    }
    return std::ranges::all_of(bases, [n](Natural base) { return is_strong_probable_prime(n, base); });
}

// The smallest odd divisor from `divisor` on, of an odd n that has none below that.
Natural smallest_factor(Natural n, Natural divisor) {
    if (is_prime(n)) return n;
    while (n % divisor != 0) divisor += 2;
    return divisor;
}

std::vector<double> prime_factors(double x) {
    std::vector<double> factors;
    for (; is_whole(x / 2); x /= 2) factors.push_back(2);
    for (Natural rest = static_cast<Natural>(x), divisor = 3; rest > 1; rest /= divisor) {
        divisor = smallest_factor(rest, divisor);
        factors.push_back(static_cast<double>(divisor));
    }
    return factors;
}

}  // namespace

M<double> factor(const M<double>& n) {
    if (n.size() == 0) return nop_M;
    if (n.size() > 1) return fail("factor: n not scalar");
    const double x = first_value(n);
    if (x < 2 || std::isinf(x) || !is_whole(x)) return x;
    return row_of(prime_factors(x));
}

M<double> primes(const M<double>& n) {
    if (n.size() != 1) return fail("primes: n not scalar");
    const double limit = std::floor(first_value(n));
    if (!(limit >= 2)) return nop_M;
    if (limit > INT_MAX) return fail(out_of_memory);
    return unwinding_refusals([&] { return PrimeSieve(static_cast<Natural>(limit)).row(); });
}

M<double> isprime(const M<double>& x) {
    if (x.size() == 0) return zero_M;
    // The sieve grows with the number of elements rather than with their size, so that it always pays.
    constexpr Natural sieved_per_element = 8;
    return unwinding_refusals([&] {
        const M<double> values = as_full(x), result = make_array(shape_of(x));
        const PrimeSieve sieve(sieved_per_element * x.size());
        std::ranges::transform(real_parts(values), result.pr, [&](double value) {
            if (!(value >= 2 && value < odd_limit && is_whole(value))) return false;
            const auto n = static_cast<Natural>(value);
            return sieve.covers(n) ? sieve.is_prime(n) : is_prime(n);
        });
        return result;
    });
}

}  // namespace arraxis

// Bessel functions and primes.
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

// besselj(2.5, z) at that many points from 0 to 50, moved off the real axis by `height`.
bench::Measurement bessel_j(int count, double height) {
    M<double> z = colon(1, count) * (50.0 / count);
    std::string setup =
        "import numpy, scipy.special; n = " + std::to_string(count) + "; z = numpy.arange(1, n + 1) * (50 / n)";
    if (height != 0) {
        z = z + height * i;
        setup += " + " + std::to_string(height) + "j";
    }
    return {bench::seconds([&] { bench::keep(besselj(2.5, z)); }),
            bench::python_seconds(setup, "scipy.special.jv(2.5, z)")};
}

std::vector<double> sieved_primes(std::size_t limit) {
    std::vector<char> composite(limit + 1);
    std::vector<double> found;
    for (std::size_t n = 2; n <= limit; ++n) {
        if (composite[n]) continue;
        found.push_back(static_cast<double>(n));
        for (std::size_t multiple = n * n; multiple <= limit; multiple += n) composite[multiple] = true;
    }
    return found;
}

bench::Measurement prime_list() {
    return bench::race([] { bench::keep(primes(1e7)); }, [] { bench::keep(sieved_primes(10'000'000)); });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"besselj(2.5, x), 1e5 positive", "SciPy", 2, [] { return bessel_j(100'000, 0); }},
            {"besselj(2.5, z), 1e4 complex", "SciPy", bench::no_target, [] { return bessel_j(10'000, 1); }},
            {"primes(1e7)", "byte sieve", 2, prime_list},
        });
}

// Bessel functions and primes.
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

// besselj(2.5, z) at that many points from 0 to 50, moved off the real axis by `height`.
bench::Measurement bessel_j(int count, double height) {
    // Starts one step above 0 and ends at 50: a count of 100000 gives 0.0005, 0.001 and so on.
    M<double> z = colon(1, count) * (50.0 / count);
    // Must describe the same points as z above. It ends with the expression for z, so that text
    // appended to it still belongs to that assignment.
    std::string setup =
        "import numpy, scipy.special; n = " + std::to_string(count) + "; z = numpy.arange(1, n + 1) * (50 / n)";
    // At height 0 nothing is added, which keeps both sides on real input rather than on complex
    // numbers with a zero imaginary part.
    if (height != 0) {
        z = z + height * i;
        // A height of 1 appends " + 1.000000j", which Python reads as an imaginary literal.
        setup += " + " + std::to_string(height) + "j";
    }
    return {bench::seconds([&] { bench::keep(besselj(2.5, z)); }),
            bench::python_seconds(setup, "scipy.special.jv(2.5, z)")};
}

// 4000 points x + i y, 0 < x <= 60 and 0 < y <= 15, as M and as numpy's setup.
M<double> complex_grid() {
    // A column of 80 times a row of 50 ones repeats x across the columns, in steps of 0.75. The
    // next line repeats y down the rows in steps of 0.3, so the sum covers all 80 x 50 pairs.
    const M<double> x = transpose(colon(1, 80)) * ones(1, 50) * (60.0 / 80);
    const M<double> y = ones(80, 1) * colon(1, 50) * (15.0 / 50);
    // Indexing with c_p strings the matrix out column by column, so x varies fastest. numpy's
    // flatten goes row by row: the points are the same, but in another order, so results cannot be
    // compared index by index.
    return (x + y * i)(c_p);
}
const char* const complex_grid_setup =
    "import numpy, scipy.special; z = (numpy.arange(1, 81)[:, None] * (60 / 80) + "
    "1j * numpy.arange(1, 51)[None, :] * (15 / 50)).flatten()";

// A Bessel function over the complex grid, against the same function at the moduli of its points.
template <typename Function>
bench::Measurement complex_over_real(Function function) {
    // The moduli are real and run up to about 61.8, so both sides evaluate 4000 elements of the
    // same magnitudes and the ratio shows what complex arguments cost.
    const M<double> z = complex_grid(), moduli = abs(z);
    return bench::race([&] { bench::keep(function(z)); }, [&] { bench::keep(function(moduli)); });
}

// The statement is Python and must call the same function on the z that complex_grid_setup
// defines, as nothing here checks that the two agree.
template <typename Function>
bench::Measurement complex_over_scipy(Function function, const std::string& statement) {
    const M<double> z = complex_grid();
    return {bench::seconds([&] { bench::keep(function(z)); }), bench::python_seconds(complex_grid_setup, statement)};
}

// These fix the order, leaving the one-argument callables that the two templates above expect.
const auto j_25 = [](const M<double>& z) { return besselj(2.5, z); };
const auto k_0 = [](const M<double>& z) { return besselk(0, z); };
const auto y_0 = [](const M<double>& z) { return bessely(0, z); };

// besselj(order, z) at 200 points off the real axis, near the order (within 5 per cent of it) or far from it (at about
// half and twice it), against a budget of 5 us an element.
bench::Measurement large_order(double order, bool near) {
    const M<double> k = colon(1, 200);
    // Near, the ratios run from 0.9505 at k = 1 to 1.05 at k = 200. Far, cos(pi * k) is -1 for odd
    // k and 1 for even k, so the first factor alternates between 2 and 0.5, and the second spreads
    // the points by up to 10 per cent. times() multiplies element by element, where * would be a
    // matrix product.
    const M<double> ratios = near ? 1 + (k - 100) / 2000 : times(1.25 - 0.75 * cos(pi * k), 1 + k / 2000);
    // The offset from the real axis grows with the order: for order 20 it is 0.2 near and 2 far.
    const M<double> z = order * ratios + (near ? 0.01 : 0.1) * order * i;
    // Time and budget are both for all 200 elements, 1 ms in total.
    return {bench::seconds([&] { bench::keep(besselj(order, z)); }), 200 * 5e-6};
}

std::vector<double> sieved_primes(std::size_t limit) {
    // One byte for each number from 0 to limit, all zero at first, meaning not crossed out.
    std::vector<char> composite(limit + 1);
    std::vector<double> found;
    for (std::size_t n = 2; n <= limit; ++n) {
        if (composite[n]) continue;
        found.push_back(static_cast<double>(n));
        // Smaller multiples of n have a smaller prime factor and are crossed out already. The
        // square needs a 64-bit size_t: near the limit of 10000000 it reaches about 1e14.
        for (std::size_t multiple = n * n; multiple <= limit; multiple += n) composite[multiple] = true;
    }
    return found;
}

bench::Measurement prime_list() {
    return bench::race([] { bench::keep(primes(1e7)); }, [] { bench::keep(sieved_primes(10'000'000)); });
}

// A function of a large order at 1000 real points from `from` to `to` times the order, each against a budget of 5 us.
template <typename Function>
bench::Measurement real_large_order(Function function, double order, double from, double to) {
    // Both ends are included, as 999 steps join 1000 points: order 1e5 with 0.999 and 1.001 gives
    // 99900 to 100100 in steps of about 0.2.
    const M<double> x = order * (from + (to - from) / 999 * (colon(0, 999)));
    // Divided by the number of points, so unlike in large_order() this is time and budget for one
    // element.
    return {bench::seconds([&] { bench::keep(function(order, x)); }) / 1000, 5e-6};
}

// These keep the order as an argument, because real_large_order() also scales its points by it.
const auto j_of = [](double order, const M<double>& x) { return besselj(order, x); };
const auto k_of = [](double order, const M<double>& x) { return besselk(order, x); };

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"besselj(2.5, x), 1e5 positive", "SciPy", 2, [] { return bessel_j(100'000, 0); }},
            {"besselj(2.5, z), 1e4 complex", "SciPy", bench::no_target, [] { return bessel_j(10'000, 1); }},
            {"besselj(2.5, z), 4000 complex", "real, same moduli", 3, [] { return complex_over_real(j_25); }},
            {"besselk(0, z), 4000 complex", "real, same moduli", 3, [] { return complex_over_real(k_0); }},
            {"bessely(0, z), 4000 complex", "real, same moduli", 3, [] { return complex_over_real(y_0); }},
            {"besselj(2.5, z), 4000 complex", "SciPy", bench::no_target,
             [] { return complex_over_scipy(j_25, "scipy.special.jv(2.5, z)"); }},
            {"besselk(0, z), 4000 complex", "SciPy", 1.5,
             [] { return complex_over_scipy(k_0, "scipy.special.kv(0, z)"); }},
            {"bessely(0, z), 4000 complex", "SciPy", 1.5,
             [] { return complex_over_scipy(y_0, "scipy.special.yv(0, z)"); }},
            {"besselj(20, z), 200 complex near the order", "5 us an element", 1, [] { return large_order(20, true); }},
            {"besselj(20, z), 200 complex far from it", "5 us an element", 1, [] { return large_order(20, false); }},
            {"besselj(100, z), 200 complex near the order", "5 us an element", 1,
             [] { return large_order(100, true); }},
            {"besselj(100, z), 200 complex far from it", "5 us an element", 1, [] { return large_order(100, false); }},
            {"besselj(1000, z), 200 complex near the order", "5 us an element", 1,
             [] { return large_order(1000, true); }},
            {"besselj(1000, z), 200 complex far from it", "5 us an element", 1,
             [] { return large_order(1000, false); }},
            {"besselj(1e4, z), 200 complex near the order", "5 us an element", 1,
             [] { return large_order(1e4, true); }},
            {"besselj(1e4, z), 200 complex far from it", "5 us an element", 1, [] { return large_order(1e4, false); }},
            {"primes(1e7)", "byte sieve", 2, prime_list},
            {"besselj(1e5, x), x near the order", "5 us", 1, [] { return real_large_order(j_of, 1e5, 0.999, 1.001); }},
            {"besselj(1e6, x), x near the order", "5 us", 1,
             [] { return real_large_order(j_of, 1e6, 0.9999, 1.0001); }},
            {"besselj(1e5, x), x from 1.5 to 3 times it", "5 us", 1,
             [] { return real_large_order(j_of, 1e5, 1.5, 3); }},
            {"besselj(1e6, x), x from 1.5 to 3 times it", "5 us", 1,
             [] { return real_large_order(j_of, 1e6, 1.5, 3); }},
            {"besselk(1e5, x), x from 0.1 to 10 times it", "5 us", 1,
             [] { return real_large_order(k_of, 1e5, 0.1, 10); }},
            {"besselk(1e6, x), x from 0.1 to 10 times it", "5 us", 1,
             [] { return real_large_order(k_of, 1e6, 0.1, 10); }},
        });
}

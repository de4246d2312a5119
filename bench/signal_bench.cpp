// Fourier transforms, filters and convolutions.
#include <fftw3.h>

#include <armadillo>
#include <memory>
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

using Pairs = std::unique_ptr<fftw_complex[], decltype(&fftw_free)>;
using Plan = std::unique_ptr<fftw_plan_s, decltype(&fftw_destroy_plan)>;

// Whether FFTW's plan is made once before the race or anew within each timed call.
enum class Planning { beforehand, timed };

bench::Measurement complex_fft(int length, Planning planning) {
    const M<double> x = randM(length, 1) + i * randM(length, 1);
    // Memory from fftw_alloc_complex has to go back through fftw_free, hence the deleters.
    const Pairs in(fftw_alloc_complex(length), fftw_free), out(fftw_alloc_complex(length), fftw_free);
    // in[0] is a pair of doubles and decays to a pointer to the first of them.
    tworeal2complex(length, x.addr(), x.addi(), in[0]);
    // FFTW_ESTIMATE plans without touching the arrays, so in may be filled beforehand. A measuring
    // flag would overwrite it.
    const auto plan = [&] {
        return Plan(fftw_plan_dft_1d(length, in.get(), out.get(), FFTW_FORWARD, FFTW_ESTIMATE), fftw_destroy_plan);
    };
    const auto ours = [&] { bench::keep(fft(x)); };
    // The temporary plan lives to the end of the statement, so making and destroying it are both
    // timed.
    if (planning == Planning::timed) return bench::race(ours, [&] { fftw_execute(plan().get()); });
    const Plan ready = plan();
    return bench::race(ours, [&] { fftw_execute(ready.get()); });
}

bench::Measurement complex_fft_beside_armadillo(int length) {
    const M<double> x = randM(length, 1) + i * randM(length, 1);
    arma::cx_vec peer(length);
    // Interleaves the separate real and imaginary parts into complex numbers.
    for (int k = 0; k < length; ++k) peer[k] = {x.addr()[k], x.addi()[k]};
    return bench::race([&] { bench::keep(fft(x)); }, [&] { bench::keep(arma::cx_vec(arma::fft(peer))); });
}

void plain_filter(int order, const double* b, const double* a, int length, const double* x, double* y) {
    // One element more than the order: the last is never written and stays 0, so the loop below
    // needs no special case at k = order.
    std::vector<double> delays(order + 1);
    for (int t = 0; t < length; ++t) {
        const double input = x[t], output = b[0] * input + delays[0];
        // Ascending k reads delays[k] before the next step overwrites it. With b = {1, 2}, a = {1,
        // -0.5} and the input 1, 0, the first output is 1, delays[0] becomes 2 + 0.5 = 2.5, and
        // the second output is 2.5.
        for (int k = 1; k <= order; ++k) delays[k - 1] = b[k] * input - a[k] * output + delays[k];
        y[t] = output;
    }
}

bench::Measurement recursive_filter(int order, int length) {
    // poly builds a from its roots, so a starts with the 1 that plain_filter assumes by not
    // reading a[0]. Roots drawn between 0 and 1 and shifted by 0.5 stay well inside the unit
    // circle, so the output does not grow without bound over a million samples.
    const M<double> b = randM(1, order + 1), a = poly(randM(1, order) - 0.5), x = randM(length, 1);
    std::vector<double> y(length);
    const auto theirs = [&] {
        // The order is one less than the number of coefficients: 9 of them for order 8.
        plain_filter(b.size() - 1, b.addr(), a.addr(), length, x.addr(), y.data());
        bench::keep(y);
    };
    return bench::race([&] { bench::keep(filter(b, a, x)); }, theirs);
}

bench::Measurement image_convolution(int side, int stencil_side) {
    const M<double> a = randM(side, side), b = randM(stencil_side, stencil_side);
    const arma::mat peer_a(a.addr(), side, side), peer_b(b.addr(), stencil_side, stencil_side);
    // The conversion to arma::mat makes Armadillo compute the result inside the timed call.
    return bench::race([&] { bench::keep(conv2(a, b)); }, [&] { bench::keep(arma::mat(arma::conv2(peer_a, peer_b))); });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"fft, 2^12 points", "FFTW, planned", 3, [] { return complex_fft(1 << 12, Planning::beforehand); }},
            {"fft, 2^20 points", "FFTW, planned", 3, [] { return complex_fft(1 << 20, Planning::beforehand); }},
            {"fft, 1e6 points", "FFTW", 1.5, [] { return complex_fft(1000000, Planning::timed); }},
            {"fft, 100003 points", "FFTW", 1.5, [] { return complex_fft(100003, Planning::timed); }},
            {"fft, 100 points", "Armadillo", 1, [] { return complex_fft_beside_armadillo(100); }},
            {"fft, 1000 points", "Armadillo", 1, [] { return complex_fft_beside_armadillo(1000); }},
            {"fft, 100 points", "FFTW, planned", 1.2, [] { return complex_fft(100, Planning::beforehand); }},
            {"fft, 1000 points", "FFTW, planned", 1.2, [] { return complex_fft(1000, Planning::beforehand); }},
            {"filter, order 8 on 1e6 samples", "plain loop", 1.2, [] { return recursive_filter(8, 1000000); }},
            {"conv2, 1000 x 1000 with 5 x 5", "Armadillo", 1.2, [] { return image_convolution(1000, 5); }},
        });
}

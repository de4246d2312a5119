#include "signal/fourier/any_length.h"

#include <fftw3.h>

#include <algorithm>
#include <cstddef>
#include <mutex>

#include "arraxis/fourier.h"

inline namespace arraxis {
namespace {

// FFTW runs plans side by side, but makes and destroys only one at a time.
constinit std::mutex planner;

// The measuring modes would choose differently from run to run, and so round differently.
constexpr unsigned planning = FFTW_ESTIMATE | FFTW_DESTROY_INPUT;

fftw_complex* as_pairs(const scratch_buffer_t<double>& buffer) {
    return reinterpret_cast<fftw_complex*>(buffer.data());
}

}  // namespace

AnyLengthFft::AnyLengthFft(int length, bool complex, Direction direction)
    : length_(length),
      complex_(complex),
      frequencies_(complex ? length : length / 2 + 1),
      input_(std::size_t{complex ? 2u : 1u} * length),
      output_(std::size_t{2} * frequencies_) {
    const std::lock_guard guard(planner);
    plan_ = complex
                ? fftw_plan_dft_1d(length, as_pairs(input_), as_pairs(output_), static_cast<int>(direction), planning)
                : fftw_plan_dft_r2c_1d(length, input_.data(), as_pairs(output_), planning);
}

AnyLengthFft::~AnyLengthFft() {
    const std::lock_guard guard(planner);
    fftw_destroy_plan(plan_);
}

void AnyLengthFft::transform(double* re, double* im) const {
    if (complex_) {
        tworeal2complex(length_, re, im, input_.data());
    } else {
        std::copy_n(re, length_, input_.data());
    }
    fftw_execute(plan_);
    complex2tworeal(frequencies_, output_.data(), re, im);
}

void tworeal2complex(int n, double* re, double* im, double* out) {
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        out[2 * k] = re[k];
        out[2 * k + 1] = im[k];
    }
}

void complex2tworeal(int n, double* in, double* re, double* im) {
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        re[k] = in[2 * k];
        im[k] = in[2 * k + 1];
    }
}

}  // namespace arraxis

// The Fourier transform of lengths that are powers of two, in place on split-complex data.
#pragma once

#include "core/scratch.h"

inline namespace arraxis {

// The sign of the exponent. The inverse transform also divides by the length.
enum class Direction { forward = -1, inverse = 1 };

// Writes exp(-2 pi i k / order) for k from 0 to count - 1.
void fill_unit_roots(int order, int count, double* re, double* im);

// Radix-8 passes with decimation in frequency, a last one of radix 8, 4 or 2, and a bit reversal (Bergland and Dolan).
// One object serves any number of columns of its length.
class Fft842 {
public:
    explicit Fft842(int length);

    void transform(double* re, double* im, Direction direction) const;

private:
    void run_passes(double* re, double* im, int length, int first_twiddle) const;

    int length_;
    scratch_buffer_t<double> twiddles_re_, twiddles_im_;  // those of each pass after those of the pass before
};

}  // namespace arraxis

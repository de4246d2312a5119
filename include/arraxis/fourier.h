// The discrete Fourier transform. Every result with elements is complex, even when its imaginary parts are all zero.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The transform along dim, by default the first dimension longer than 1, of x cut or padded with zeros to length n. A
// length below 1 gives an empty complex value.
M<double> fft(const M<double>& x);
M<double> fft(const M<double>& x, const M<double>& n);
M<double> fft(const M<double>& x, const M<double>& n, const M<double>& dim);

// The inverse transform, which divides by the length.
M<double> ifft(const M<double>& x);
M<double> ifft(const M<double>& x, const M<double>& n);
M<double> ifft(const M<double>& x, const M<double>& n, const M<double>& dim);

// The same as fft(x).
M<double> dft(const M<double>& x);

// The two-dimensional transform of every page, cut or padded to m rows and n columns.
M<double> fft2(const M<double>& x);
M<double> fft2(const M<double>& x, const M<double>& m);
M<double> fft2(const M<double>& x, const M<double>& m, const M<double>& n);

// The inverse two-dimensional transform.
M<double> ifft2(const M<double>& x);
M<double> ifft2(const M<double>& x, const M<double>& m);
M<double> ifft2(const M<double>& x, const M<double>& m, const M<double>& n);

// Moves the zero frequency to the centre of every dimension.
M<double> fftshift(const M<double>& x);

// Undoes fftshift().
M<double> ifftshift(const M<double>& x);

// Interleaves n real and n imaginary parts into n pairs.
void tworeal2complex(int n, double* re, double* im, double* out);

// Splits n pairs into their real and imaginary parts.
void complex2tworeal(int n, double* in, double* re, double* im);

// The smallest p with 2^p >= |n|; unless n is a scalar, its number of elements takes its place.
M<double> nextpow2(const M<double>& n);

// The frequencies 0:2/n:1; with any second argument, those of the whole circle.
M<double> freqspace(const M<double>& n);
M<double> freqspace(const M<double>& n, const M<double>& whole);

// The frequencies across and down a grid of n(1) rows and n(2) columns; with any second argument, their meshgrid().
M<double> freqspace(const M<double>& n, i_o_t, Mr<double> f1, Mr<double> f2);
M<double> freqspace(const M<double>& n, const M<double>& as_grid, i_o_t, Mr<double> f1, Mr<double> f2);

}  // namespace arraxis
#pragma GCC visibility pop

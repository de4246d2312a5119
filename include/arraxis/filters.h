// Digital filters and convolutions.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Runs x through the filter b / a along dim, from the delay states zi; zf receives the final states.
M<double> filter(M<double> b, M<double> a, M<double> x);
M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi);
M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi, M<double> dim);
M<double> filter(M<double> b, M<double> a, M<double> x, i_o_t, Mr<double> y, Mr<double> zf);
M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi, i_o_t, Mr<double> y, Mr<double> zf);
M<double> filter(M<double> b, M<double> a, M<double> x, M<double> zi, M<double> dim, i_o_t, Mr<double> y,
                 Mr<double> zf);

// The convolution of two vectors, or the product of two polynomials; it lies as the longer one does.
M<double> conv(M<double> u, M<double> v);

// Polynomial division: y = conv(a, q) + r.
M<double> deconv(M<double> y, M<double> a);
M<double> deconv(M<double> y, M<double> a, i_o_t, Mr<double> q, Mr<double> r);

// The convolution of two matrices: "full" (the default), its centre of the "same" size as a, or its "valid" part.
M<double> conv2(M<double> a, M<double> b);
M<double> conv2(M<double> a, M<double> b, M<double> shape);

// Convolves the columns of a with u and then the rows with v. The shape may be left out.
M<double> conv2(M<double> u, M<double> v, M<double> a, M<double> shape);

// The correlation of the matrix x with the stencil b; the shape is as for conv2(), but "same" by default.
M<double> filter2(const M<double>& b, const M<double>& x);
M<double> filter2(const M<double>& b, const M<double>& x, const M<double>& shape);

// Upsamples each column of x by p, convolves it with h and keeps every q-th sample. p and q are 1 by default.
M<double> upfirdn(M<double> x, M<double> h);
M<double> upfirdn(M<double> x, M<double> h, const M<double>& p);
M<double> upfirdn(M<double> x, M<double> h, const M<double>& p, const M<double>& q);

// upfirdn() of one vector with one vector; 0 when either is empty.
M<double> l_2724(const M<double>& x, const M<double>& h, int p, int q);

// A placeholder for the response function of a filter design: the response is NaN and both weights are 1.
M<double> remezf(const M<double>&, const M<double>&, const M<double>&, const M<double>&, const M<double>&);
M<double> remezf(const M<double>&, const M<double>&, const M<double>&, const M<double>&, const M<double>&,
                 const M<double>&, i_o_t, Mr<double> h, Mr<double> e1, Mr<double> e2);

}  // namespace arraxis
#pragma GCC visibility pop

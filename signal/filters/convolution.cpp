// Convolutions of vectors and of matrices.

#include <algorithm>
#include <bit>

#include "arith/blas.h"
#include "arraxis/elementwise.h"
#include "arraxis/filters.h"
#include "arraxis/fourier.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "linalg/operands.h"
#include "signal/filters/bilinear.h"
#include "signal/operands.h"

inline namespace arraxis {
namespace {

// conv() goes through the transform when both operands have so many elements.
constexpr int shortest_transformed = 500;

// So much of a signal stays in the cache while all taps pass over it.
constexpr int block_length = 1024;

// Adds sign times the convolution of x with the taps to y. A tap of zero adds nothing, even against Inf or NaN.
void conv_kernel(double sign, int length, const double* x, int tap_count, const double* taps, double* y) {
    const int unit = 1;
    for (int start = 0, count = 0; start < length; start += count) {
        count = std::min(block_length, length - start);
        for (int tap = 0; tap < tap_count; ++tap) {
            const double weight = sign * taps[tap];
            if (weight != 0) daxpy_(&count, &weight, x + start, &unit, y + start + tap, &unit);
        }
    }
}

// The whole convolution of two full matrices with elements.
M<double> convolve_directly(const M<double>& x, const M<double>& stencil) {
    if (x.rows() == 1 && stencil.rows() == 1 && x.cols() > 1) {
        const M<double> y = convolve_directly(as_column(x), as_column(stencil));
        return failed(y) ? x_M : as_row(y);
    }
    if (error_too_large((x.rows() - 1.0 + stencil.rows()) * (x.cols() - 1.0 + stencil.cols()))) return x_M;
    const Shape shape(x.rows() - 1 + stencil.rows(), x.cols() - 1 + stencil.cols());
    return bilinear_result(x, stencil, shape, [&](double sign, const double* data, const double* taps, double* y) {
        for (int col = 0; col < x.cols(); ++col) {
            for (int shift = 0; shift < stencil.cols(); ++shift) {
                conv_kernel(sign, x.rows(), data + col * x.rows(), stencil.rows(), taps + shift * stencil.rows(),
                            y + (col + shift) * shape[0]);
            }
        }
    });
}

// The convolution of two full columns.
M<double> convolve_by_transform(const M<double>& u, const M<double>& v) {
    const unsigned length = u.size() - 1u + v.size();
    if (error_too_large(2.0 * length)) return x_M;
    const M<double> padded_length = std::bit_ceil(length);
    const M<double> y = resized(ifft(times(fft(u, padded_length), fft(v, padded_length))), length, 1);
    return u.isc() || v.isc() ? y : real(y);
}

enum class Region { whole, same, valid };

Region region_named(const M<double>& shape) {
    const char letter = character_of(first_value_or(shape, 0));
    return letter == 's' ? Region::same : letter == 'v' ? Region::valid : Region::whole;
}

// Cuts the region out of the whole convolution of data and a stencil of these sizes.
M<double> cut(const M<double>& whole, Region region, const Shape& data, const Shape& stencil) {
    if (failed(whole) || region == Region::whole) return whole;
    if (region == Region::valid && (stencil[0] > data[0] || stencil[1] > data[1])) return nop_M;
    const auto kept = [&](int dim) {
        const int margin = stencil[dim] / 2;
        return region == Region::valid ? colon(stencil[dim], data[dim]) : colon(margin + 1, margin + data[dim]);
    };
    return whole(kept(0), kept(1));
}

// The operand with fewer elements serves as the stencil, except in choosing the centre.
M<double> conv2_general(const M<double>& a, const M<double>& b, Region region) {
    if (error_2d(a, "conv2") || error_2d(b, "conv2")) return x_M;
    if (isempty(a) || isempty(b)) return nop_M;
    return unwinding_refusals([&] {
        const bool exchanged = a.size() < b.size();
        const M<double>& big = exchanged ? b : a;
        const M<double>& small = exchanged ? a : b;
        const M<double> whole = convolve_directly(as_full(big), as_full(small));
        if (region == Region::same) return cut(whole, region, shape_of(a), shape_of(b));
        return cut(whole, region, shape_of(big), shape_of(small));
    });
}

}  // namespace

M<double> conv(M<double> u, M<double> v) {
    if (isempty(u) || isempty(v)) return nop_M;
    if (isscalar(u) || isscalar(v)) return times(as_full(u), as_full(v));
    return unwinding_refusals([&] {
        const bool lies_across = (u.size() > v.size() ? u : v).rows() == 1, exchanged = u.size() < v.size();
        const M<double> longer = as_column(exchanged ? v : u), shorter = as_column(exchanged ? u : v);
        // A transform would spread an Inf or NaN over the whole result.
        const bool by_transform = shorter.size() >= shortest_transformed && all_finite(shorter) && all_finite(longer);
        const M<double> y = (by_transform ? convolve_by_transform : convolve_directly)(longer, shorter);
        return lies_across && !failed(y) ? as_row(y) : y;
    });
}

M<double> conv2(M<double> a, M<double> b) { return conv2_general(a, b, Region::whole); }

M<double> conv2(M<double> a, M<double> b, M<double> shape) {
    return shape.isstr() ? conv2_general(a, b, region_named(shape)) : conv2(a, b, shape, nop_M);
}

M<double> conv2(M<double> u, M<double> v, M<double> a, M<double> shape) {
    if (error_2d(u, "conv2") || error_2d(v, "conv2") || error_2d(a, "conv2")) return x_M;
    if (isempty(u) || isempty(v) || isempty(a)) return nop_M;
    return unwinding_refusals([&] {
        const M<double> columns_done = convolve_directly(as_full(a), as_column(u));
        if (failed(columns_done)) return x_M;
        return cut(convolve_directly(columns_done, as_row(v)), region_named(shape), shape_of(a), {u.size(), v.size()});
    });
}

M<double> filter2(const M<double>& b, const M<double>& x) { return filter2(b, x, text_value("same")); }

M<double> filter2(const M<double>& b, const M<double>& x, const M<double>& shape) {
    if (error_2d(b, "filter2") || error_2d(x, "filter2")) return x_M;
    if (isempty(b) || isempty(x)) return nop_M;
    return unwinding_refusals([&] {
        const M<double> stencil = rot90(as_full(b), 2);
        if (!isvector(b)) return conv2_general(x, stencil, region_named(shape));
        return cut(convolve_directly(as_full(x), stencil), region_named(shape), shape_of(x), shape_of(b));
    });
}

}  // namespace arraxis

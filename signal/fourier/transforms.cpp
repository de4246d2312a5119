// The transforms of values: their lengths and dimensions, and the choice of a kernel.

#include <algorithm>
#include <bit>
#include <optional>

#include "arith/arrays/dimensions.h"
#include "arraxis/fourier.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "signal/fourier/any_length.h"
#include "signal/fourier/fft842.h"

inline namespace arraxis {
namespace {

constexpr int shortest_halved_length = 16;

template <class Work>
void for_each_column(const M<double>& z, Work work) {
    for (int start = 0; start < z.nnz; start += z.rows()) work(z.pr + start, z.pi + start);
}

// A new complex array of the columns of the full x, each cut or padded with zeros to the length.
M<double> fitted_columns(const M<double>& x, int length) {
    const M<double> z = make_array(shape_of(x).with(0, length), true);
    const auto fit = [&](const double* from, int kept, double* to) {
        std::fill(std::copy_n(from, kept, to), to + length, 0.0);
    };
    const int kept = std::min(x.rows(), length);
    for (int col = 1; col <= z.nnz / length; ++col) {
        fit(x.addr(1, col), kept, z.addr(1, col));
        fit(x.addi(1, col), x.isc() ? kept : 0, z.addi(1, col));
    }
    return z;
}

// Completes the forward transform of a real column from its frequencies up to length / 2. The inverse transform is its
// conjugate, divided by the length. Subtracting from zero never gives -0, which would show in an angle.
void complete_real_transform(double* re, double* im, int length, Direction direction) {
    if (direction == Direction::inverse) {
        for (int k = 0; k <= length / 2; ++k) {
            re[k] /= length;
            im[k] = 0 - im[k] / length;
        }
    }
    for (int k = 1; k < length - k; ++k) {
        re[length - k] = re[k];
        im[length - k] = 0 - im[k];
    }
}

// The forward transform of real columns through a complex one of half the length, whose real parts are the even samples
// and whose imaginary parts are the odd ones.
class HalfLengthFft {
public:
    explicit HalfLengthFft(int length) : half_(length / 2), kernel_(half_), cosines_(half_ / 2), sines_(half_ / 2) {
        fill_unit_roots(length, half_ / 2, cosines_.data(), sines_.data());
    }

    // Reads re, and writes the frequencies from 0 to length / 2.
    void transform(double* re, double* im) const {
        complex2tworeal(half_, re, im + half_, im);
        std::copy_n(im + half_, half_, re);
        kernel_.transform(re, im, Direction::forward);
        re[half_] = re[0] - im[0];
        re[0] += im[0];
        im[0] = im[half_] = 0;
        for (int k = 1; k < half_ / 2; ++k) separate(re, im, k, half_ - k);
        im[half_ / 2] = 0 - im[half_ / 2];
    }

private:
    // Tells the transforms of the even and the odd samples apart, and combines them into two frequencies.
    void separate(double* re, double* im, int k, int mirror) const {
        const double even_re = 0.5 * (re[k] + re[mirror]), even_im = 0.5 * (im[k] - im[mirror]);
        const double odd_re = 0.5 * (im[k] + im[mirror]), odd_im = 0.5 * (re[mirror] - re[k]);
        const double turned_re = odd_re * cosines_[k] - odd_im * sines_[k];
        const double turned_im = odd_re * sines_[k] + odd_im * cosines_[k];
        re[k] = even_re + turned_re;
        im[k] = even_im + turned_im;
        re[mirror] = even_re - turned_re;
        im[mirror] = turned_im - even_im;
    }

    int half_;
    Fft842 kernel_;
    scratch_buffer_t<double> cosines_, sines_;
};

void transform_power_of_two(const M<double>& z, bool real, Direction direction) {
    if (real && z.rows() >= shortest_halved_length) {
        const HalfLengthFft kernel(z.rows());
        return for_each_column(z, [&](double* re, double* im) {
            kernel.transform(re, im);
            complete_real_transform(re, im, z.rows(), direction);
        });
    }
    const Fft842 kernel(z.rows());
    for_each_column(z, [&](double* re, double* im) { kernel.transform(re, im, direction); });
}

// FFTW reads its own copy of each column, which is cut or padded on the way.
M<double> transform_any_length(const M<double>& x, int length, Direction direction) {
    const M<double> z = make_array(shape_of(x).with(0, length), true);
    const bool real = !x.isc();
    const auto kernel = real ? AnyLengthFft::for_real(length) : AnyLengthFft::for_complex(length, direction);
    const int kept = std::min(x.rows(), length);
    for (int col = 1; col <= z.nnz / length; ++col) {
        kernel.transform(x.addr(1, col), real ? nullptr : x.addi(1, col), kept, z.addr(1, col), z.addi(1, col));
        if (real) complete_real_transform(z.addr(1, col), z.addi(1, col), length, direction);
    }
    if (real || direction == Direction::forward) return z;
    for (double& part : real_parts(z)) part /= length;
    for (double& part : imag_parts(z)) part /= length;
    return z;
}

M<double> fft_columns(const M<double>& x, int length, Direction direction) {
    const M<double> full = as_full(x);
    if (!std::has_single_bit(static_cast<unsigned>(length))) return transform_any_length(full, length, direction);
    const M<double> z = fitted_columns(full, length);
    transform_power_of_two(z, !x.isc(), direction);
    return z;
}

// The transform along a 0-based dimension, whose size is the length when n is empty.
M<double> fft_along(const M<double>& x, const M<double>& n, int dim, Direction direction) {
    const int length = round_int(first_value_or(n, x.dims[dim]));
    if (length <= 0) return make_array({0, 0}, true);
    if (x.size() == 0) return nop_M;
    const Shape shape = shape_of(x).with(dim, length);
    if (error_too_large(shape.count())) return x_M;
    return unwinding_refusals([&] {
        const M<double> columns = rotate_dims(x, x.ndims, x.dims, dim, false);
        return rotate_dims(fft_columns(columns, length, direction), x.ndims, shape.dims, dim, true);
    });
}

M<double> fft_worker(const M<double>& x, const M<double>& n, const M<double>& dim, Direction direction) {
    const std::optional<int> along = validate_dim("fft", x, dim);
    if (!along) return x_M;
    const bool pads_to_row = isscalar(x) && first_value(dim) == 0;
    return fft_along(x, n, pads_to_row ? 1 : *along, direction);
}

M<double> fft2_worker(const M<double>& x, const M<double>& m, const M<double>& n, Direction direction) {
    return unwinding_refusals([&] {
        const M<double> columns_done = fft_along(x, m, 0, direction);
        return failed(columns_done) ? x_M : fft_along(columns_done, n, 1, direction);
    });
}

}  // namespace

M<double> fft(const M<double>& x) { return fft(x, nop_M); }
M<double> fft(const M<double>& x, const M<double>& n) { return fft(x, n, zero_M); }
M<double> fft(const M<double>& x, const M<double>& n, const M<double>& dim) {
    return fft_worker(x, n, dim, Direction::forward);
}

M<double> ifft(const M<double>& x) { return ifft(x, nop_M); }
M<double> ifft(const M<double>& x, const M<double>& n) { return ifft(x, n, zero_M); }
M<double> ifft(const M<double>& x, const M<double>& n, const M<double>& dim) {
    return fft_worker(x, n, dim, Direction::inverse);
}

M<double> dft(const M<double>& x) { return fft(x); }

M<double> fft2(const M<double>& x) { return isvector(x) ? fft(x) : fft2(x, nop_M); }
M<double> fft2(const M<double>& x, const M<double>& m) { return fft2(x, m, nop_M); }
M<double> fft2(const M<double>& x, const M<double>& m, const M<double>& n) {
    return fft2_worker(x, m, n, Direction::forward);
}

M<double> ifft2(const M<double>& x) { return isvector(x) ? ifft(x) : ifft2(x, nop_M); }
M<double> ifft2(const M<double>& x, const M<double>& m) { return ifft2(x, m, nop_M); }
M<double> ifft2(const M<double>& x, const M<double>& m, const M<double>& n) {
    return fft2_worker(x, m, n, Direction::inverse);
}

}  // namespace arraxis

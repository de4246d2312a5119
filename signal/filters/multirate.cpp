// Upsampling, filtering and downsampling in one step.

#include <algorithm>
#include <cstdint>

#include "arraxis/filters.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "signal/filters/bilinear.h"
#include "signal/operands.h"

inline namespace arraxis {
namespace {

// The factors of a change of rate, and the lengths of one signal and one impulse response.
struct Resampling {
    std::int64_t up, down;
    int samples, taps;

    std::int64_t result_length() const { return ((samples - 1) * up + taps - 1) / down + 1; }
};

// Adds sign times the sum over k of x(k) h(n down - k up) to each y(n), visiting only the taps that meet a sample.
void upfirdn_kernel(const Resampling& sizes, double sign, const double* x, const double* h, double* y) {
    for (int k = 0; k < sizes.samples; ++k) {
        const double sample = sign * x[k];
        std::int64_t n = (k * sizes.up + sizes.down - 1) / sizes.down;
        for (std::int64_t tap = n * sizes.down - k * sizes.up; tap < sizes.taps; tap += sizes.down) {
            y[n++] += h[tap] * sample;
        }
    }
}

// Resamples a number of columns. An operand that holds only one serves for them all.
M<double> resample(const M<double>& x, const M<double>& h, const Resampling& sizes, int columns) {
    if (error_too_large(1.0 * sizes.result_length() * columns)) return x_M;
    const int length = static_cast<int>(sizes.result_length());
    const int x_step = x.size() == sizes.samples ? 0 : sizes.samples, h_step = h.size() == sizes.taps ? 0 : sizes.taps;
    const auto add = [&](double sign, const double* signals, const double* responses, double* y) {
        for (int col = 0; col < columns; ++col) {
            upfirdn_kernel(sizes, sign, signals + col * x_step, responses + col * h_step, y + col * length);
        }
    };
    return unwinding_refusals([&] { return bilinear_result(as_full(x), as_full(h), {length, columns}, add); });
}

bool error_not_positive(int p, int q) {
    if (p >= 1 && q >= 1) return false;
    report("upfirdn: p and q must be positive");
    return true;
}

}  // namespace

M<double> l_2724(const M<double>& x, const M<double>& h, int p, int q) {
    if (error_not_positive(p, q)) return x_M;
    if (isempty(x) || isempty(h)) return 0;
    const M<double> y = resample(x, h, {p, q, x.size(), h.size()}, 1);
    return x.rows() == 1 && !failed(y) ? as_row(y) : y;
}

M<double> upfirdn(M<double> x, M<double> h) { return upfirdn(x, h, one_M); }
M<double> upfirdn(M<double> x, M<double> h, const M<double>& p) { return upfirdn(x, h, p, one_M); }

M<double> upfirdn(M<double> x, M<double> h, const M<double>& p, const M<double>& q) {
    const int up = round_int(first_value_or(p, 0)), down = round_int(first_value_or(q, 0));
    if (error_not_positive(up, down) || error_too_large(std::max(up, down))) return x_M;
    if (!isvector(x) && !isvector(h) && column_count(x) != column_count(h)) {
        return fail("upfirdn: x and h must have the same number of columns");
    }
    if (isempty(x) || isempty(h)) return nop_M;
    if (isvector(x) && isvector(h)) return l_2724(x, h, up, down);
    return resample(x, h, {up, down, column_length(x), column_length(h)}, std::max(column_count(x), column_count(h)));
}

}  // namespace arraxis

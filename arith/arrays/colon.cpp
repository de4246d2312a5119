// Ranges.

#include <cmath>
#include <numeric>

#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// How near, in steps, the end of a range must be to an element to count as that element.
constexpr double end_tolerance = 1e-8;

// The second half mirrors the first, so rounding errors are largest in the middle and both ends are exact.
void fill_from_both_ends(std::span<double> x, double first, double step, double last) {
    const int count = static_cast<int>(x.size()), half = count / 2;
    const double sum = last + first;
    for (int k = 0; k < half; ++k) {
        x[k] = k * step + first;
        x[count - 1 - k] = sum - x[k];
    }
    if (count % 2 == 1) x[half] = sum * 0.5;
    x.back() = last;
}

// For whole numbers, which have no rounding errors, and for ends whose sum overflows.
void fill_from_start(std::span<double> x, double first, double step, double last) {
    for (int k = 0; k < static_cast<int>(x.size()); ++k) x[k] = k * step + first;
    x.back() = last;
}

// x * 0.5 is exact for numbers as large as those of an overflow, so halving the operands spares them one.
double halving_where_needed(double result, double halved) { return std::isfinite(result) ? result : halved * 2; }

// (b - a) / step + 1, also where b - a alone overflows.
double exact_count(double a, double step, double b) {
    return halving_where_needed((b - a) / step, (b * 0.5 - a * 0.5) / step) + 1;
}

// The element k steps from a, also where k step alone overflows.
double element_after(double a, double step, double k) {
    return halving_where_needed(k * step + a, k * (step * 0.5) + a * 0.5);
}

}  // namespace

M<double> colon() { return c_p; }

M<double> colon(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || b < a) return nop_M;
    const double count = std::trunc(b - a + 1);
    if (error_too_large(count)) return x_M;
    return unwinding_refusals([&] {
        const M<double> result(0, 1, static_cast<int>(count));
        if (a == std::trunc(a)) {
            fill_from_start(real_parts(result), a, 1, a + (count - 1));
        } else {
            std::iota(result.pr, result.pr + result.nnz, a);
        }
        return result;
    });
}

M<double> colon(double a, double step, double b) {
    const bool leads_to_end = step > 0 ? a <= b : step < 0 && a >= b;
    if (!leads_to_end || !std::isfinite(a) || !std::isfinite(b)) return nop_M;
    const double exact = exact_count(a, step, b);
    const bool reaches_end = std::fabs(exact - std::round(exact)) < end_tolerance;
    const double count = reaches_end ? std::round(exact) : std::trunc(exact);
    if (error_too_large(count)) return x_M;
    if (count == 1) return a;

    return unwinding_refusals([&] {
        const M<double> result(0, 1, static_cast<int>(count));
        const double last = reaches_end ? b : element_after(a, step, count - 1);
        (std::isfinite(last + a) ? fill_from_both_ends : fill_from_start)(real_parts(result), a, step, last);
        return result;
    });
}

M<double> colon(M<double> a, M<double> b) {
    if (a.size() == 0 || b.size() == 0) return nop_M;
    return colon(first_value(a), first_value(b));
}

M<double> colon(M<double> a, M<double> step, M<double> b) {
    if (a.size() == 0 || step.size() == 0 || b.size() == 0) return nop_M;
    return colon(first_value(a), first_value(step), first_value(b));
}

}  // namespace arraxis

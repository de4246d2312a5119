// The lengths of transforms, and the order and values of their frequencies.

#include <algorithm>
#include <cmath>

#include "arraxis/fourier.h"
#include "arraxis/operators.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// The subscripts of a dimension, shifted in a circle so that they start after the 0-based place.
M<double> rotated_subscripts(int size, int place) {
    const M<double> subscripts = colon(1, size);
    std::rotate(subscripts.pr, subscripts.pr + place, subscripts.pr + size);
    return subscripts;
}

// Exchanges the halves of every dimension. The middle element of an odd size belongs to the first or the second.
M<double> halves_exchanged(const M<double>& x, bool middle_in_first) {
    if (x.size() == 0) return unnamed(x);
    return unwinding_refusals([&] {
        const auto along = [&](int dim) {
            const int size = x.dims[dim];
            return rotated_subscripts(size, middle_in_first ? size - size / 2 : size / 2);
        };
        if (x.ndims == 2) return M<double>(x(along(0), along(1)));
        return M<double>(x(along(0), along(1), along(2), along(3)));
    });
}

M<double> centred_frequencies(double count) {
    const M<double> steps = colon(0, count - 1);
    return failed(steps) ? x_M : times(steps - std::floor(count / 2), 2 / count);
}

}  // namespace

M<double> fftshift(const M<double>& x) { return halves_exchanged(x, true); }
M<double> ifftshift(const M<double>& x) { return halves_exchanged(x, false); }

M<double> nextpow2(const M<double>& n) {
    const double size = n.size() == 1 ? std::abs(element_at(n, 0)) : n.size();
    if (!std::isfinite(size)) return size;
    int exponent = 0;
    const double fraction = std::frexp(size, &exponent);
    return fraction == 0.5 ? exponent - 1 : exponent;
}

M<double> freqspace(const M<double>& n) { return n.size() == 0 ? nop_M : colon(0, 2 / first_value(n), 1); }

M<double> freqspace(const M<double>& n, const M<double>&) {
    const double count = first_value_or(n, 0);
    return colon(0, 2 / count, 2 * (count - 1) / count);
}

M<double> freqspace(const M<double>& n, i_o_t, Mr<double> f1, Mr<double> f2) {
    const double rows = first_value_or(n, 0), cols = n.size() > 1 ? element_at(n, 1).real() : rows;
    const M<double> across = centred_frequencies(cols);
    const M<double> down = failed(across) ? x_M : centred_frequencies(rows);
    if (failed(down)) return set_outputs(x_M, f1, f2);
    f1 = across;
    f2 = down;
    return x_M;
}

M<double> freqspace(const M<double>& n, const M<double>&, i_o_t, Mr<double> f1, Mr<double> f2) {
    return unwinding_refusals([&] {
        M<double> across, down;
        freqspace(n, i_o, across, down);
        return meshgrid(across, down, i_o, f1, f2);
    });
}

}  // namespace arraxis

#include "arraxis/colormaps.h"

#include <algorithm>
#include <cmath>

#include "core/arrays.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

constexpr int default_rows = 64;

}  // namespace

M<double> jet() { return jet(default_rows); }

// Red, green and blue are one trapezoid, which rises, stays and falls over a quarter of the rows each.
M<double> jet(const M<double>& m) {
    const int rows = m.size() > 0 ? std::max(round_int(first_value(m)), 0) : 0;
    if (error_too_large(3.0 * rows)) return x_M;
    const double quarter = std::max(std::round(rows / 4.0), 1.0);
    const double red_start = quarter + std::floor((rows - 3 * quarter) / 2);

    M<double> map = make_array({rows, 3});
    for (int channel = 0; channel < 3; ++channel) {
        for (int row = 1; row <= rows; ++row) {
            const double step = row - red_start + channel * quarter;
            map.r(row, channel + 1) = std::clamp(std::min(step, 3 * quarter + 1 - step) / quarter, 0.0, 1.0);
        }
    }
    return map;
}

}  // namespace arraxis

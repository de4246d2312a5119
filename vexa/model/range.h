// Intervals of numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexa {

// Empty until it includes something.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    bool empty() const { return !(low <= high); }
    // Half the length, which unlike the length cannot overflow.
    double radius() const { return high / 2 - low / 2; }
    // 0 at the low end and 1 at the high one.
    double fraction_of(double value) const { return (value / 2 - low / 2) / radius(); }
    double at(double fraction) const { return low * (1 - fraction) + high * fraction; }

    // Widens the range to a value, unless that is not finite.
    void include(double value) {
        if (!std::isfinite(value)) return;
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

}  // namespace vexa

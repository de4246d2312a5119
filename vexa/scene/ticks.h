// Round numbers along an axis, and their labels.
#pragma once

#include <string>
#include <vector>

#include "vexa/model/range.h"

namespace vexa {

struct Tick {
    double value;
    std::string label;  // in UTF-8; empty for a minor tick
};

// Widens a range to multiples of the smallest round step that divides it into at most that many intervals.
Range rounded_out(Range range, int intervals);
Range rounded_to_decades(Range range);

// The multiples of that step inside the range.
std::vector<Tick> linear_ticks(Range range, int intervals);
// Powers of ten, with minor ticks between them where there is room.
std::vector<Tick> logarithmic_ticks(Range range, int intervals);
// Labels ascending values with as few digits as tell them apart.
std::vector<Tick> labelled(const std::vector<double>& values);

}  // namespace vexa

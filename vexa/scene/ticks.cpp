/*
 * Picks round limits, tick positions and labels for an axis from the range or values passed in.
 * round_step chooses the step, rounded_out widens a range to its multiples, and linear_ticks lists
 * those inside. logarithmic_ticks spaces out powers of ten with the same step, and turns to
 * linear_ticks where the range spans too little. Limits are divided by the step and rounded with a
 * slack, so that one lying on a tick keeps it.
 */
#include "vexa/scene/ticks.h"

#include <cstdio>

namespace vexa {
namespace {

// Forgives the rounding errors of data that end on a tick.
constexpr double slack = 1e-9;

// The value must be positive. Should log10 give 2.9999999999999996 for 1000, the slack still makes
// the exponent 3.
int exponent_of(double value) { return static_cast<int>(std::floor(std::log10(value) + slack)); }

// 1, 2 or 5 times a power of ten.
struct Step {
    double digit;
    int exponent;

    // Dividing by a power of ten gives 0.3 where multiplying by its inverse does not.
    double times(double count) const {
        return exponent < 0 ? count * digit / std::pow(10, -exponent) : count * digit * std::pow(10, exponent);
    }
};

Step round_step(Range range, int intervals) {
    // The range 0 to 7 in 5 intervals needs at least 1.4, so digit 1 fails and 2 is taken. Fewer
    // than 2 intervals count as 2.
    const double least = range.radius() / std::max(intervals, 2) * 2 * (1 - slack);
    const int exponent = exponent_of(least);
    for (const double digit : {1, 2, 5}) {
        if (Step{digit, exponent}.times(1) >= least) return {digit, exponent};
    }
    return {1, exponent + 1};
}

std::string power_of_ten(int exponent) {
    constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    for (const char c : std::to_string(exponent)) text += c == '-' ? "⁻" : digits[c - '0'];
    return text;
}

std::string fixed(double value, int decimals) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", std::clamp(decimals, 0, 20), std::abs(value));
    std::string text = digits;
    // Zeros go only from behind a decimal point, or 100 would become 1.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // The sign comes last, so that a negative value that rounds to zero reads "0".
    return value < 0 && text != "0" ? "−" + text : text;
}

// Writes a value down to the decimal place 10^last_place; with a power of ten if numbers of its size would be long.
std::string label_of(double value, int last_place, double size) {
    const bool long_form = size >= 1e6 || size < 1e-3;
    // Zero has no logarithm, so it is written plainly on an axis of any size.
    const int exponent = long_form && std::abs(value) > 1e-305 ? exponent_of(std::abs(value)) : 0;
    if (exponent == 0) return fixed(value, -last_place);
    // With last_place 5, 2500000 is written as 2.5 with 6 - 5 = 1 decimal, before the power 6.
    return fixed(value / std::pow(10, exponent), exponent - last_place) + "×" + power_of_ten(exponent);
}

}  // namespace

Range rounded_out(Range range, int intervals) {
    const Step step = round_step(range, intervals);
    // With 5 intervals, 0.3 to 9.6 has step 2 and becomes 0 to 10. Adding 0.0 turns a negative
    // zero into a plain one.
    const Range rounded{step.times(std::floor(range.low / step.times(1) + slack)) + 0.0,
                        step.times(std::ceil(range.high / step.times(1) - slack)) + 0.0};
    return std::isfinite(rounded.radius()) && rounded.radius() > 0 ? rounded : range;
}

Range rounded_to_decades(Range range) {
    const Range rounded{std::pow(10, exponent_of(range.low)), std::pow(10, std::ceil(std::log10(range.high) - slack))};
    return rounded.low > 0 && std::isfinite(rounded.high) && rounded.radius() > 0 ? rounded : range;
}

std::vector<Tick> linear_ticks(Range range, int intervals) {
    const Step step = round_step(range, intervals);
    const double size = std::max(std::abs(range.low), std::abs(range.high));
    const double first = std::ceil(range.low / step.times(1) - slack);
    const double last = std::floor(range.high / step.times(1) + slack);
    std::vector<Tick> ticks;
    for (int k = 0; k <= last - first && k <= intervals + 1; ++k) {
        const double value = step.times(first + k);
        if (std::isfinite(value)) ticks.push_back({value, label_of(value, step.exponent, size)});
    }
    return ticks;
}

std::vector<Tick> logarithmic_ticks(Range range, int intervals) {
    const int first = static_cast<int>(std::ceil(std::log10(range.low) - slack));
    const int last = exponent_of(range.high);
    // From 2 to 30 only 10 is a power of ten, and 30 is below 20 * 2, so the ticks are linear; 2
    // to 50 stays logarithmic.
    if (last <= first && range.high < 20 * range.low) return linear_ticks(range, intervals);
    const int decades = std::max(last - first, 1);
    // Twelve decades in 5 intervals need a step of 2.4, so every fifth power gets a tick.
    const int stride = static_cast<int>(std::max(round_step({0, 1.0 * decades}, intervals).times(1), 1.0));
    std::vector<Tick> ticks;
    // Starts a decade early for the minor ticks below the first power, such as 2 to 9 before 10.
    for (int exponent = first - 1; exponent <= last; ++exponent) {
        const double power = std::pow(10, exponent);
        if (exponent >= first && exponent % stride == 0) ticks.push_back({power, power_of_ten(exponent)});
        for (int digit = 2; digit <= 9 && stride == 1; ++digit) {
            if (digit * power >= range.low && digit * power <= range.high) ticks.push_back({digit * power, ""});
        }
    }
    return ticks;
}

std::vector<Tick> labelled(const std::vector<double>& values) {
    std::vector<Tick> ticks;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double size = std::abs(values[k]);
        Range distances;
        if (k > 0) distances.include(values[k] - values[k - 1]);
        if (k + 1 < values.size()) distances.include(values[k + 1] - values[k]);
        const double distance = distances.empty() ? size : distances.low;
        // Two places finer than the nearer neighbour: 1/3 and 2/3 become 0.333 and 0.667. The
        // floor of 1e-300 keeps repeated values away from the logarithm of zero.
        const int last_place = exponent_of(std::max(distance, 1e-300)) - 2;
        // A rounding leftover such as 1e-17 between -0.5 and 0.5 is shown as zero, not as a power
        // of ten.
        const bool negligible = size < distance * slack;
        ticks.push_back({values[k], negligible ? "0" : label_of(values[k], last_place, size)});
    }
    return ticks;
}

}  // namespace vexa

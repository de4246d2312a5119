// Tables of computed and expected numbers.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <source_location>

namespace scalar_cases {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Whether both are the same number or NaN, or differ by at most `ulps` rounding errors of a number of size `scale`.
inline bool agree(double actual, double expected, double ulps, double scale) {
    if (!std::isfinite(expected)) return actual == expected || (std::isnan(actual) && std::isnan(expected));
    return actual == expected || (std::isfinite(actual) && std::fabs(actual - expected) <= ulps * DBL_EPSILON * scale);
}

struct Case {
    double actual;
    double expected;
    unsigned line;

    Case(double actual, double expected, std::source_location where = std::source_location::current())
        : actual(actual), expected(expected), line(where.line()) {}
};

inline void expect_within(double ulps, std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        EXPECT_TRUE(agree(row.actual, row.expected, ulps, std::fabs(row.expected)))
            << "line " << row.line << ": " << row.actual << " for " << row.expected;
    }
}

inline void expect_exactly(std::initializer_list<Case> cases) { expect_within(0, cases); }

}  // namespace scalar_cases

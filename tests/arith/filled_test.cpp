// Zeros, ones and the identity.
#include "tests/support/fixture.h"

namespace {

using Filled = RuntimeTest;
using Sizes = std::vector<int>;

// A size below zero, a NaN or an empty argument counts as 0, and one zero size empties the array,
// so ones(Inf, Inf, 0) succeeds. Trailing ones after the second dimension are dropped: 2, 3, 1, 1
// gives 2x3, while the inner 1 of 2, 3, 1, 4 stays.
TEST_F(Filled, SizesComeFromScalarsOrOneVector) {
    const std::pair<Array, Sizes> cases[] = {
        {zeros(), {1, 1}},
        {zeros(2.5), {3, 3}},
        {ones(Array(2)), {2, 2}},
        {zeros(row({2, 3, 4})), {2, 3, 4}},
        {ones(sparse(row({2, 3})), 5), {2, 3}},
        {zeros(2, 3, 1, 1), {2, 3}},
        {randM(2, 3, 1, 4), {2, 3, 1, 4}},
        {randn(2, 1, 3), {2, 1, 3}},
        {zeros(-1), {0, 0}},
        {zeros(-65536, -65536), {0, 0}},
        {ones(NaN), {0, 0}},
        {ones(Inf, Inf, 0), {0, 0}},
        {eye(3, sparse(0)), {0, 0}},
        {zeros(3, nop_M), {0, 0}},
        {czeros(1, -2, -3), {0, 0}},
        {czeros(0, 3, Sizes{2, 3, 1}.data()), {2, 3}},
    };
    for (const auto& [array, expected] : cases) EXPECT_EQ(sizes(array), expected) << "row " << &array - &cases->first;
}

TEST_F(Filled, SurplusSizesAreWarnedOf) {
    // A vector among several size arguments gives only its first element, so row({1, 2}) stands
    // for 1 here.
    EXPECT_EQ(sizes(zeros(2, row({1, 2}))), (Sizes{2, 1}));
    EXPECT_EQ(sizes(zeros(row({1, 2, 3, 4, 5}))), (Sizes{1, 2, 3, 4}));
    EXPECT_EQ(take_warnings(),
              (std::vector<std::string>{"eye01: expecting scalar argument", "eye01: too many dimensions"}));
}

TEST_F(Filled, ElementsFollowTheRule) {
    EXPECT_ARRAY_EQ(zeros(1, 2), row({0, 0}));
    EXPECT_ARRAY_EQ(ones(2), matrix({{1, 1}, {1, 1}}));
    EXPECT_ARRAY_EQ(eye(2, 3), matrix({{1, 0, 0}, {0, 1, 0}}));
    // The diagonal lies on the first page only: of the eight elements in column order, the first
    // and the fourth are 1.
    EXPECT_EQ(elements(eye(2, 2, 2)), elements(row({1, 0, 0, 1, 0, 0, 0, 0})));
    EXPECT_ARRAY_EQ(ceye(1, 3, 2), matrix({{1, 0}, {0, 1}, {0, 0}}));
    EXPECT_TRUE(ceye(1, 3, 2).isc());
    // The leading argument of czeros and ceye is the complex flag, and 0 asks for a real array.
    EXPECT_FALSE(czeros(0, 3, 2).isc());
}

TEST_F(Filled, ImpossibleRequestsFail) {
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so an unchecked product would pass for
    // an empty array.
    EXPECT_FAILS(zeros(65536), "Out of memory!");
    EXPECT_FAILS(ones(Inf, 1), "Out of memory!");
    EXPECT_FAILS(ceye(1, 65536, 65536), "Out of memory!");
    EXPECT_FAILS(eye01(1, 1, 1, 1, 6), "eye01_op: unknown op");
}

}  // namespace

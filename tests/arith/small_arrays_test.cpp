// The steps that serve small arrays beside the general paths that they stand in front of.
#include <cmath>
#include <limits>

#include "tests/support/fixture.h"

namespace {

using SmallArrays = RuntimeTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;

// Operands in and around the reach of the small steps, of every kind that they must hand over or get right.
std::vector<Array> small_operands() {
    const Array with_specials = matrix({{nan, -0.0, inf}, {-inf, 1, 0}, {2.5, -nan, -1e-310}});
    const Array shared = with_specials;
    return {
        with_specials,
        shared,
        named("a", matrix({{1, 2}, {3, 4}})),
        complex_array(matrix({{1, -0.0, 3}, {nan, 5, 6}}), matrix({{-0.0, 0, inf}, {1, nan, -2}})),
        TM("abc"),
        text_rows({"ab", "cd"}),
        mask(matrix({{1, 0}, {0, 1}})),
        sparse(matrix({{0, 2, 0}, {-0.0, 0, 3}, {1, 0, nan}})),
        random_matrix(8, 8),
        random_matrix(1, 64),
        random_matrix(64, 1),
        random_matrix(1, 65),
        random_matrix(5, 13),
        random_matrix(1, 255),
        random_matrix(256, 1),
        random_matrix(1, 257),
        row({-0.0, -0.0}),
        row({inf, -inf, 1}),
        column({1e308, 1e308, -1e308}),
        7,
        -0.0,
        Array(0, 0, 3),
        Array(0, 3, 0),
        reshape(colon(1, 8), 2, 2, 2),
        reshape(colon(1, 3), 1, 1, 3),
    };
}

TEST_F(SmallArrays, TransposesAgreeWithPermute) {
    for (const Array& x : small_operands()) {
        if (x.ndims > 2) continue;
        SCOPED_TRACE(testing::PrintToString(sizes(x)) + (x.isstr() ? " text" : ""));
        const Array general = permute(x, row({2, 1}));  // which makes a sparse operand full
        if (x.issparse()) {
            EXPECT_TRUE(identical(full(transpose(x)), general));
            continue;
        }
        EXPECT_TRUE(identical(transpose(x), general));
        EXPECT_TRUE(identical(ctranspose(x), x.isc() ? conj(general) : general));
    }
}

TEST_F(SmallArrays, SumsAgreeWithThoseAlongANamedDimension) {
    for (const Array& x : small_operands()) {
        if (x.size() == 0) continue;  // without a dimension, that gives 0
        SCOPED_TRACE(testing::PrintToString(sizes(x)));
        EXPECT_TRUE(identical(sum(x), sum(x, x.nsingleton())));
    }
    EXPECT_TRUE(identical(sum(row({-0.0, -0.0})), 0.0));
    EXPECT_TRUE(identical(sum(row({0.1, 0.2, 0.3})), (0.1 + 0.2) + 0.3));
    EXPECT_TRUE(std::isnan(sum(row({inf, -inf, 1})).r(1)));
}

}  // namespace

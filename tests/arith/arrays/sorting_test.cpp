// Sorting of elements and of rows.
#include <algorithm>
#include <numeric>

#include "tests/support/fixture.h"

namespace {

using Sorting = RuntimeTest;

// Checks both outputs against the standard stable sort, with NaN last.
void expect_standard_order(const Array& x) {
    std::vector<double> expected(x.size());
    std::iota(expected.begin(), expected.end(), 1);
    // The key is a pair, so all NaN tie behind the numbers and keep their input order. Comparing
    // NaN directly would break the ordering that stable_sort requires.
    std::ranges::stable_sort(expected, {},
                             [&](double k) { return std::pair(std::isnan(x.r(k)), std::isnan(x.r(k)) ? 0 : x.r(k)); });
    Array y, order;
    sort(x, i_o, y, order);
    EXPECT_ARRAY_EQ(order, column(expected));
    EXPECT_ARRAY_EQ(y, x(column(expected)));
}

TEST_F(Sorting, AgreesWithTheStandardStableSort) {
    const Array specials = column({NAN, INFINITY, -INFINITY, 0.0, -0.0, 5e-324, -NAN});
    for (const int count : {2, 26, 40, 300, 20000}) {
        const Array x = random_matrix(count, 1);
        // Rounding brings many ties, 1 + 1e-14 * x gives values that differ only in their last
        // bits, and the power spreads the exponents widely.
        for (const Array& values : {x, round(20 * x), 1 + 1e-14 * x, dot_pow(x, 101), sort(x), flipud(sort(x))}) {
            expect_standard_order(values);
            expect_standard_order(cat(1, specials, values, specials));
        }
    }
}

TEST_F(Sorting, WorksAlongAnyDimension) {
    const Array x = reshape(round(4 * random_matrix(27, 1)), 3, 3, 3);
    Array y, order, line, line_order;
    sort(x, 2, i_o, y, order);
    sort(x(2, c_p, 3), i_o, line, line_order);
    EXPECT_ARRAY_EQ(y(2, c_p, 3), line);
    EXPECT_ARRAY_EQ(order(2, c_p, 3), line_order);
    EXPECT_ARRAY_EQ(sort(x, 3)(3, 2, c_p), sort(x(3, 2, c_p)));
    // Without a dimension the sort runs along the first one longer than 1, here the second, so the
    // pages {4, 3} and {2, 1} are ordered separately. A dimension of 0 below asks for the same
    // default.
    EXPECT_ARRAY_EQ(sort(reshape(row({4, 3, 2, 1}), 1, 2, 2)), reshape(row({3, 4, 1, 2}), 1, 2, 2));
    EXPECT_ARRAY_EQ(sort(row({2, 1}), 1), row({2, 1}));
    EXPECT_ARRAY_EQ(sort(row({2, 1}), 0), row({1, 2}));
}

TEST_F(Sorting, RefusesADimensionThatTheArrayLacks) {
    EXPECT_FAILS(sort(eye(2), nop_M), "sort: dim argument may not be empty");
    EXPECT_FAILS(sort(eye(2), -1), "sort: dim argument must be positive");
    // The outputs start non-empty so that the check below shows that a refused sort clears them.
    Array y = 1, order = 1;
    EXPECT_FAILS(sort(eye(2), 3, i_o, y, order), "sort: dim argument may not be more then the number of dimensions");
    EXPECT_TRUE(isempty(y) && isempty(order));
}

TEST_F(Sorting, ComplexValuesGoByModulusThenAngle) {
    Array y, order;
    sort(complex_array(row({NAN, 0, 0, 9, 1, -1, 0.5}), row({0, 1, -1, NAN, 0, -0.0, 0})), i_o, y, order);
    // Element 7 has modulus 0.5; elements 3, 5, 2 and 6 have modulus 1 and angles of -90, 0, 90
    // and 180 degrees. The imaginary part -0.0 of element 6 therefore does not turn its angle into
    // -180. A NaN in either part sends an element to the end, in input order.
    EXPECT_ARRAY_EQ(order, row({7, 3, 5, 2, 6, 1, 4}));
    EXPECT_ARRAY_EQ(sort(complex_array(row({-2, 1}), row({0, 0}))), row({1, -2}));
}

TEST_F(Sorting, TextStaysTextAndAllElseBecomesPlain) {
    EXPECT_EQ(text(sort(TM("hello"), 2)), "ehllo");
    EXPECT_TRUE(isstr(sort(TM("hello"), 2)));
    EXPECT_FALSE(islogical(sort(mask(row({1, 0})))) || issparse(sort(speye(2))));
    EXPECT_ARRAY_EQ(sort(cell_row({TM("pear"), TM("fig"), TM("plum")})), text_rows({"fig ", "pear", "plum"}));
}

TEST_F(Sorting, SortrowsEqualsStableSortsFromTheLastKeyToTheFirst) {
    Array x = round(2 * random_matrix(200, 3)), y, order;
    // With 200 rows, position 5 lies in column 1, and 300 and 301 are rows 100 and 101 of column
    // 2.
    x(row({5, 300, 301})) = NaN;
    const Array keys = row({3, 1, 2});
    Array expected = counting({200, 1});
    // Sorts by column 2, then 1, then 3. Each stable pass keeps the earlier order among ties, so
    // the last pass, on the first key, dominates.
    for (int k = 3; k >= 1; --k) {
        sort(x(expected, keys(k)), i_o, y, order);
        expected = expected(order);
    }
    sortrows(x, keys, i_o, y, order);
    EXPECT_ARRAY_EQ(order, expected);
    EXPECT_ARRAY_EQ(y, x(expected, c_p));
    EXPECT_ARRAY_EQ(sortrows(x(c_p, keys)), y(c_p, keys));
    EXPECT_TRUE(isempty(sortrows(nop_M, 2)));

    sortrows(x, 4);
    EXPECT_EQ(take_errors().size(), 1u);
}

}  // namespace

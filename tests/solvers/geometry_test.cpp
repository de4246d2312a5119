// Products of vectors and conversions of coordinates.
#include <numbers>

#include "tests/support/fixture.h"

namespace {

using Geometry = RuntimeTest;

constexpr double quarter_turn = std::numbers::pi / 2;

TEST_F(Geometry, DotProducts) {
    // Here z is [i, 2], so that a conjugated operand shows in the result.
    const Array a = row({1, 2, 3}), b = row({4, 5, 6}), z = complex_array(row({0, 2}), row({1, 0}));
    EXPECT_ARRAY_EQ(dot(a, column({4, 5, 6})), 32);
    EXPECT_ARRAY_EQ(dot(a, b, 2), 32);
    // Summing a row along dimension 1 adds nothing up: each product stays by itself.
    EXPECT_ARRAY_EQ(dot(a, b, 1), row({4, 10, 18}));
    // The first operand is conjugated: -i * 1 + 2 * 1 = 2 - i.
    EXPECT_ARRAY_EQ(dot(z, row({1, 1})), complex_array(2, -1));
    // The columns are [1, 2] and [3, 4], giving 1 + 4 = 5 and 9 + 16 = 25.
    EXPECT_ARRAY_EQ(dot(counting({2, 2}), counting({2, 2})), row({5, 25}));
    EXPECT_FAILS(dot(named("a", a), named("z", z)), ".*: wrong dimensions of: a, z");
}

TEST_F(Geometry, CrossProductOfVectorsIsARowIfEitherIs) {
    const Array a = row({1, 2, 3}), b = row({4, 5, 7}), c = row({-1, 5, -3});
    EXPECT_ARRAY_EQ(cross(a, b), c);
    EXPECT_ARRAY_EQ(cross(a, b, 2), c);
    EXPECT_ARRAY_EQ(cross(transpose(a), sparse(b)), c);
    EXPECT_ARRAY_EQ(cross(transpose(a), transpose(b)), transpose(c));
    // Unlike dot, cross does not conjugate: i * i turns the product into -c.
    EXPECT_ARRAY_EQ(cross(i * a, i * b), -c);
}

TEST_F(Geometry, CrossProductsAlongEveryDimension) {
    // Without a dimension cross takes the first one of length 3, here the rows, and treats the 8
    // columns as separate vectors.
    const Array a = reshape(random_matrix(3, 8), row({3, 2, 2, 2})), b = counting({3, 2, 2, 2}), c = cross(a, b);
    EXPECT_ARRAY_EQ(c(c_p, 2, 1, 2), cross(a(c_p, 2, 1, 2), b(c_p, 2, 1, 2)));
    for (int dim = 2; dim <= 4; ++dim) {
        Array order = counting({1, 4});
        // Exchanging dimension 1 with dim moves the length of 3 to dim. The product taken there
        // must equal c with its dimensions exchanged in the same way.
        std::swap(order.r(1), order.r(dim));
        EXPECT_ARRAY_EQ(cross(permute(a, order), permute(b, order), dim), permute(c, order)) << dim;
    }
    // The rows are the vectors here, as dimension 1 has length 2: (1, 0, 0) x (1, 1, 1) = (0, -1,
    // 1).
    EXPECT_ARRAY_EQ(cross(eye(2, 3), ones(2, 3)), matrix({{0, -1, 1}, {1, 0, -1}}));
}

TEST_F(Geometry, CrossRefusesOperandsThatDoNotFit) {
    const Array a = named("a", ones(3, 4));
    // Each operand has a dimension of length 3, but not the same one. An operand without a name
    // appears as ? in the message.
    EXPECT_FAILS(cross(a, ones(4, 3)), "cross: a and ? do not have a common 3-dimension");
    EXPECT_FAILS(cross(ones(1, 3), named("b", ones(1, 2))), "cross: b does not have a 3-dimension");
    EXPECT_FAILS(cross(a, ones(3, 2)), "cross: a and ? must be of same size");
    // A dimension past the last one causes two errors, first from the size query and then from
    // cross itself, so the whole list is compared.
    cross(a, a, 5);
    EXPECT_EQ(take_errors(),
              (std::vector<std::string>{"a.size(dim): no such dimension", "cross: a does not have a 3-dimension"}));
}

TEST_F(Geometry, PolarCoordinatesNeitherOverflowNorUnderflow) {
    Array theta, phi, r, height;
    // Squaring 3e200 would overflow and squaring 3e-200 would give 0, so a plain root of the sum
    // of squares fails here. The third point has an infinite y, whose angle is a quarter turn.
    cart2pol(row({3e200, 3e-200, 1}), row({4e200, 4e-200, INFINITY}), 7, i_o, theta, r, height);
    EXPECT_ARRAY_NEAR(theta, row({std::atan2(4, 3), std::atan2(4, 3), quarter_turn}), 1e-15);
    // Dividing by the expected radii brings them to 1, where the tolerance of 1e-15 means
    // something for values as small as 5e-200.
    EXPECT_ARRAY_NEAR(rdivide(r, row({5e200, 5e-200, 1})), row({1, 1, INFINITY}), 1e-15);
    EXPECT_ARRAY_EQ(height, 7);
    // The scalars x and y are spread over the row of heights. For the second point the distance
    // from the axis is 5e200, equal to the height, so the elevation is half a quarter turn.
    cart2sph(3e200, 4e200, row({0, 5e200}), i_o, theta, phi, r);
    EXPECT_ARRAY_NEAR(phi, row({0, quarter_turn / 2}), 1e-15);
    EXPECT_ARRAY_NEAR(r, row({5e200, 5e200 * std::numbers::sqrt2}), 1e-15);
    // Complex coordinates are squared without taking absolute values: 25 + (3i)^2 = 16, whose root
    // is 4.
    cart2pol(5, 3 * i, i_o, theta, r);
    EXPECT_ARRAY_EQ(r, 4);
}

TEST_F(Geometry, ConversionsInvertEachOtherInPlace) {
    const Array x = random_matrix(2, 3), y = random_matrix(2, 3), z = random_matrix(2, 3);
    Array a = x, b = y, c = z;
    // The outputs are the inputs themselves, so a conversion that wrote one result before it had
    // read all its arguments would spoil the rest.
    cart2sph(a, b, c, i_o, a, b, c);
    sph2cart(a, b, c, i_o, a, b, c);
    cart2pol(a, b, c, i_o, a, b, c);
    pol2cart(a, b, c, i_o, a, b, c);
    EXPECT_ARRAY_NEAR((BR(a), b, c), (BR(x), y, z), 4e-15);
}

TEST_F(Geometry, MismatchedCoordinatesAreReportedOnce) {
    const Array two = ones(1, 2), three = ones(1, 3);
    Array a, b, c;
    EXPECT_REPORTS(cart2sph(two, three, two, i_o, a, b, c), "atan2: wrong dimensions of: ?, ?");
    EXPECT_REPORTS(pol2cart(two, three, i_o, a, b), ".*: wrong dimensions of: ?, ?");
    EXPECT_REPORTS(sph2cart(two, two, three, i_o, a, b, c), ".*: wrong dimensions of: ?, ?");
}

}  // namespace

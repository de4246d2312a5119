/*
 * Checks triangulation of scattered points, the searches for the enclosing triangle and the
 * nearest point, and gridding built on scattered data. A triangulation is not compared with a
 * fixed answer where several are valid; instead its defining properties are verified for each
 * triangle and edge. The searches are compared with small cases solved by hand and with
 * themselves, one query at a time against many at once. Gridding is checked with data whose
 * surface is known exactly.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "tests/support/fixture.h"

namespace {

using Scattered = RuntimeTest;
using Point = std::complex<double>;

const char* const methods[] = {"linear", "nearest", "cubic"};

// Twice the signed area of the triangle from the origin over a and b: positive when b lies
// anticlockwise from a, zero when the two are in line.
double cross(Point a, Point b) { return a.real() * b.imag() - a.imag() * b.real(); }

// The points of a grid as complex numbers, turned about the origin.
Array turned_grid(int side, double angle) {
    Array x, y;
    meshgrid(colon(0, side - 1), i_o, x, y);
    return complex_array(x, y) * complex_array(std::cos(angle), std::sin(angle));
}

// Points on one circle allow many valid triangulations, with each choice decided by rounding.
Array circle(int points) { return exp(complex_array(zeros(1, points), colon(1, points) * 2 * pi / points)); }

// Checks that the triangles are clockwise, have empty circles, use all points and leave no gap within the hull.
void expect_delaunay(const Array& z, const Array& tri) {
    constexpr double tolerance = 1e-8;
    const std::vector<Point> p = elements(z);
    std::set<std::pair<int, int>> edges;
    std::set<int> used;
    for (int t = 1; t <= tri.rows(); ++t) {
        // Turns the numbers in the table, which count from 1, into indices from 0. The remainder
        // makes corner(3) the same as corner(0), which closes the triangle.
        const auto corner = [&](int k) { return static_cast<int>(tri.r(t, k % 3 + 1)) - 1; };
        for (int k = 0; k < 3; ++k) {
            // Edges are stored with their direction. Two neighbouring clockwise triangles run
            // through their common edge in opposite directions, so a repeated direction means that
            // triangles overlap.
            ASSERT_TRUE(edges.insert({corner(k), corner(k + 1)}).second);
            used.insert(corner(k));
        }
        const Point first = p[corner(0)], second = p[corner(1)], third = p[corner(2)];
        ASSERT_LE(cross(second - first, third - first), 0);
        ASSERT_TRUE(std::ranges::all_of(p, [&](Point q) {
            const Point a = first - q, b = second - q, c = third - q;
            // For a clockwise triangle this determinant is negative when q is inside the circle
            // and zero when it is on it. With corners (1, 0), (0, -1), (-1, 0) and q at the origin
            // it is -2. The tolerance admits points that rounding puts slightly inside.
            return std::norm(a) * cross(b, c) + std::norm(b) * cross(c, a) + std::norm(c) * cross(a, b) > -tolerance;
        }));
    }
    EXPECT_EQ(used.size(), p.size());
    for (const auto& edge : edges) {
        // An edge that also occurs reversed lies between two triangles. An edge without a partner
        // is on the border, so all points must lie on its right; a gap inside the hull would break
        // this.
        if (edges.contains({edge.second, edge.first})) continue;
        const Point from = p[edge.first], to = p[edge.second];
        ASSERT_TRUE(std::ranges::all_of(p, [&](Point q) { return cross(to - from, q - from) < tolerance; }));
    }
}

void expect_delaunay(const Array& z) { expect_delaunay(z, delaunay(real(z), imag(z))); }

TEST_F(Scattered, DelaunayOfRandomPointsGridsAndCircles) {
    expect_delaunay(random_matrix(150, 1, true));
    expect_delaunay(turned_grid(7, 0));
    expect_delaunay(circle(40));
    // With the centre added, the triangles have to fan out from a point at equal distance from all
    // others.
    expect_delaunay(horzcat(circle(33), 0));
}

TEST_F(Scattered, DelaunaySurvivesRoundingNoise) {
    for (int step = 1; step <= 16; ++step) {
        SCOPED_TRACE(step);
        // Turning by multiples of 45 degrees leaves rows that are straight in theory but bent by
        // rounding.
        const Array grid = turned_grid(5, step * std::numbers::pi / 4);
        expect_delaunay(grid);
        expect_delaunay(0.1 * grid + complex_array(0.3, -0.7));
        // The noise shrinks from 1e-9 down to 1e-24, passing through the sizes where it is lost in
        // rounding.
        expect_delaunay(turned_grid(5, 0) + std::pow(10.0, -8 - step) * random_matrix(5, 5, true));
    }
}

TEST_F(Scattered, DelaunayDoesNotDependOnScaleOrOrigin) {
    const Array z = random_matrix(40, 1, true);
    for (const Array& moved : {z * 1e-200, z * 1e300, z + complex_array(1e9, 1e9)}) {
        // The moved points are triangulated, but the result is checked on the original ones.
        // Squares of the scaled coordinates, about 1e-400 or 1e600, would not fit into a double.
        expect_delaunay(z, delaunay(real(moved), imag(moved)));
    }
}

TEST_F(Scattered, TrianglesComeInTheOrderOfTheTopsOfTheirCircles) {
    // The circle through points 2, 3 and 4 has its top at about y = 2.10, the one through 2, 1 and
    // 3 at about 4.03, hence this order of rows.
    const Array x = row({1, 0, 2, 1}), y = row({4, 1, 1.5, 0}), expected = matrix({{2, 3, 4}, {2, 1, 3}});
    EXPECT_ARRAY_EQ(delaunay(x, y), expected);
    EXPECT_ARRAY_EQ(delaunay(sparse(x), y, TM("sorted")), expected);
}

TEST_F(Scattered, DelaunayOfDegenerateData) {
    const Array t = colon(1, 20);
    // The third line is not exactly straight after rounding, yet it must not produce thin
    // triangles either.
    for (const Array& y : {0 * t, t, 0.1 * t + 0.3}) {
        EXPECT_ARRAY_EQ(delaunay(0.7 * t, y), nop_M);
        EXPECT_ARRAY_EQ(delaunay(y, 0.7 * t), nop_M);
    }
    EXPECT_ARRAY_EQ(delaunay(1, 1), nop_M);
    EXPECT_ARRAY_EQ(delaunay(nop_M, nop_M), nop_M);
    EXPECT_FAILS(delaunay(t, 1), "delaunay: x and y must be same size");
    // Zero and negative zero are the same coordinate, so the first and third points coincide.
    EXPECT_FAILS(delaunay(row({0, 1, -0.0}), row({2, 1, 2}), 1), "delaunay: duplicate data point(s)");
    EXPECT_FAILS(delaunay(row({0, 1, NAN}), row({0, 1, 2})), "delaunay: data points must be finite");
    EXPECT_FAILS(delaunay(0, INFINITY), "delaunay: data points must be finite");
}

TEST_F(Scattered, TsearchGivesTheFirstTriangle) {
    const Array x = row({0, 1, 0, 1, 3, NAN}), y = row({0, 0, 1, 1, 3, 0});
    // The rows are, in order: one with a NaN corner, which contains nothing; one shrunk to the
    // point (3, 3); one whose 2.9 is cut to 2; an ordinary one; and one flattened onto the
    // diagonal. The query (0.5, 0.5) lies in the last three and gets the lowest number, 3, while
    // (2, 2) is found just on the flat one.
    const Array tri = matrix({{1, 2, 6}, {5, 5, 5}, {2.9, 3, 4}, {1, 2, 3}, {1, 4, 5}});
    const Array xi = matrix({{0.5, 0, 3, NAN}, {2, 4, 2, 0.9}}), yi = matrix({{0.5, 0, 3, 0}, {2, 4, 1, 0.8}});
    const Array expected = matrix({{3, 4, 2, NAN}, {5, NAN, NAN, 3}});
    EXPECT_ARRAY_EQ(tsearch(x, y, tri, xi, yi), expected);
    // Scaling by a power of two is exact, so the answers must not change although areas shrink by
    // 2^-800.
    EXPECT_ARRAY_EQ(tsearch(x * 0x1p-400, y * 0x1p-400, tri, xi * 0x1p-400, yi * 0x1p-400), expected);
    EXPECT_ARRAY_EQ(tsearch(x, y, nop_M, xi, yi), nop_M);

    EXPECT_FAILS(tsearch(x, y, tri, xi, 1), "tsearch: xi and yi must be of same size");
    EXPECT_FAILS(tsearch(x, 1, tri, xi, yi), "tsearch: x and y must have same number of rows");
    EXPECT_FAILS(tsearch(x, y, row({1, 2}), xi, yi), "tsearch: tri must have 3 coloumns");
    // Cut to whole numbers, 0.5 becomes 0 and 7 exceeds the six points; 1e300 and NaN have no
    // integer value at all.
    for (const double corner : {0.5, 7.0, 1e300, std::nan("")}) {
        EXPECT_FAILS(tsearch(x, y, row({1, 2, corner}), xi, yi), "tsearch: tri refers to a point that does not exist");
    }
}

TEST_F(Scattered, DsearchGivesTheFirstNearestPoint) {
    // The query (1, 5) is equally far from points 2 and 3 and gets the lower number. A NaN point
    // is never chosen, and a NaN query gives 0.
    EXPECT_ARRAY_EQ(dsearch(row({NAN, 2, 0}), row({0, 0, 0}), nop_M, row({1, 0.5, NAN}), row({5, 0, 0})),
                    row({2, 3, 0}));
    EXPECT_ARRAY_EQ(dsearch(nop_M, nop_M, 1, 1, 1), 0);
    EXPECT_FAILS(dsearch(1, 1, 1, 1, nop_M), "dsearch: xi and yi must be of same size");
    EXPECT_FAILS(dsearch(1, nop_M, 1, 1, 1), "dsearch: x and y must be of same size");
}

// A single query scans all items, whereas many share a tree. Whole coordinates make for ties.
TEST_F(Scattered, ManyQueriesFindWhatEachFindsAlone) {
    const auto whole = [](int rows, int cols, double scale) { return round(scale * random_matrix(rows, cols)); };
    // Adding 51 to whole numbers from -50 to 50 gives corners from 1 to 101, one for each point.
    const Array x = whole(101, 1, 6), y = whole(101, 1, 6), tri = 51 + whole(77, 3, 50);
    // Halved whole numbers often fall midway between points or on edges, where the rule of the
    // first match decides.
    const Array xi = whole(300, 1, 14) / 2, yi = whole(300, 1, 14) / 2;
    const Array triangles = tsearch(x, y, tri, xi, yi), nearest = dsearch(x, y, tri, xi, yi);
    for (int k = 1; k <= xi.size(); ++k) {
        EXPECT_ARRAY_EQ(triangles(k), tsearch(x, y, tri, xi(k), yi(k)));
        EXPECT_ARRAY_EQ(nearest(k), dsearch(x, y, tri, xi(k), yi(k)));
    }
}

TEST_F(Scattered, GriddataReproducesAPlaneWithinTheHull) {
    const auto plane = [](const Array& x, const Array& y) { return complex_array(2 * x - 3 * y + 1, x + y); };
    // The four corners make the hull the full square, so grid points on its border still lie in a
    // triangle.
    const Array x = vertcat(column({-1, -1, 1, 1}), random_matrix(200, 1));
    const Array y = vertcat(column({-1, 1, -1, 1}), random_matrix(200, 1));
    Array X, Y, XI, YI, ZI;
    meshgrid(linspace(-1, 1, 9), linspace(-1, 1, 7), i_o, X, Y);
    griddata(x, y, plane(x, y), X(1, c_p), Y(c_p, 1), i_o, XI, YI, ZI);
    EXPECT_ARRAY_NEAR(ZI, plane(X, Y), 1e-13);
    EXPECT_ARRAY_EQ(XI, X(c_p));
    EXPECT_ARRAY_EQ(YI, Y(c_p));
    // Slightly outside the hull there is no triangle and therefore no value.
    EXPECT_ARRAY_EQ(griddata(x, y, x, 1.01, 0), NAN);
}

TEST_F(Scattered, GriddataMergesTwinsAndDropsBadPoints) {
    const Array x = row({0, 1, 0, 1, 0, 1, NAN, 0}), y = row({0, 0, 1, 1, 0, 1, 0, INFINITY});
    // The two values at (0, 0) are averaged to (1 + 3) / 2 = 2. The NaN value at (1, 1) is dropped
    // and does not spoil the 7 there, and the last two points go because of their coordinates.
    const Array z = row({1, 5, 6, 7, 3, NAN, 8, 9});
    for (const char* method : methods) {
        EXPECT_ARRAY_NEAR(griddata(x, y, z, row({0, 1, 0, 1}), row({0, 0, 1, 1}), TM(method)), row({2, 5, 6, 7}),
                          1e-13);
        EXPECT_ARRAY_EQ(griddata(0, 0, NAN, 1, 1, TM(method)), NAN);
    }
    // The nearest method also answers outside the hull. Here (0, 1) and (1, 1) are equally far,
    // and the first one supplies the 6.
    EXPECT_ARRAY_EQ(griddata(x, y, z, 0.5, 9, TM("Nearest")), 6);
    EXPECT_ARRAY_EQ(griddata(0, 0, 4, 1, 1, TM("cubic")), 4);
    // Two points form no triangle, so the default method gives NaN even at a data point.
    EXPECT_ARRAY_EQ(griddata(row({0, 1}), row({0, 1}), row({4, 5}), 0, 0), NAN);
}

TEST_F(Scattered, BiharmonicSplineOfTwoPoints) {
    // With g(r) = r^2 (log r - 1), the spline is -5 g(|p|) - 4 g(|p - 1|).
    EXPECT_ARRAY_NEAR(griddata(row({0, 1}), row({0, 0}), row({4, 5}), 2, 0, TM("v4")), 24 - 20 * std::log(2.0), 1e-14);
}

TEST_F(Scattered, GriddataTakesTheAxesOfAMatrix) {
    for (const Array& z : {counting({3, 3}), counting({2, 3})}) {
        // The axes are far shorter than the data: x has one entry per column and y one per row. In
        // the square case they have equal sizes, so the shape of z has to show that they are axes.
        const Array x = colon(1, z.cols()), y = colon(1, z.rows());
        EXPECT_ARRAY_NEAR(griddata(x, y, z, x, transpose(y)), z, 1e-14);
    }
}

TEST_F(Scattered, GriddataAssignsNothingAfterAnError) {
    const Array x = row({0, 1, 0}), z = complex_array(x, x);
    Array out = 7;
    // The same array is passed for all three outputs, so an early write to any of them would
    // replace the 7.
    EXPECT_FAILS(griddata(x, x, z, counting({2, 3}), counting({3, 2}), i_o, out, out, out),
                 "griddata: xi and yi are not same size.");
    EXPECT_ARRAY_EQ(out, 7);
    EXPECT_FAILS(griddata(x, row({1, 2}), z, 0, 0), "reshape: size is wrong");
    EXPECT_FAILS(griddata(x, x, z, zeros(1, 50000), zeros(50000, 1)), "Out of memory!");
}

}  // namespace

// Making and inspecting sparse arrays.
#include "tests/support/fixture.h"

namespace {

using SparseFunctions = RuntimeTest;

TEST_F(SparseFunctions, CoordinatesAddUpAsInAFullMatrix) {
    const int count = 3000;
    const Array rows = round(20 + 19 * random_matrix(count, 1)), cols = round(30 + 29 * random_matrix(1, count));
    const Array values = random_matrix(count, 1, true);
    Array expected = zeros(40, 60);
    // There are 3000 entries for 2400 places, so repeats are certain. This loop adds them one at a
    // time in input order, as the sparse constructor must, since the order of a floating-point sum
    // can change its last bits.
    for (int k = 1; k <= count; ++k) expected(rows.r(k), cols.r(k)) = expected(rows.r(k), cols.r(k)) + values(k);
    const Array s = sparse(rows, cols, values, 40, 60);
    EXPECT_ARRAY_EQ(s, expected);
    EXPECT_ARRAY_EQ(find(s), find(expected));
}

TEST_F(SparseFunctions, CoordinatesExpandScalarsAndKeepASumOfZero) {
    EXPECT_ARRAY_EQ(sparse(1, row({1, 3}), 4), row({4, 0, 4}));
    // 3 and -3 meet at (1, 1) and cancel. The zero sum and the given zero at (2, 1) both stay
    // stored, so nzmax is 2 while nnz is 0.
    const Array s = sparse(row({1, 1, 2}), 1, row({3, -3, 0}));
    EXPECT_ARRAY_EQ((BR(size(s)), nnz(s), nzmax(s)), row({2, 1, 0, 2}));
    EXPECT_ARRAY_EQ(sparse(nop_M, nop_M, 5, 2, 3), zeros(2, 3));
    // A missing, empty or negative size makes the whole result 0x0, even where the other size is
    // 3.
    for (const Array& none :
         {sparse(nop_M, nop_M, nop_M), sparse(1, 1, 5, nop_M, 3), sparse(-2, 3), speye(nop_M), spzeros(-1)}) {
        EXPECT_TRUE(issparse(none) && none.rows() == 0 && none.cols() == 0);
    }
}

TEST_F(SparseFunctions, BadCoordinatesAndSizesAreRefused) {
    EXPECT_FAILS(sparse(row({1, 2}), row({1, 2, 3}), 1), "sparse: i,j and v must be same size");
    EXPECT_FAILS(sparse(row({1, 0, -1}), 1, 1), "sparse: non-positive row index encountered");
    // NaN fails the test for positive subscripts, while Inf passes it and is caught only by the
    // given size.
    EXPECT_FAILS(sparse(1, NaN, 1), "sparse: non-positive column index encountered");
    EXPECT_FAILS(sparse(3, 1, 1, 2, 2), "sparse: row index out of matrix");
    EXPECT_FAILS(sparse(1, Inf, 1, 2, 2), "sparse: column index out of matrix");
    EXPECT_FAILS(sparse(1e10, 1, 1), "Out of memory!");
    // Storing few elements does not help: the identity would hold 50000 ones, but it spans 2.5e9
    // positions.
    EXPECT_FAILS(speye(50000), "Out of memory!");
    EXPECT_FAILS(spalloc(2, 2, Inf), "Out of memory!");
    EXPECT_FAILS(sprand(9, 9, 1e300), "Out of memory!");
    EXPECT_FAILS(sparse(1, 1, 1, 1), "sparse does not accept 4 inputs");
    EXPECT_FAILS(spalloc(3), "spalloc does not accept 1 input");
    EXPECT_FAILS(spconvert(named("d", eye(2))), "spconvert: matrix 'd' must have 3 or 4 columns");
}

TEST_F(SparseFunctions, ConversionKeepsNanAndMasksButNotText) {
    const Array x = matrix({{0, 2}, {NAN, -0.0}});
    // NaN counts as a non-zero and is stored; -0.0 is a zero and is not.
    EXPECT_EQ(sparse(x).getnnz(), 2);
    EXPECT_ARRAY_EQ(full(sparse(x)), x);
    EXPECT_TRUE(islogical(full(sparse(mask(eye(2))))));
    EXPECT_FALSE(isstr(sparse(TM("a"))));
}

TEST_F(SparseFunctions, FindListsTheNonZerosInEitherStorage) {
    const Array x = complex_array(matrix({{0, NAN, 0}, {7, 0, 0}}), matrix({{0, 0, 0}, {0, 0, 2}}));
    for (const Array& stored : {x, sparse(x)}) {
        Array rows = stored, cols, values;
        // The array searched is also the first output, so it must stay readable until all three
        // results are found.
        find(rows, i_o, rows, cols, values);
        EXPECT_ARRAY_EQ(find(stored), column({2, 3, 6}));
        EXPECT_ARRAY_EQ(horzcat(rows, cols), matrix({{2, 1}, {1, 2}, {2, 3}}));
        EXPECT_ARRAY_EQ(values, x(column({2, 3, 6})));
        EXPECT_EQ(issparse(values), issparse(stored));
    }
    EXPECT_ARRAY_EQ(find(row({0, 3, 0, 4})), row({2, 4}));
    EXPECT_ARRAY_EQ(nonzeros(row({0, 3, 0, 4})), column({3, 4}));
    EXPECT_TRUE(isempty(find(zeros(1, 3))) && isempty(find(nop_M)) && isempty(nonzeros(spalloc(3, 3, 2))));
}

TEST_F(SparseFunctions, TheCoordinateTableRoundTrips) {
    // The last column is empty, so a row {1, 5, 0} is added to carry the size. Without it
    // spconvert, which takes the size from the largest subscripts, would return four columns.
    EXPECT_ARRAY_EQ(sp2coo(sparse(row({0, 7, 0, 9, 0}))), matrix({{1, 2, 7}, {1, 4, 9}, {1, 5, 0}}));
    EXPECT_ARRAY_EQ(spconvert((BR(2), 1, 3 * i)), vertcat(0, 3 * i));
    for (const Array& s :
         {sprandn(9, 6, 0.3), spzeros(2, 3), speye(0), sparse(complex_array(row({1, 0}), row({INFINITY, 0})))}) {
        EXPECT_FALSE(issparse(sp2coo(s)));
        EXPECT_TRUE(isequal(spconvert(sp2coo(s)), s));
    }
}

TEST_F(SparseFunctions, PatternsIgnoreStoredZeros) {
    const Array room = spalloc(2, 2, 9);
    EXPECT_ARRAY_EQ((BR(nzmax(room)), nnz(room), nnz(spones(room)), nnz(sprand(room))), row({5, 0, 0, 0}));
    EXPECT_GE(room.capacity, 9);
    EXPECT_ARRAY_EQ(spones(horzcat(0, 2 * i)), row({0, 1}));
    EXPECT_ARRAY_EQ(spones(sprandn(speye(2, 3))), eye(2, 3));
    // Columns go by their number of non-zeros, here 3, 1 and 1, and ties keep their order.
    EXPECT_ARRAY_EQ(colperm(matrix({{1, 0, 1}, {1, 1, 0}, {1, 0, 0}})), row({2, 3, 1}));
    EXPECT_ARRAY_EQ(colperm(spalloc(2, 2, 2)), row({1, 2}));
}

TEST_F(SparseFunctions, RandomOnesConsumeTheGeneratorInAFixedOrder) {
    randM(TM("state"), 7);
    // The sizes round to 6x4, and a density of 0.5 asks for 12 places. The permutation is drawn
    // after s, because declarators are evaluated from left to right, and the replay below depends
    // on that order.
    const Array s = sprand(5.6, 4.4, 0.5), permutation = randperm(6);
    randM(TM("state"), 7);
    const Array rows = fix(1 + 6 * randM(12, 1)), cols = fix(1 + 4 * randM(12, 1));
    // Places drawn twice are merged before the values are drawn, so the generator advances by the
    // number of distinct places, not by 12.
    const Array places = unique(horzcat(rows, cols), TM("rows"));
    EXPECT_ARRAY_EQ(s, sparse(places(c_p, 1), places(c_p, 2), randM(places.rows(), 1), 6, 4));
    const Array draws = randM(1, 6);
    // The permutation is the order that sorts its own six draws.
    EXPECT_ARRAY_EQ(draws(permutation), sort(draws));
    EXPECT_TRUE(isempty(randperm(0)));
}

}  // namespace

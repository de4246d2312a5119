// Transposing, permuting, reshaping, tiling and joining.
#include <algorithm>
#include <numeric>

#include "tests/support/fixture.h"

namespace {

using Manipulation = RuntimeTest;
using Sizes = std::vector<int>;

// No shape may have more than four dimensions, since permuted_by_subscripts keeps just four
// subscripts.
const std::vector<Sizes> shapes = {{1, 1}, {1, 5}, {70, 33}, {1, 3, 2}, {3, 3, 3}, {2, 1, 3, 2}, {2, 35, 4, 3}};

// Element k is k - ki, so a misplaced element and a wrong conjugation both show.
Array complex_counting(const Sizes& shape) { return complex_array(counting(shape), -counting(shape)); }

Array row_of_sizes(const Sizes& shape) { return row({shape.begin(), shape.end()}); }

// The definition of a permutation of dimensions, element by element.
Array permuted_by_subscripts(const Array& x, const Sizes& order) {
    Sizes shape;
    for (const int dim : order) shape.push_back(x.size(dim));
    Array result = counting(shape);
    for (int position = 0; position < x.size(); ++position) {
        // Subscripts start at 1, and those of dimensions that the order does not name stay there.
        double from[4] = {1, 1, 1, 1};
        // Splits the position into zero-based subscripts of the result, first dimension fastest,
        // and adds each to the dimension of x that it came from. With a 2-by-3 x and order {2, 1}
        // the shape is {3, 2}; position 4 gives 4 % 3 = 1 for dimension 2, then 1 % 2 = 1 for
        // dimension 1, so result(5) is x(2, 2).
        for (int k = 0, rest = position; k < std::ssize(order); rest /= shape[k++])
            from[order[k] - 1] += rest % shape[k];
        result(position + 1) = x(from[0], from[1], from[2], from[3]);
    }
    return result;
}

TEST_F(Manipulation, PermuteFollowsItsDefinitionAndIpermuteUndoesIt) {
    for (const Sizes& shape : shapes) {
        const Array x = complex_counting(shape);
        Sizes order(shape.size());
        std::iota(order.begin(), order.end(), 1);
        // Starts from the sorted order, so the loop meets each permutation once and stops when
        // next_permutation wraps around.
        do {
            const Array y = permute(x, row_of_sizes(order));
            EXPECT_ARRAY_EQ(y, permuted_by_subscripts(x, order));
            // A trailing dimension of 1 is dropped: 1-by-3-by-2 in the order {2, 3, 1} becomes a
            // plain 3-by-2 matrix. The order then has more elements than y has dimensions, which
            // permute refuses, so there is no way back to test.
            if (y.getndims() == x.getndims()) {
                EXPECT_ARRAY_EQ(ipermute(y, row_of_sizes(order)), x);
            }
        } while (std::ranges::next_permutation(order).found);
    }
}

TEST_F(Manipulation, PermuteRefusesBadOrders) {
    const Array x = counting({2, 3});
    EXPECT_FAILS(permute(x, colon(1, 5)), "permute: order has too many dimensions");
    EXPECT_FAILS(permute(x, colon(1, 3)), "permute: order should have same number of elements as x dimensions");
    // A dimension out of range, a repeated one, zero, NaN, and a number too large for an int. The
    // inverse reports them under the name of permute as well.
    for (const Array& order : {row({1, 3}), row({1, 1}), row({0, 1}), row({NAN, 1}), row({1e300, 2})}) {
        EXPECT_FAILS(permute(x, order), "permute: out of range values in order");
        EXPECT_FAILS(ipermute(x, order), "permute: out of range values in order");
    }
}

TEST_F(Manipulation, TransposeReversesAllDimensionsInEitherStorage) {
    for (const Sizes& shape : shapes) {
        // The factor is zero for each third element, which gives the sparse copy gaps.
        const Array x = times(complex_counting(shape), mod(counting(shape), 3));
        Sizes order(shape.size());
        // Filling from the back gives the dimensions in descending order, such as {3, 2, 1}.
        std::iota(order.rbegin(), order.rend(), 1);
        const Array expected = permuted_by_subscripts(x, order);
        for (const Array& stored : {x, sparse(x)}) {
            EXPECT_ARRAY_EQ(transpose(stored), expected);
            EXPECT_ARRAY_EQ(ctranspose(stored), conj(expected));
            EXPECT_EQ(issparse(transpose(stored)), issparse(stored));
        }
    }
}

TEST_F(Manipulation, Row2colReadsStorageInRowMajorOrder) {
    EXPECT_ARRAY_EQ(row2col(counting({2, 3})), matrix({{1, 2, 3}, {4, 5, 6}}));
    // The last dimension runs fastest: the stored 1, 2, 3 go to the three pages of the first
    // column, and 4, 5, 6 to those of the second.
    EXPECT_ARRAY_EQ(row2col(counting({1, 2, 3})), reshape(row({1, 4, 2, 5, 3, 6}), 1, 2, 3));
}

TEST_F(Manipulation, MirrorsAndTurns) {
    for (const Array& x : {matrix({{1, 0, 3}, {4, 5, 0}}), sparse(matrix({{1, 0, 3}, {4, 5, 0}}))}) {
        EXPECT_ARRAY_EQ(fliplr(x), matrix({{3, 0, 1}, {0, 5, 4}}));
        EXPECT_ARRAY_EQ(flipud(x), matrix({{4, 5, 0}, {1, 0, 3}}));
        // A fractional dim is truncated, so 1.9 means the rows.
        EXPECT_ARRAY_EQ(flipdim(x, 1.9), flipud(x));
        EXPECT_ARRAY_EQ(flipdim(x, 2), fliplr(x));
        // A matrix has size 1 along dimension 3, so nothing moves.
        EXPECT_ARRAY_EQ(flipdim(x, 3), x);
        EXPECT_ARRAY_EQ(rot90(x), matrix({{3, 0}, {0, 5}, {1, 4}}));
        EXPECT_ARRAY_EQ(rot90(x, 2), rot90(rot90(x)));
        EXPECT_ARRAY_EQ(rot90(x, -1), rot90(rot90(x, 2)));
        // Turns are truncated to a whole number and then taken modulo 4, so 4.7 is a full turn.
        EXPECT_ARRAY_EQ(rot90(x, 4.7), x);
        // These counts do not fit an int, so the remainder must be taken before any conversion:
        // 1e10 is a multiple of 4, and -1e10 - 1 leaves three quarter turns.
        EXPECT_ARRAY_EQ(rot90(x, 1e10), x);
        EXPECT_ARRAY_EQ(rot90(x, 1e10 + 1), rot90(x));
        EXPECT_ARRAY_EQ(rot90(x, -1e10 - 1), rot90(x, 3));
        EXPECT_ARRAY_EQ(rot90(x, nop_M), x);
        EXPECT_ARRAY_EQ(rot90(x, sparse(0)), x);
        EXPECT_EQ(issparse(rot90(x)), issparse(x));
    }
    EXPECT_ARRAY_EQ(fliplr(colon(1, 40)), colon(40, -1, 1));
    EXPECT_FAILS(flipdim(eye(2), 0), "flipdim: dim argument must be positive");
    EXPECT_FAILS(flipdim(eye(2), nop_M), "flipdim: dim argument may not be empty");
    EXPECT_FAILS(rot90(named("x", counting({2, 2, 2}))), "rot90: 2-d matrix expected, but matrix x has 3 dimensions");
}

TEST_F(Manipulation, TextAndMasksKeepTheirClass) {
    const std::function<Array(const Array&)> functions[] = {
        [](const Array& x) { return transpose(x); },     [](const Array& x) { return permute(x, row({2, 1})); },
        [](const Array& x) { return repmat(x, 2, 2); },  [](const Array& x) { return rot90(x); },
        [](const Array& x) { return reshape(x, 2, 1); }, [](const Array& x) { return cat(3, x, x); },
    };
    for (const auto& function : functions) {
        EXPECT_TRUE(isstr(function(TM("ab"))));
        EXPECT_TRUE(islogical(function(mask(row({1, 0})))));
    }
    // One text operand makes the join text, but an empty text does not count. A mask joined with a
    // plain number is no longer a mask.
    EXPECT_TRUE(isstr(horzcat(65, TM("b"))));
    EXPECT_FALSE(isstr(horzcat(TM(""), 65)));
    EXPECT_FALSE(islogical(horzcat(mask(1), 1)));
}

TEST_F(Manipulation, ReshapeSharesTheElementsAndRoundTrips) {
    for (const Sizes& shape : shapes) {
        const Array x = counting(shape), flat = reshape(x, 1, x.size());
        // Equal addresses show that no element was copied.
        EXPECT_EQ(flat.addr(), x.addr());
        EXPECT_ARRAY_EQ(reshape(flat, size(x)), x);
    }
    // Sizes given one by one are rounded, so 2.5 and 2.4 give 3 and 2, while a row of sizes is
    // truncated, so 2.9 gives 2.
    EXPECT_EQ(sizes(reshape(colon(1, 6), 2.5, 2.4)), Sizes({3, 2}));
    EXPECT_EQ(sizes(reshape(colon(1, 6), row({2.9, 3}))), Sizes({2, 3}));
    EXPECT_EQ(sizes(reshape(colon(1, 6), 6)), Sizes({6, 1}));
    EXPECT_EQ(sizes(reshape(colon(1, 8), 2, 4, 1, 1)), Sizes({2, 4}));
    EXPECT_EQ(sizes(squeeze(counting({1, 3, 1, 4}))), Sizes({3, 4}));
    // When one dimension is left, the result is a column.
    EXPECT_EQ(sizes(squeeze(counting({1, 1, 5}))), Sizes({5, 1}));
}

TEST_F(Manipulation, ReshapeLeavesTheArrayAsItIsAfterBadSizes) {
    const Array x = colon(1, 6);
    // Each list fails for its own reason: 8 elements instead of 6, negative sizes whose product is
    // nevertheless 6, NaN, and two sizes whose product is 6 modulo 2^31, so that a count which
    // loses the high bits would accept them.
    for (const Array& dims : {row({4, 2}), row({-2, -3}), row({NAN, 1}), row({2147483645, 2147483646})}) {
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(reshape(x, dims), colon(1, 6)), "reshape: size is wrong");
    }
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(reshape(x, nop_M, 2), colon(1, 6)), "reshape: size is wrong");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(reshape(x, 1, 2, nop_M, 3), colon(1, 6)), "reshape: size is wrong");
    // The limit of four dimensions holds even when the fifth is 1.
    EXPECT_FAILS(reshape(x, row({1, 1, 2, 3, 1})), "reshape: too many dimensions");
}

TEST_F(Manipulation, RepmatTilesEveryDimension) {
    const Array x = complex_counting({2, 3, 2});
    // Tiling equals indexing with repeated subscripts: two rows taken twice, two pages three
    // times, and the single fourth subscript twice.
    EXPECT_ARRAY_EQ(repmat(x, row({2, 1, 3, 2})), x(row({1, 2, 1, 2}), c_p, row({1, 2, 1, 2, 1, 2}), row({1, 1})));
    // A single count tiles downwards only, so the row does not grow wider.
    EXPECT_ARRAY_EQ(repmat(row({1, 2}), 3), matrix({{1, 2}, {1, 2}, {1, 2}}));
    EXPECT_ARRAY_EQ(repmat(7, 2, 3), 7 * ones(2, 3));
    EXPECT_FALSE(issparse(repmat(speye(2), 2, 2)));
    // An empty count leaves the matrix sparse, whereas real tiling gives full storage.
    EXPECT_TRUE(issparse(repmat(speye(2), nop_M)));
    // An imaginary part that is zero throughout is dropped.
    EXPECT_FALSE(repmat(complex_array(1, 0), 2).isc());
    // The zero count wins over the infinite one, so the result is empty and no memory is refused.
    EXPECT_TRUE(isempty(repmat(x, row({Inf.r(), 0}))));
    // 65536 * 65536 is 2^32, which would wrap to zero in 32 bits.
    EXPECT_FAILS(repmat(x, 65536, 65536), "Out of memory!");
    EXPECT_FAILS(repmat(1, 1e10), "Out of memory!");
}

TEST_F(Manipulation, CatPutsSlicesBackTogetherAlongEveryDimension) {
    const Array x = complex_counting({3, 4, 3, 3});
    for (int dim = 1; dim <= 4; ++dim) {
        const auto slice = [&](const Array& range) {
            return Array(
                x(dim == 1 ? range : c_p, dim == 2 ? range : c_p, dim == 3 ? range : c_p, dim == 4 ? range : c_p));
        };
        // The third slice takes all that is left, so the operands may differ in thickness along
        // dim.
        EXPECT_ARRAY_EQ(cat(dim, slice(1), slice(2), slice(colon(3, x.size(dim)))), x);
    }
    EXPECT_EQ(sizes(cat(3, eye(2), eye(2), speye(2))), Sizes({2, 2, 3}));
    // A dim of 0 joins as dim 1 does, and a real operand gets zero imaginary parts beside a
    // complex one.
    EXPECT_ARRAY_EQ(cat(0, row({1, 2}), i * row({3, 4})),
                    complex_array(matrix({{1, 2}, {0, 0}}), matrix({{0, 0}, {3, 4}})));
}

TEST_F(Manipulation, SparseJoinsAgreeWithFullOnes) {
    // b is stored in full, but only its diagonal is nonzero, so the join mixes storage kinds as
    // well as real and complex values.
    const Array a = sprand(7, 7, 0.3), b = times(random_matrix(7, 7, true), eye(7));
    for (const int dim : {1, 2}) {
        const Array joined = cat(dim, a, b);
        ASSERT_TRUE(issparse(joined));
        // The indices of the nonzeros must ascend, also where the columns of two operands
        // interleave in a vertical join.
        EXPECT_TRUE(std::is_sorted(joined.getindex(), joined.getindex() + joined.getnnz()));
        EXPECT_ARRAY_EQ(joined, cat(dim, full(a), b));
    }
    // Only 80000 elements are nonzero, but the indices would have to span 40000 * 80000 = 3.2e9
    // positions, beyond an int.
    EXPECT_FAILS(horzcat(speye(40000), speye(40000)), "Out of memory!");
}

TEST_F(Manipulation, CatRefusesOperandsThatDoNotFit) {
    EXPECT_FAILS(horzcat(ones(2, 2), ones(3, 1)), "horzcat: # of rows different");
    EXPECT_FAILS(vertcat(ones(2, 2), ones(2, 3)), "vertcat: # of cols different");
    // Along dimensions 1 and 2 the message names vertcat or horzcat, even when cat was called.
    EXPECT_FAILS(cat(1, ones(2, 2), ones(2, 3), 1), "vertcat: # of cols different");
    EXPECT_FAILS(cat(5, ones(2, 2, 2), ones(2, 2, 2)), "cat: no such dimension");
    EXPECT_FAILS(cat(NaN, 1, 2), "cat: no such dimension");
    EXPECT_FAILS(cat(nop_M, 1, 2), "cat: dim argument may not be empty");
    EXPECT_FAILS(cat(nop_M, 1, 2, 3), "cat: dim argument may not be empty");
    // An empty operand is not skipped here, and its sizes must fit like those of the others.
    EXPECT_FAILS(cat(3, nop_M, row({1, 2})), "cat: arguments do not have compatible dimensions");
    EXPECT_FAILS(cat(2, ones(2, 2, 2), ones(2, 2)), "cat: arguments do not have the same number of dimensions");
}

TEST_F(Manipulation, CellArraysMoveTheirElementsWhole) {
    const Cell c = cell_row({TM("one"), 2, eye(3)});
    const Cell square = vertcat(c, fliplr(c));
    // The second row is the first one reversed, so a half turn brings the array back to itself.
    EXPECT_TRUE(isequal(rot90(square, 2), square));
    EXPECT_TRUE(isequal(reshape(transpose(c), 1, 3), c));
    EXPECT_TRUE(isequal(repmat(c, 1, 2), horzcat(c, c)));
    // The transposed array shares the element's storage, so the conjugate transpose moves the
    // cells and leaves their contents alone.
    EXPECT_EQ(Array(ctranspose(square).br(1, 2)).addr(), c.r(3).addr());
    EXPECT_REPORTS(EXPECT_TRUE(isempty(cat(2, c, square, c))), "horzcat: # of rows different");
}

// The using directive brings in std::size, std::sort, std::find and std::unique, and the calls
// below must still resolve to the array functions for plain numbers, indexing proxies and comma
// lists.
TEST_F(Manipulation, NumbersProxiesAndListsChooseAnOverloadBesideTheStandardNames) {
    using namespace std;
    const Array x = row({3, 1, 2});
    const Cell c = cell_row({x, 4});
    EXPECT_ARRAY_EQ(transpose(x(c_p)), x);
    EXPECT_ARRAY_EQ(horzcat(1.0, x(2)), ones(1, 2));
    EXPECT_ARRAY_EQ(colon(1, x(1)), sort(x(1, colon())));
    EXPECT_ARRAY_EQ(size(x(1)), ones(1, 2));
    EXPECT_ARRAY_EQ(size(c.br(1)), size(x));
    // x(3) is 2 and serves as the dimension to sort along.
    EXPECT_ARRAY_EQ(sort(x, x(3)), unique((BR(x), 1)));
    // With a second argument unique compares whole rows, so the single row comes back unsorted.
    EXPECT_ARRAY_EQ(unique(x, x), x);
    EXPECT_ARRAY_EQ(find(x(1)), 1);
    EXPECT_EQ(length(x(1)) + length(c(c_p)) + length((CL(1), 2)), 5);
    // The numeric row joins the two cells as one more cell.
    EXPECT_EQ(length(horzcat(c, x)), 3);
}

}  // namespace

/*
 * Checks the value types Array and Cell, from copying, sizing and conversion to the comma lists
 * begun by BR and CL and the raw storage of sparse matrices. The three suite names are aliases of
 * one fixture, so they group the reports without changing the set-up. Expected values are built
 * with helpers such as row, matrix and counting, while reported errors, thrown failures and
 * process exits each have a macro of their own. A comma list passed to a macro or constructor
 * needs its own parentheses, or its commas would separate arguments.
 */
#include <cmath>
#include <cstdlib>

#include "tests/support/fixture.h"

namespace {

using Values = RuntimeTest;
using Lists = RuntimeTest;
using SparseStorage = RuntimeTest;
using Sizes = std::vector<int>;

// Initialised before any test body runs. C++ fixes no order between the statics of different
// source files, so this reads pi at a moment when an ordinary global might still be unset.
const Array global_of_the_program = (BR(pi), 2);

// Writes the sparse storage directly, without sorting, merging or dropping anything, so tests can
// build unsorted, repeated and zero entries. Positions count from 0 down the columns: with 3 rows,
// position 8 is the third row of the third column. There must be no more values than positions,
// since the copy checks no bounds.
Array with_entries(int rows, int cols, const std::vector<int>& positions, const std::vector<double>& values) {
    Array x(0, static_cast<int>(positions.size()), rows, cols);
    std::ranges::copy(positions, x.getindex());
    std::ranges::copy(values, x.spaddr());
    return x;
}

TEST_F(Values, ConstantsAreReadyBeforeTheProgramsStatics) {
    EXPECT_ARRAY_EQ(global_of_the_program, row({M_PI, 2}));
    EXPECT_ARRAY_EQ(j, complex_array(0.0, 1));
    EXPECT_TRUE(Array(c_p).issamename(c_pp));
    EXPECT_FALSE(Array("x_M", 0, 0).issamename(x_Mp));
}

TEST_F(Values, CopiesShareElementsAndAssignmentKeepsTheName) {
    Array a("a", 0, 0), c("c", 0, 0);
    a = row({1, 2});
    const Array b = a;
    c = a;
    EXPECT_STREQ(b.getname(), "a");
    EXPECT_STREQ(c.getname(), "c");
    EXPECT_EQ(c.addr(), a.addr());
    // Has to follow the address comparison, since this write ends the sharing: b must go on
    // reading {1, 2}.
    a(1) = 9;
    EXPECT_ARRAY_EQ(b, row({1, 2}));
    EXPECT_FALSE(a.dirty());
}

TEST_F(Values, ScalarsCopyAndChangeAsArraysDo) {
    Array a("a", 0, 0), c("c", 0, 0);
    a = 5;
    Array b = a;
    c = a;
    EXPECT_STREQ(b.getname(), "a");
    EXPECT_STREQ(c.getname(), "c");
    b(1) = 7;
    // Writing past the end of a scalar grows it to a row and fills the gap with zero, giving {5,
    // 0, 1}.
    c(3) = 1;
    EXPECT_ARRAY_EQ(a, 5);
    EXPECT_ARRAY_EQ(b, 7);
    EXPECT_ARRAY_EQ(c, row({5, 0, 1}));
    EXPECT_STREQ(c.getname(), "c");

    Array v = row({1, 2});
    const Array kept = v;
    v = 3;
    EXPECT_ARRAY_EQ(kept, row({1, 2}));
    v = TM("x");
    EXPECT_TRUE(v.isstr());
    v = a;
    EXPECT_FALSE(v.isstr());
    // Gives v a zero imaginary part; a, from which v was assigned, must keep its value.
    v.getcomplex();
    EXPECT_ARRAY_EQ(v, complex_array(5, 0));
    EXPECT_ARRAY_EQ(a, 5);

    Cell list = cell_row({1, 2});
    const Cell before = list;
    list.br(1) = 8;
    EXPECT_ARRAY_EQ(Array(before.br(1)), 1);
    EXPECT_ARRAY_EQ(Array(list.br(1)), 8);
}

TEST_F(Values, ConstructorsNormaliseSizes) {
    EXPECT_EQ(sizes(Array(0, 2, 0)), Sizes({0, 0}));
    EXPECT_EQ(sizes(Array(0, -2, -3)), Sizes({0, 0}));
    EXPECT_EQ(sizes(counting({3})), Sizes({3, 1}));
    EXPECT_EQ(sizes(counting({2, 3, 1, 1, 1})), Sizes({2, 3}));
    // Trailing ones are dropped, so five sizes passed above, but here the fifth is 2 and cannot be
    // dropped.
    EXPECT_REPORTS(EXPECT_EQ(counting({1, 1, 1, 1, 2}).size(), 0), "reshape: too many dimensions");
    // The product is 2^32, which wraps to 0 in 32 bits, so an unchecked multiplication would pass
    // for an empty matrix.
    EXPECT_FAILS(Array(0, 65536, 65536), "Out of memory!");
    EXPECT_EQ(Cell(0, 400, 400).size(), 160000);
    EXPECT_EQ(Cell(Array()).size(), 0);
}

TEST_F(Values, ReshapeChangesNothingAfterAnError) {
    Array a = counting({2, 3});
    EXPECT_REPORTS(a.reshape(4, 2), "reshape: size is wrong");
    // The product of -2 and -3 is 6, the right number of elements, so the signs need a test of
    // their own.
    EXPECT_REPORTS(a.reshape(-2, -3), "reshape: size is wrong");
    EXPECT_EQ(sizes(a), Sizes({2, 3}));
    a.reshape(3, 2);
    EXPECT_ARRAY_EQ(a, counting({3, 2}));
}

TEST_F(Values, ElementReferencesAreTested) {
    const Array a = named("a", counting({2, 2}));
    EXPECT_EQ(a.r(1.9), 1);
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(sparse(0.0).r(), 0);
    // NaN compares false with both bounds, so a check that asks whether the index is too small or
    // too large would let it through.
    EXPECT_ENDS_PROCESS(a.r(NAN), "a.r.*: idx out of matrix");
    // The bound applies before the fraction is cut off: 2.5 exceeds the 2 rows, although it would
    // truncate to a valid 2.
    EXPECT_ENDS_PROCESS(a.r(2.5, 1), "row or col out of matrix");
    EXPECT_ENDS_PROCESS(a.i(1), "a.i.1.: idx out of matrix");
}

TEST_F(Values, GetrealChangesOneObjectOnly) {
    const Array a = complex_array(row({1, 2}), row({0, 0})), b = a;
    EXPECT_EQ(a.getreal(), 0);
    EXPECT_TRUE(b.isc());
}

TEST_F(Values, ConvertToAndFromPlainData) {
    // Characters convert as signed bytes: 0xE9 is 233, and 233 - 256 = -23.
    EXPECT_ARRAY_EQ(TM("a\xE9"), row({97, -23}));
    EXPECT_REPORTS(scalar(named("t", TM("a"))), "scalar: matrix t is string");
    char buffer[5];
    // Five bytes hold four characters and the terminator, so the fifth letter is cut off with a
    // warning.
    Mstr(TM("abcde"), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(take_warnings(), std::vector<std::string>{"Mstr: buffer too small - chopped"});
    static void* slot;
    // Compares addresses because both calls must yield the very same object, not two equal ones.
    EXPECT_EQ(&void_to_M("kept", &slot), &void_to_M("kept", &slot));
}

TEST_F(Values, PredicatesLookAtValuesRatherThanStorage) {
    const Array stored_zero = with_entries(1, 2, {0, 1}, {5, 0});
    EXPECT_TRUE(isequal(stored_zero, sparse(row({5, 0}))));
    // Both hold 1 to 4 in the same column order, so the shape alone makes them differ.
    EXPECT_FALSE(isequal(counting({2, 2}), counting({4, 1})));
    EXPECT_FALSE(isequal(NaN, NaN));
    EXPECT_TRUE(isequal(cell_row({1, 2}), Array(2)));
    EXPECT_FALSE(istrue(stored_zero));
    EXPECT_FALSE(istrue(row({1, NAN})));
    EXPECT_TRUE(istrue(i));
    EXPECT_FALSE(isint(NaN));
    EXPECT_FALSE(isint(1e7));
    EXPECT_TRUE(ishermitian(complex_array(matrix({{1, 2}, {2, 1}}), matrix({{0, 1}, {-1, 0}}))));
    EXPECT_FALSE(ishermitian(matrix({{1, NAN}, {2, 1}})));
    EXPECT_REPORTS(error_square(named("A", counting({2, 3})), "inv"),
                   "inv: square matrix expected, but matrix A has 2 rows and 3 columns");
}

// A full matrix is hermitian when each element is the conjugate of its mirror image, the diagonal real.
TEST_F(Values, HermitianFullMatrices) {
    const Array symmetric = matrix({{1, 2, 3}, {2, 5, -1}, {3, -1, 0}});
    // Changes sign when transposed and has a zero diagonal, as the imaginary part of a hermitian
    // matrix must: 2 + i at (1, 2) faces 2 - i at (2, 1).
    const Array skew = matrix({{0, 1, -2}, {-1, 0, 4}, {2, -4, 0}});
    // The row with signed zeros expects true because -0.0 equals 0.0, so elements must be compared
    // by value and not by their bits. NaN on the diagonal expects false because it is unequal even
    // to itself.
    const struct {
        const char* name;
        Array a;
        bool hermitian;
    } table[] = {
        {"real symmetric", symmetric, true},
        {"real, one element off", matrix({{1, 2, 3}, {2, 5, -1}, {3, -1.5, 0}}), false},
        {"complex hermitian", complex_array(symmetric, skew), true},
        {"complex symmetric", complex_array(symmetric, symmetric), false},
        {"imaginary diagonal", complex_array(symmetric, matrix({{0, 1, -2}, {-1, 1, 4}, {2, -4, 0}})), false},
        {"NaN on the diagonal", matrix({{1, 2}, {2, NAN}}), false},
        {"signed zeros", complex_array(matrix({{0, 1}, {1, -0.0}}), matrix({{-0.0, 0}, {-0.0, 0}})), true},
    };
    for (const auto& [name, a, hermitian] : table) EXPECT_EQ(ishermitian(a), hermitian) << name;
}

// Turns the question whether "list, item" compiles into a constant. The built-in comma would
// discard the list and keep the item, so a wrong type has to be rejected outright.
template <class List, class Item>
constexpr bool takes = requires(List list, Item item) {
    list, item;
};

// An item of the wrong type must not compile as the built-in comma.
static_assert(takes<Mb<double>, Sr<double>> && !takes<Mb<double>, Cell> && !takes<Mc<Array>, const char*>);

TEST_F(Lists, JoinRowsAndPadNarrowOnes) {
    // The empty nop_M adds no column, so the second row holds just 3 and is padded with a zero.
    EXPECT_ARRAY_EQ((BR(1), 2, semi, nop_M, 3), matrix({{1, 2}, {3, 0}}));
    EXPECT_ARRAY_EQ((BR(1), i), complex_array(row({1, 0}), row({0, 1})));
    EXPECT_ARRAY_EQ((BR(1), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18), counting({1, 18}));
    EXPECT_TRUE(Array((BR(TM("ab")), 99)).isstr());
    EXPECT_FALSE(Array((BR(mask(1)), 1)).islogical());
    // Padding applies to short rows; pieces of unequal height within one row are an error and
    // leave an empty result.
    EXPECT_REPORTS(EXPECT_EQ(Array((BR(column({1, 2})), 3)).size(), 0), "horzcat: # of rows different");
}

TEST_F(Lists, KeepSparseStorageAndPages) {
    const Array joined = (BR(sparse(row({0, 2}))), semi, 3, 4);
    EXPECT_TRUE(joined.issparse());
    EXPECT_ARRAY_EQ(joined, matrix({{0, 2}, {3, 4}}));
    EXPECT_EQ(sizes(Array((BR(nop_M), counting({2, 1, 2}), counting({2, 1, 2})))), Sizes({2, 2, 2}));
}

TEST_F(Lists, BracesMakeCells) {
    const Cell c = (CL(1), TM("ab"), semi, semi, nop_M);
    EXPECT_EQ(sizes(c), Sizes({2, 2}));
    EXPECT_EQ(text(c.r(1, 2)), "ab");
    // Cells inside BR are stacked, not nested: two of 2 by 2 make 4 by 2.
    EXPECT_EQ(sizes(Cell((BR(c), semi, c))), Sizes({4, 2}));
}

TEST_F(SparseStorage, SortAndResparseAddUpEqualPositions) {
    Array x = with_entries(1, 5, {3, 1, 3, 0}, {1, 2, 5, 0});
    // Brings the two entries at position 3 together before resparse adds them to 1 + 5 = 6 and
    // drops the stored zero at position 0, which leaves two entries.
    x.sort();
    x.resparse();
    EXPECT_EQ(x.getnnz(), 2);
    EXPECT_ARRAY_EQ(x, row({0, 2, 0, 6, 0}));
    EXPECT_EQ(x.search(2), -1);
    EXPECT_REPORTS(named("f", Array(1)).resparse(), "f.resparse: not sparse");
}

TEST_F(SparseStorage, CompressedColumnsRoundTrip) {
    const Array x = with_entries(3, 4, {0, 8}, {1, 2});
    int *starts = x.Jc(), *rows = x.Ir();
    // One offset per column and a final total: entries k of starts and k + 1 bound column k, so
    // equal neighbours mean an empty column.
    EXPECT_EQ(Sizes(starts, starts + 5), Sizes({0, 1, 1, 2, 2}));
    // Has the right values and entry count but placeholder positions, which IrJc must replace.
    Array copy = with_entries(3, 4, {0, 0}, {1, 2});
    copy.IrJc(rows, starts);
    EXPECT_ARRAY_EQ(copy, x);
    // The caller owns both arrays and may release them once IrJc has read them.
    std::free(starts);
    std::free(rows);
}

}  // namespace

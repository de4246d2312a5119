/*
 * Checks what subscripts do to full, sparse, text, complex and cell arrays: reading, writing,
 * growing and deleting, through parentheses and braces. The group names are aliases of one
 * fixture, so they sort the tests without changing their setup. Expected values follow from
 * counting, which numbers elements column by column: with sizes 2, 3, 2 the element (2, 3, 2) is 2
 * + 2*2 + 6 = 12. Tests that compare two routes to one result call take_errors between them, so
 * that the reports of the first are not counted for the second.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "tests/support/fixture.h"

namespace {

using Reading = RuntimeTest;
using Assignment = RuntimeTest;
using Deletion = RuntimeTest;
using Braces = RuntimeTest;
using Sizes = std::vector<int>;

TEST_F(Reading, OneSubscriptGivesTheExpectedShape) {
    // A vector read by a vector keeps its own direction, whatever that of the subscript, while a
    // matrix subscript gives its own shape to the result. Fractions are cut to whole positions,
    // but 0.5 names element 1. A mask picks by its nonzero entries: 2 and -1 select, 0 and the NaN
    // do not.
    const struct {
        Array array, subscript, expected;
    } cases[] = {
        {counting({1, 5}), matrix({{1, 2}, {3, 4}}), matrix({{1, 2}, {3, 4}})},
        {counting({1, 5}), column({3, 1}), row({3, 1})},
        {counting({5, 1}), row({3, 1}), column({3, 1})},
        {counting({3, 3}), column({9, 0.5, 2.9}), column({9, 1, 2})},
        {counting({2, 2}), mask(row({2, 0, -1, NAN})), row({1, 3})},
        {counting({2, 2}), mask(matrix({{1, 0}, {0, 1}})), column({1, 4})},
        {counting({2, 2}), mask(0.0), nop_M},
        {counting({2, 3}), c_p, counting({6, 1})},
        {counting({2, 3}), counting({1, 1, 3}), counting({1, 1, 3})},
        {counting({1, 1, 4}), row({1, 2}), counting({1, 1, 2})},
        {counting({2, 2, 2}), mask(sparse(row({0, 1, 1}))), row({2, 3})},
        {x_M, 5, 1},
    };
    for (const auto& [array, subscript, expected] : cases) EXPECT_ARRAY_EQ(array(subscript), expected);
}

TEST_F(Reading, SeveralSubscriptsSelectEveryCombination) {
    const Array a = counting({2, 3, 2});
    EXPECT_ARRAY_EQ(a(c_p, row({3, 1}), 2), matrix({{11, 7}, {12, 8}}));
    // Two colons on an array of three dimensions read the first page alone; the later pages are
    // not folded into more columns.
    EXPECT_ARRAY_EQ(a(c_p, c_p), counting({2, 3}));
    EXPECT_ARRAY_EQ(a(2, 3, 2), 12);
    // A selection from a text is itself a text, even when it reorders the characters.
    EXPECT_TRUE(Array(TM("abc")(row({3, 1}))).isstr());
}

TEST_F(Reading, ABadPositionIsReportedAndReadsTheFirst) {
    const Array a = named("a", counting({3, 2})), k = named("k", row({2, 4})), s = named("s", sparse(row({5, 6})));
    // The read goes on after the report, with the first row in place of the bad one: k = {2, 4}
    // gives a(2,2) = 5 and then a(1,2) = 4. The inner check runs inside the outer macro, so both
    // the value and the message are tested.
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(a(k, 2), column({5, 4})),
                   "a(k,?): row index out of matrix. Index was 4 but indexed matrix has 3 rows.");
    // The mask is turned into positions before the range check, so the message names position 3,
    // not the mask's value 1.
    EXPECT_REPORTS(Array(a(1, mask(row({0, 0, 1})))),
                   "a(?,?): col index out of matrix. Index was 3 but indexed matrix has 2 columns.");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(a(NAN), 1),
                   "a(?) : Index out of matrix. Index value was 0 however the indexed matrix has 6 elements.");
    // An empty array has no first element to fall back on, so the read gives 0.
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(nop_M(1), 0.0),
                   "[](?) : Index out of matrix. Index value was 1 however the indexed matrix has 0 elements.");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(s(k), row({6, 5})),
                   "Index k out of vector s. Index value was 4 however the indexed vector has only 2 elements.");
    EXPECT_REPORTS(Array(a(1, -1, 1)), "index ? out of matrix a. Index value was -1 which is not positive.");
    EXPECT_REPORTS(Array(a(sparse(row({1, 0})))), "Sparse index ? out of matrix a. Index value was 0.");
}

// Whole numbers of every integer type take no detour through double, and must name the element that the double does.
TEST_F(Reading, WholeNumbersNameTheElementsThatTheirDoublesName) {
    const Array a = named("a", counting({2, 3}));
    // Besides plain positions inside and outside the 6 elements, these lie at and next to the
    // limits of int and long long, where a conversion could wrap round to a valid position.
    const long long wholes[] = {
        1, 6, 0, -1, 7, INT_MAX, INT_MIN, 1 - INT_MAX, 2 - INT_MAX, INT_MAX + 1LL, LLONG_MAX, LLONG_MIN, 3};
    for (const long long k : wholes) {
        SCOPED_TRACE(k);
        const Array by_double = a(static_cast<double>(k));
        // Emptying the list here keeps the errors of the double apart from those of the whole
        // number, which must be the same texts in the same order.
        const std::vector<std::string> errors = take_errors();
        EXPECT_ARRAY_EQ(a(k), by_double);
        EXPECT_EQ(take_errors(), errors);
        const Array by_doubles = a(1.0, static_cast<double>(k));
        const std::vector<std::string> pair_errors = take_errors();
        EXPECT_ARRAY_EQ(a(1, k), by_doubles);
        EXPECT_EQ(take_errors(), pair_errors);
    }
    EXPECT_ARRAY_EQ(a(6ull), 6);
    EXPECT_ARRAY_EQ(a(short{2}, 3u), 6);
    EXPECT_ARRAY_EQ(a(true), 1);
    // A value beyond int is reported as 2147483648, one more than INT_MAX, and must not wrap to
    // -1.
    EXPECT_REPORTS(Array(a(ULLONG_MAX)),
                   "a(?) : Index out of matrix. Index value was 2147483648 however the indexed matrix has 6 elements.");

    Array grown("g", 0, 0);
    for (long k = 1; k <= 3; ++k) grown(k) = 10.0 * k;
    grown(2u) = 5;
    EXPECT_ARRAY_EQ(grown, row({10, 5, 30}));
}

TEST_F(Assignment, GrowsTheTarget) {
    // An empty target or a row grows as a row, a column as a column, and a 2 by 2 matrix written
    // at 6 turns into a column. With subscript 2.7 the size is rounded up to 3 while the position
    // is cut to 2, hence {0, 5, 0}. A 1 by 1 by 2 array grows along its third dimension.
    const struct {
        Array target, subscript, source, expected;
    } cases[] = {
        {nop_M, 3, 5, row({0, 0, 5})},
        {nop_M, 2.7, 5, row({0, 5, 0})},
        {column({1, 2}), 4, 7, column({1, 2, 0, 7})},
        {counting({2, 2}), 6, 7, column({1, 2, 3, 4, 0, 7})},
        {row({1, 2}), mask(row({2, 0, 1, 0})), row({7, 8}), row({7, 2, 8, 0})},
        {row({1, 2}), 3, i, complex_array(row({1, 2, 0}), row({0, 0, 1}))},
        {counting({2, 2}), c_p, row({5, 6, 7, 8}), matrix({{5, 7}, {6, 8}})},
        {counting({1, 1, 2}), 3, 3, counting({1, 1, 3})},
    };
    for (const auto& [before, subscript, source, expected] : cases) {
        Array target = before;
        target(subscript) = source;
        EXPECT_ARRAY_EQ(target, expected);
    }
}

TEST_F(Assignment, ColonsFollowTheSourceOrTheTarget) {
    Array a;
    // On an empty target the colon takes its length from the source, here 2 rows. In the next line
    // it stands for those 2 rows, and a row of 2 values fits because only the count must match.
    a(c_p, 1) = column({1, 2});
    a(c_p, 2) = row({3, 4});
    a(3, c_p) = 9;
    EXPECT_ARRAY_EQ(a, matrix({{1, 3}, {2, 4}, {9, 9}}));

    Array pages;
    pages(c_p, c_p, 1) = counting({2, 2});
    EXPECT_EQ(pages.getndims(), 2);
    pages(c_p, c_p, 2) = matrix({{5, 7}, {6, 8}});
    EXPECT_ARRAY_EQ(pages, counting({2, 2, 2}));
    // A new row needs room in both pages, but the 9 lands in the first only; the other new places
    // are filled with zeros.
    pages(3, 1) = 9;
    EXPECT_ARRAY_EQ(pages(c_p), column({1, 2, 9, 3, 4, 0, 5, 6, 0, 7, 8, 0}));
}

TEST_F(Assignment, TheTargetMayBeItsOwnSubscriptAndSource) {
    Array a = row({2, 3, 5});
    // Subscript and source must both be read before the target changes. Positions 2, 3 and 5
    // receive 2, 3 and 5, element 1 keeps its 2, and the gap at 4 becomes 0.
    a(a) = a;
    EXPECT_ARRAY_EQ(a, row({2, 2, 3, 0, 5}));
}

TEST_F(Assignment, AnOutputMayHaveEitherKindOfSubscript) {
    Array a;
    // The largest value, 9, goes to a(1,2) and its position, 2, to a(2,1), so an output must
    // accept a plain number and an Array as subscript, and grow the empty target.
    max(row({5, 9, 7}), i_o, a(1, 2), a(Array(2), 1));
    EXPECT_ARRAY_EQ(a, matrix({{0, 9}, {2, 0}}));
    // Element 3 is the 9 at (1,2), read from the array that is being written, then spread over the
    // first column.
    a(c_p, 1) = a(3);
    EXPECT_ARRAY_EQ(a, matrix({{9, 9}, {9, 0}}));
}

TEST_F(Assignment, TheTargetKeepsItsClass) {
    Array t = TM("ab"), numbers;
    t(c_p) = row({99, 100});
    t(3) = 101;
    // The class comes from the target, so a text stored in an empty numeric array becomes its
    // character code.
    numbers(1) = TM("a");
    EXPECT_TRUE(t.isstr());
    EXPECT_EQ(text(t), "cde");
    EXPECT_FALSE(numbers.isstr());
}

TEST_F(Assignment, AppendingMovesTheElementsSeldom) {
    Array a;
    int moves = 0;
    for (int k = 1; k <= 10000; ++k) {
        // The address is taken before the write, since growing may move the elements to another
        // block.
        const double* before = a.addr();
        a(k) = k;
        moves += a.addr() != before;
    }
    // Fewer than 25 moves in 10000 appends requires room to grow in proportion to the length:
    // doubling needs about 14 moves, while a fixed step of 100 elements would need about 100.
    EXPECT_LT(moves, 25);
    EXPECT_ARRAY_EQ(a, counting({1, 10000}));
}

TEST_F(Assignment, AnErrorLeavesTheTargetAsItWas) {
    Array a = named("a", complex_array(counting({2, 2}), counting({2, 2})));
    const Array before = a, b = named("b", row({1, 2, 3}));
    EXPECT_REPORTS(a(c_p) = b, "a(:)=b: size(b) different than size(a)");
    EXPECT_REPORTS(a(0) = 1, "a(=0): index is non-positive");
    EXPECT_REPORTS(a(row({1, NAN})) = 1, "a((temporary)): index is non-positive");
    EXPECT_REPORTS(a(row({1, 2})) = b, "a(?)=b: size(b) different than size(?)");
    EXPECT_REPORTS(a(mask(1)) = b, "a(?)=b: a logical assignment ; source size != number of non zeros in index");
    EXPECT_REPORTS(a(c_p, 1) = b, "a(?,?)=b: size(row index)*size(col index) is different than size(source)");
    EXPECT_REPORTS(a(1, 0) = 1, "a(?,?)=?: col index is non-positive");
    EXPECT_REPORTS(a(c_p, 1, 1) = b,
                   "In indexed assignment to the matrix a, the index size was 2 but right hand side has 3 elements");
    EXPECT_REPORTS(a(1, 0, 1) = 7, "index ? out of matrix a. Index value was 0 which is not positive.");
    EXPECT_REPORTS(a(1e10) = 1, "Out of memory!");
    // Each subscript fits an int, but the product, 10000000000 elements, does not, so the size has
    // to be checked before it is narrowed.
    EXPECT_REPORTS(a(1e5, 1e5) = 1, "Out of memory!");
    EXPECT_REPORTS(a(1e5, 1, 1e5) = 1, "Out of memory!");
    // In this 2 by 2 target neither subscript covers its whole dimension, so no complete row or
    // column can be removed. A deletion with two numbers does work where one of them covers
    // everything, as in a row.
    EXPECT_REPORTS(a(1, 2) = nop_M,
                   "While assigning empty matrix to the matrix 'a', there was more than one non-colon index");
    EXPECT_ARRAY_EQ(a, before);
}

// A target that shares its storage must be copied before it is written, so it takes assignment in general; one of its
// own is written in place where that needs no new storage. Both must end alike and report alike.
TEST_F(Assignment, InPlaceAndGeneralWritesOfOneElementAgree) {
    const Array targets[] = {nop_M,
                             5.0,
                             row({1, 2}),
                             column({1, 2}),
                             counting({2, 2}),
                             counting({1, 1, 2}),
                             TM("ab"),
                             mask(row({1, 0})),
                             complex_array(row({1, 2}), row({3, 4})),
                             sparse(row({1, 0, 2}))};
    // These reach inside the targets, just past their ends and far beyond, and add fractions on
    // both sides of one half and values that are no position at all.
    const double subscripts[] = {1, 2, 3, 4, 8, 2.5, 0.5, 0.4, 0, -1, NAN, INFINITY};
    const Array sources[] = {9.0, -0.0, complex_array(1, 1), TM("c"), mask(1)};
    const auto compare = [](const Array& target, const auto& write) {
        // The deep copy gives this array storage of its own, so a write may happen in place. Both
        // arrays are called "a" because the messages contain the name and are compared as text.
        Array own;
        own.deepcopy(target.isc(), target);
        own.setname("a");
        Array shared = named("a", target);
        // This second reference is what makes the storage shared. Without it both writes could
        // take the in-place path and the comparison would show nothing.
        const Array holder = shared;
        write(own);
        const std::vector<std::string> own_errors = take_errors();
        write(shared);
        EXPECT_EQ(own_errors, take_errors());
        EXPECT_ARRAY_EQ(own, shared);
        EXPECT_EQ(sizes(own), sizes(shared));
        EXPECT_EQ(own.isstr(), shared.isstr());
        EXPECT_EQ(own.islogical(), shared.islogical());
        EXPECT_EQ(own.issparse(), shared.issparse());
        EXPECT_EQ(own.isc(), shared.isc());
        // The write to the shared array must not reach the other holder of its storage.
        EXPECT_ARRAY_EQ(holder, target);
    };
    for (const Array& target : targets) {
        for (const double k : subscripts) {
            for (const Array& source : sources) {
                SCOPED_TRACE(text(target) + " at " + std::to_string(k) + " gets " + text(source));
                // The same element is written through a number and through an Array, alone and in
                // a pair, as each form may take a different path.
                compare(target, [&](Array& a) { a(k) = source; });
                compare(target, [&](Array& a) { a(Array(k)) = source; });
                compare(target, [&](Array& a) { a(1, k) = source; });
                compare(target, [&](Array& a) { a(Array(k), Array(1)) = source; });
            }
            compare(target, [&](Array& a) { a(k) = 7; });
            compare(target, [&](Array& a) { a(k, 2, 1) = 7; });
        }
    }
}

TEST_F(Assignment, AppendingGrowsAVectorAsAssignmentDoes) {
    Array g("g", 0, 0), c = column({1, 2}), t = TM("a"), scalar = 4;
    for (int k = 1; k <= 20; ++k) g(k) = k;
    // Writing 3 places past the end fills the skipped elements 21 and 22 with zeros.
    g(23) = 5;
    c(3) = 3;
    t(2) = 98;
    scalar(2) = 5;
    EXPECT_ARRAY_EQ(g, row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0, 0, 5}));
    EXPECT_ARRAY_EQ(c, column({1, 2, 3}));
    EXPECT_EQ(text(t), "ab");
    EXPECT_TRUE(t.isstr());
    EXPECT_ARRAY_EQ(scalar, row({4, 5}));
    EXPECT_STREQ(g.getname(), "g");
}

TEST_F(Reading, OneElementByNumberOrByValue) {
    const Array a = named("a", counting({2, 3})), t = named("t", TM("xy")), m = named("m", mask(row({0, 1})));
    const Array z = named("z", complex_array(row({1, 2}), row({3, 4}))), s = named("s", sparse(row({0, 7})));
    const Array p = named("p", counting({2, 2, 2}));
    const struct {
        Array read, expected;
    } cases[] = {
        {a(1), 1},
        {a(6), 6},
        {a(2.5), 2},
        {a(0.5), 1},
        {a(2, 3), 6},
        {a(2, 1, 1), 2},
        {p(2, 1, 2), 6},
        {p(1, 2, 2, 1), 7},
        {p(2, 2, 1, 1), 4},
        {a(Array(5.9)), 5},
        {a(Array(2), Array(2)), 4},
        {t(2), TM("y")},
        {m(2), mask(1)},
        {z(2), complex_array(2, 4)},
        {s(2), sparse(7.0)},
    };
    for (const auto& [read, expected] : cases) {
        EXPECT_ARRAY_EQ(read, expected);
        EXPECT_EQ(read.isstr(), expected.isstr());
        EXPECT_EQ(read.islogical(), expected.islogical());
        EXPECT_EQ(read.issparse(), expected.issparse());
        EXPECT_EQ(read.isc(), expected.isc());
        // An element read from a named array is a new value and does not carry the name along.
        EXPECT_EQ(read.getname(), nullptr);
    }
    // After each of these reports the read still yields element 1, so the caller goes on with a
    // valid value.
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(a(7), 1),
                   "a(?) : Index out of matrix. Index value was 7 however the indexed matrix has 6 elements.");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(a(0), 1),
                   "a(?) : Index out of matrix. Index value was 0 however the indexed matrix has 6 elements.");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(a(-1), 1),
                   "a(?) : Index out of matrix. Index value was -1 however the indexed matrix has 6 elements.");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(a(3, 1), 1),
                   "a(?,?): row index out of matrix. Index was 3 but indexed matrix has 2 rows.");
}

TEST_F(Deletion, RemovesElementsAndSlices) {
    // The array is taken by value, so each deletion starts from the caller's unchanged array.
    // Assigning nop_M through parentheses is what deletes.
    const auto without = [](Array a, const auto&... subscripts) {
        a(Array(subscripts)...) = nop_M;
        return a;
    };
    const Array a = counting({3, 3});
    EXPECT_ARRAY_EQ(without(a, 2, c_p), matrix({{1, 4, 7}, {3, 6, 9}}));
    // The rows cover the whole dimension in any order, so columns 3 and 1 go; naming 3 twice
    // removes it once.
    EXPECT_ARRAY_EQ(without(a, row({3, 2, 1}), row({3, 1, 3})), column({4, 5, 6}));
    // Position 10 lies past the 9 elements and is ignored. Removing single elements from a matrix
    // leaves a row, whereas a deletion that hits nothing, as in the next line, keeps the 3 by 3
    // shape.
    EXPECT_ARRAY_EQ(without(a, row({1, 5, 9, 10})), row({2, 3, 4, 6, 7, 8}));
    EXPECT_ARRAY_EQ(without(a, 10), a);
    EXPECT_ARRAY_EQ(without(a, c_p, c_p), nop_M);
    EXPECT_ARRAY_EQ(without(row({1, 2, 3}), 1, 2), row({1, 3}));
    EXPECT_ARRAY_EQ(without(column({1, 2, 3}), mask(row({0, 1, 0, 1, 1}))), column({1, 3}));
    EXPECT_ARRAY_EQ(without(counting({2, 2, 2}), c_p, c_p, 2), counting({2, 2}));
    // Unlike a read with two subscripts, this deletion works on every page: row 1 goes from both,
    // which leaves 2, 4, 6 and 8.
    EXPECT_ARRAY_EQ(without(counting({2, 2, 2}), 1, c_p)(c_p), column({2, 4, 6, 8}));
}

// Sparse arrays go their own ways through all three operations, and must end where full ones do.
TEST_F(Assignment, SparseAndFullArraysAgree) {
    // The default seed is fixed, so every run goes through the same trials and a failure can be
    // repeated.
    std::mt19937 generator;
    const auto up_to = [&](int n) { return 1 + static_cast<int>(generator() % n); };
    const auto positions = [&](int largest) {
        // About one choice in four is a colon; the others are one to four positions that may
        // repeat, so writes to the same element twice are covered too.
        if (up_to(4) == 1) return Array(c_p);
        Array chosen(0, 1, up_to(4));
        std::generate_n(chosen.addr(), chosen.size(), [&] { return up_to(largest); });
        return chosen;
    };
    const auto values = [&](int rows, int cols) {
        Array x = random_matrix(rows, cols, up_to(4) == 1);
        // The loop may hit an element more than once, so in a larger matrix about a third of the
        // elements keep their value.
        for (int k = 1; k <= x.size(); ++k) x(up_to(x.size())) = 0;
        return x;
    };
    for (int trial = 0; trial < 500; ++trial) {
        // One is added so that there are at least 2 rows and 2 columns, and the deletion of row 2
        // below has a row to remove.
        Array dense = values(1 + up_to(5), 1 + up_to(5)), thin = sparse(dense);
        const Array rows = positions(dense.rows()), cols = positions(dense.cols()), linear = positions(dense.size());
        const Array block = dense(rows, cols), elements = dense(linear);
        ASSERT_TRUE(arrays_agree(thin(rows, cols), block));
        ASSERT_TRUE(arrays_agree(thin(linear), elements));

        const Array source = up_to(3) == 1 ? values(1, 1) : values(block.rows(), block.cols());
        // The line has as many elements as the linear read gave, which also holds for a colon. The
        // far position goes up to 9 while the sides are at most 6, so some trials grow the array.
        const Array line = values(elements.size(), 1), corner = values(1, 1), far_row = up_to(9), far_col = up_to(9);
        // Both targets go through the same steps in the same order, so any difference at the end
        // comes from the sparse paths.
        for (Array* target : {&dense, &thin}) {
            (*target)(linear) = line;
            (*target)(rows, cols) = trial % 2 ? sparse(source) : source;
            (*target)(far_row, far_col) = corner;
            trial % 3 ? (*target)(2, c_p) = nop_M : (*target)(c_p, 1) = nop_M;
        }
        ASSERT_TRUE(thin.issparse());
        ASSERT_TRUE(arrays_agree(thin, dense));
        // Equal values are not enough: a zero that was written, or left behind by a deletion, must
        // not remain as a stored entry.
        ASSERT_EQ(thin.getnnz(), sparse(dense).getnnz());
    }
}

TEST_F(Assignment, SparseElementsAreInsertedInAnyOrder) {
    const Array expected = random_matrix(10, 10, true);
    Array s = spalloc(10, 10, 50);
    s(100) = expected(100);
    EXPECT_EQ(s.getnnz(), 1);
    const Array earlier = s;
    // As 37 and 100 have no common factor, k * 37 % 100 + 1 visits each position from 1 to 100
    // once, in the order 1, 38, 75, 12 and so on. Entries must therefore be inserted between
    // existing ones.
    for (int k = 0; k < 100; ++k) s(k * 37 % 100 + 1) = expected(k * 37 % 100 + 1);
    EXPECT_TRUE(isequal(s, expected));
    // The copy was taken when there was one entry, and the later insertions must not show in it.
    EXPECT_EQ(nnz(earlier).r(), 1);
}

TEST_F(Assignment, AHugeSparseMatrixCostsOnlyItsEntries) {
    // As a full matrix this would take 1.6e9 elements, or 12.8 GB. Writing zeros to two whole
    // columns adds no entry, and reading 30000 columns finds only the one in column 7.
    Array s(0, 0, 40000, 40000);
    s(40000, 7) = 3;
    s(c_p, row({1, 2})) = 0;
    EXPECT_EQ(Array(s(c_p, colon(1, 30000))).getnnz(), 1);
}

TEST_F(Braces, ReadAndWriteOneElement) {
    Cell c("c", 0, 0);
    c.br(3) = TM("x");
    const Cell before = c;
    c.br(2, 1, 2) = row({1, 2});
    // Through braces an empty value is stored in the element and replaces its text; nothing is
    // deleted, so the sizes stay 2, 3, 2.
    c.br(1, 3) = nop_M;
    EXPECT_EQ(sizes(c), Sizes({2, 3, 2}));
    EXPECT_ARRAY_EQ(c.br(2, 1, 2), row({1, 2}));
    EXPECT_ARRAY_EQ(c.br(1, 3), nop_M);
    EXPECT_ARRAY_EQ(c.br(nop_M), nop_M);
    EXPECT_EQ(text(before.br(3)), "x");
    EXPECT_REPORTS(c.br(named("k", row({1, 2}))) = 1, "c{k} : indexed more than one element");
    // The cell has 2*3*2 = 12 elements. A bad position in braces ends the process, where a read
    // through parentheses reports and goes on.
    EXPECT_ENDS_PROCESS(Array(c.br(13)), "idx out of matrix");
    EXPECT_ENDS_PROCESS(c.br(0, 1) = 1, "row or col out of matrix");
}

TEST_F(Braces, CellsTakeParenthesesAsNumbersDo) {
    Cell c = cell_row({1, 2, 3});
    c(5) = Cell(TM("x"));
    // Growing to 5 left an empty value at position 4. Assigning nop_MM through parentheses then
    // removes the first two cells, leaving 3, the empty value and the text.
    c(row({1, 2})) = nop_MM;
    EXPECT_TRUE(isequal(c, cell_row({3, nop_M, TM("x")})));
    EXPECT_TRUE(isequal(Cell(c(row({3, 1}))), cell_row({TM("x"), 3})));
}

}  // namespace

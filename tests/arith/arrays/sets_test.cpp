// Sets of elements and of rows.
#include <algorithm>
#include <iterator>
#include <set>

#include "tests/support/fixture.h"

namespace {

using Sets = RuntimeTest;
using Numbers = std::vector<double>;

// Gives the sorted, distinct values that the standard set algorithms need. NaN is left out by v ==
// v, because it has no place in the order of a std::set.
Numbers distinct_numbers(const Array& x) {
    std::set<double> numbers;
    std::copy_if(x.addr(), x.addr() + x.size(), std::inserter(numbers, numbers.end()), [](double v) { return v == v; });
    return {numbers.begin(), numbers.end()};
}

// A row of whole numbers with repeats, and two NaN.
Array random_set(int count, double centre) {
    return cat(2, NaN, round(centre + 0.3 * count * random_matrix(1, count)), NaN);
}

// The expected row, from an algorithm run on the numbers alone. As NaN equals nothing, not even
// another NaN, the caller says how many must survive, and they go to the end.
template <class Algorithm>
Array standard_result(Algorithm algorithm, const Array& a, const Array& b, int nans) {
    Numbers result;
    algorithm(distinct_numbers(a), distinct_numbers(b), std::back_inserter(result));
    result.insert(result.end(), nans, NAN);
    return row(result);
}

TEST_F(Sets, AgreeWithTheStandardAlgorithms) {
    for (const int count : {8, 500}) {
        const Array a = random_set(count, 0), b = random_set(count, count / 8);
        Array c, ia, ib;
        unique(a, i_o, c, ia, ib);
        // A union with the empty set leaves the distinct numbers of a, and both of its NaN stay.
        EXPECT_ARRAY_EQ(c, standard_result(std::ranges::set_union, a, nop_M, 2));
        EXPECT_ARRAY_EQ(a(ia), c);
        // ib holds, for each element of a, its place in c, so it rebuilds a with all repeats.
        EXPECT_ARRAY_EQ(c(ib), a);

        intersect(a, b, i_o, c, ia, ib);
        // No NaN of a matches one of b, so the intersection has none; the difference below keeps
        // the two of a, and the symmetric difference and the union keep all four.
        EXPECT_ARRAY_EQ(c, standard_result(std::ranges::set_intersection, a, b, 0));
        EXPECT_ARRAY_EQ(vertcat(a(ia), b(ib)), vertcat(c, c));
        EXPECT_ARRAY_EQ(unique(a(ismember(a, b))), c);

        setdiff(a, b, i_o, c, ia);
        EXPECT_ARRAY_EQ(c, standard_result(std::ranges::set_difference, a, b, 2));
        EXPECT_ARRAY_EQ(a(ia), c);
        EXPECT_ARRAY_EQ(unique(a(!ismember(a, b))), c);

        setxor(a, b, i_o, c, ia, ib);
        EXPECT_ARRAY_EQ(c, standard_result(std::ranges::set_symmetric_difference, a, b, 4));
        // ia and ib point into separate operands and share no value, so the two parts have to be
        // joined and sorted to give c.
        EXPECT_ARRAY_EQ(sort(horzcat(a(ia), b(ib))), c);

        munion(a, b, i_o, c, ia, ib);
        EXPECT_ARRAY_EQ(c, standard_result(std::ranges::set_union, a, b, 4));
        EXPECT_ARRAY_EQ(sort(horzcat(a(ia), b(ib))), c);
    }
}

TEST_F(Sets, PositionsAreLastOccurrencesInTheirOwnOrientations) {
    Array c, ia, ib;
    unique(column({3, 1, 3, 2}), i_o, c, ia, ib);
    // The 3 stands at positions 1 and 3, and the later one is returned. The positions follow the
    // column, but ib is a row all the same.
    EXPECT_ARRAY_EQ(horzcat(c, ia), matrix({{1, 2}, {2, 4}, {3, 3}}));
    EXPECT_ARRAY_EQ(ib, row({3, 1, 3, 2}));
    intersect(row({1, 2, 2, 3}), column({2, 3, 4}), i_o, c, ia, ib);
    EXPECT_ARRAY_EQ(c, row({2, 3}));
    EXPECT_ARRAY_EQ(horzcat(ia, ib), matrix({{3, 1}, {4, 2}}));
    munion(row({1, 3}), row({3, 4}), i_o, c, ia, ib);
    // The 3 is in both operands and is credited to the second, so ia names only the 1.
    EXPECT_ARRAY_EQ(ia, 1);
    EXPECT_ARRAY_EQ(ib, row({1, 2}));
    EXPECT_ARRAY_EQ(setxor(column({1, 2}), eye(2)), column({0, 2}));
}

TEST_F(Sets, TakeEmptyComplexSparseAndTextOperands) {
    const Array a = row({2, 1, 2});
    EXPECT_TRUE(isempty(unique(nop_M)) && isempty(intersect(a, nop_M)) && isempty(setdiff(nop_M, a)));
    EXPECT_ARRAY_EQ(setdiff(a, nop_M), row({1, 2}));
    EXPECT_ARRAY_EQ(munion(nop_M, a), row({1, 2}));
    // Complex numbers are ordered by modulus, so 1 + 2i, with about 2.24, comes before -3. Its
    // conjugate has the same modulus but is another element.
    EXPECT_ARRAY_EQ(intersect((BR(-3), 1 + 2 * i, 1), (BR(1 - 2 * i), 1 + 2 * i, -3)), horzcat(1 + 2 * i, -3));
    EXPECT_ARRAY_EQ(ismember(horzcat(2, 3 * i), horzcat(2 + i, 3 * i)), row({0, 1}));
    // The zeros of a sparse matrix are elements too: 0 is in the set and 1 is not, so the answer
    // is true everywhere off the diagonal.
    EXPECT_ARRAY_EQ(ismember(speye(20), sparse(colon(0, 2, 40))), 1 - eye(20));
    // 98 is the code of "b", so a number can cancel a letter, and the result remains text.
    EXPECT_TRUE(isstr(setxor(TM("ab"), 98)) && isstr(unique(TM("aab"))));

    // These two have the same modulus and the same angle in double precision.
    const Array z = 1e20 + 1e-320 * i, w = 1e20 + 2e-320 * i;
    EXPECT_EQ(unique(cat(2, z, w, z)).size(), 2);
}

// With entries of one decimal digit, the row {1, 2, 3} becomes 100 + 20 + 3 = 123. Equal rows then
// have equal numbers, and sorting rows from the first column on is sorting the numbers, so both
// forms must return the same positions.
TEST_F(Sets, RowsBehaveAsTheNumbersThatEncodeThem) {
    const Array flag = TM("rows"), code = column({100, 10, 1});
    const Array a = round(2 + 2 * random_matrix(90, 3)), b = round(2 + 2 * random_matrix(70, 3));
    Array c, ia, ib, number, ja, jb;
    const auto expect_same_positions = [&] {
        EXPECT_ARRAY_EQ(ia, ja);
        EXPECT_ARRAY_EQ(ib, jb);
        // The rows of c are not in sorted order after each operation, so their codes are sorted
        // before the comparison.
        EXPECT_ARRAY_EQ(sort(c * code), number);
    };
    unique(a, flag, i_o, c, ia, ib);
    unique(a * code, i_o, number, ja, jb);
    expect_same_positions();
    intersect(a, b, flag, i_o, c, ia, ib);
    intersect(a * code, b * code, i_o, number, ja, jb);
    expect_same_positions();
    munion(a, b, flag, i_o, c, ia, ib);
    munion(a * code, b * code, i_o, number, ja, jb);
    expect_same_positions();
    setdiff(a, b, flag, i_o, c, ia);
    setdiff(a * code, b * code, i_o, number, ja);
    // setdiff sets no second positions, so ib and jb still hold those of the union here.
    expect_same_positions();
    setxor(a, b, flag, i_o, c, ia, ib);
    setxor(a * code, b * code, i_o, number, ja, jb);
    expect_same_positions();
    // The rows taken from a come first and those from b follow, without a merge.
    EXPECT_ARRAY_EQ(c, vertcat(a(ia, c_p), b(ib, c_p)));
    EXPECT_ARRAY_EQ(ismember(a, b, flag), ismember(a * code, b * code));
}

TEST_F(Sets, RowsOfTextArePaddedAndRowsOfNumbersAreNot) {
    const Array flag = TM("rows"), narrow = text_rows({"ab", "cd"}), wide = text_rows({"cd  ", "efgh"});
    // Both texts are brought to the wider width with blanks, so "cd" matches "cd  " and results
    // have four columns.
    EXPECT_ARRAY_EQ(ismember(narrow, wide, flag), column({0, 1}));
    EXPECT_EQ(text(intersect(narrow, wide, flag)), "cd  ");
    EXPECT_EQ(text(setdiff(narrow, wide, flag)), "ab  ");
    EXPECT_ARRAY_EQ(setxor(wide, narrow, flag), text_rows({"efgh", "ab  "}));
    EXPECT_TRUE(isstr(munion(narrow, wide, flag)) && isstr(intersect(nop_M, wide, flag)));

    // Rows match in order, not as sets of elements. Below, 32 is the code of a blank, and a
    // shorter row of numbers is not padded with it.
    EXPECT_ARRAY_EQ(ismember(row({1, 0, 2}), row({1, 2, 0}), flag), 0);
    EXPECT_ARRAY_EQ(ismember(row({1, 2}), row({1, 2, 32}), flag), 0);
    // A NaN makes a row differ from each other row, even from one that looks the same, so all four
    // stay.
    EXPECT_EQ(unique(matrix({{NAN, 1}, {NAN, 1}, {1, NAN}, {1, NAN}}), flag).rows(), 4);
    EXPECT_ARRAY_EQ(munion(eye(2), nop_M, flag), flipud(eye(2)));
    EXPECT_REPORTS(EXPECT_TRUE(isempty(munion(eye(2), eye(3), flag))),
                   "union: both arguments must have same number of columns");
    // Padding needs text on both sides, so two numeric columns against four of text are refused.
    EXPECT_REPORTS(setxor(eye(2), wide, flag), "setxor: both arguments must have same number of columns");
}

}  // namespace

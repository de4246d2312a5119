// The step that reads a(:, j) beside reading in general.
#include "core/subscripts/read.h"
#include "tests/support/fixture.h"

namespace {

using ColumnRead = RuntimeTest;

// Where the column step accepts a reference, its result must be identical to that of
// read_elements; where it declines, it gives a negative position. The cases cover both answers.
TEST_F(ColumnRead, ServesOrHandsOverWithTheBitsOfTheGeneralPath) {
    const Array x = random_matrix(3, 200);
    const struct {
        const char* what;
        Array array, col;
        bool served;
    } cases[] = {
        {"a column of a 3 x 200 matrix", x, 17, true},
        {"the last column", x, 200, true},
        {"a subscript that is truncated", x, 2.7, true},
        {"a whole number as text", random_matrix(3, 100), TM("a"), true},
        {"named", named("x", x), named("j", Array(5)), true},
        {"complex", random_matrix(4, 3, true), 3, true},
        {"complex with zeros", complex_array(matrix({{1, 2}, {3, 4}}), matrix({{0, -0.0}, {0, 0}})), 2, true},
        {"text", text_rows({"ab", "cd"}), 1, true},
        {"a mask", mask(matrix({{1, 0}, {0, 1}})), 2, true},
        {"one row", row({1, 2, 3}), 2, true},
        {"a column vector", column({1, 2, 3}), 1, true},
        {"negative zeros", matrix({{-0.0, 1}, {NAN, -0.0}}), 1, true},
        {"a true mask as subscript", x, mask(1.0), false},
        {"two columns", x, row({1, 2}), false},
        {"a sparse matrix", sparse(matrix({{1, 0}, {0, 2}})), 2, false},
        {"pages", counting({2, 3, 2}), 2, false},
        {"a sparse subscript", x, sparse(Array(2)), false},
    };
    for (const auto& [what, array, col, served] : cases) {
        SCOPED_TRACE(what);
        const Mr<double> reference(array, c_p, col);
        const int position = WholeColumn<double>::column(reference);
        EXPECT_EQ(position >= 0, served);
        const Array general = read_elements(reference);
        if (position >= 0) {
            EXPECT_TRUE(identical(WholeColumn<double>::of(array, position), general));
        }
        // Converting the reference chooses a path by itself and must agree in either case.
        EXPECT_TRUE(identical(Array(reference), general));
    }
}

TEST_F(ColumnRead, HandsOverWhatReadingReports) {
    const Array x = named("x", counting({3, 2}));
    // The matrix has 2 columns: 0 and -1 lie before them, 3 lies after, and NAN is no position.
    // The step only declines; the report comes from the conversion below.
    for (const double col : {0.0, 3.0, -1.0, double(NAN)}) {
        EXPECT_EQ(WholeColumn<double>::column(Mr<double>(x, c_p, col)), -1) << col;
    }
    EXPECT_REPORTS(Array(x(c_p, 3)), "x(:,?): col index out of matrix. Index was 3 but indexed matrix has 2 columns.");
    EXPECT_EQ(WholeColumn<double>::column(Mr<double>(x, row({1, 2}), 1)), -1);
}

TEST_F(ColumnRead, ReadsACellColumn) {
    const Cell c = cell_row({1, TM("ab"), row({1, 2})});
    // Kept in a variable because the reference refers to its subscripts and is used in later
    // statements.
    const Array second = 2;
    const Mr<Array> reference(c, c_p, second);
    // Positions count from 0, so column 2 is position 1.
    ASSERT_EQ(WholeColumn<Array>::column(reference), 1);
    const Cell column = WholeColumn<Array>::of(c, 1);
    const Cell general = read_elements(reference);
    ASSERT_EQ(sizes(column), sizes(general));
    EXPECT_TRUE(identical(column.pr[0], general.pr[0]));
}

}  // namespace

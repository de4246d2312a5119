// Classes and cell arrays.
#include "tests/support/fixture.h"

namespace {

using Classes = RuntimeTest;

// A fractional size is rounded, so 1.5 gives two rows, and sizes after the second are ignored.
TEST_F(Classes, CellTakesTwoSizesAsZerosDoes) {
    EXPECT_EQ(sizes(cell(3)), std::vector({3, 3}));
    EXPECT_EQ(sizes(cell(1.5, 4)), std::vector({2, 4}));
    EXPECT_EQ(sizes(cell(row({2, 3, 4}))), std::vector({2, 3}));
    EXPECT_TRUE(isempty(cell(nop_M)) && isempty(cell(-1, 2)) && isempty(cell(2).r(4)));
    // A single size means a square, here of 1e10 cells.
    EXPECT_REPORTS(EXPECT_TRUE(isempty(cell(1e5))), "Out of memory!");
    EXPECT_REPORTS(cell(1e10, 1), "Out of memory!");
}

TEST_F(Classes, TextsGoToCellsAndBack) {
    // Trailing blanks are dropped on the way into the cells, and mchar pads only to the longest
    // text left, so four columns come back as three.
    const Cell c = cellstr(text_rows({"ab  ", "cde "}));
    EXPECT_TRUE(isequal(c, transpose(cell_row({TM("ab"), TM("cde")}))));
    EXPECT_TRUE(iscellstr(c) && iscellstr(nop_MM));
    EXPECT_FALSE(iscellstr(cell_row({TM("a"), 1})));
    EXPECT_ARRAY_EQ(mchar(c), text_rows({"ab ", "cde"}));

    Array first = TM("x"), second = 2;
    Array* values[] = {&first, &second};
    EXPECT_TRUE(isequal(cell_from_array(2, values), cell_row({first, second})));
    EXPECT_TRUE(isempty(cell_from_array(-1, values)));
}

// Text and sparse matrices answer to "double" as well as to their own class, while a cell array
// does not. Class names are case sensitive.
TEST_F(Classes, EveryValueIsOfTheClassThatItNames) {
    const std::pair<Array, const char*> cases[] = {
        {1, "double"}, {mlogical(2), "double"}, {TM("a"), "char"}, {speye(2), "sparse"}};
    for (const auto& [x, name] : cases) {
        EXPECT_EQ(text(mclass(x)), name);
        EXPECT_TRUE(isa(x, mclass(x)) && isa(x, TM("double")));
        EXPECT_FALSE(isa(x, TM("cell")) || isa(x, TM("Double")));
    }
    EXPECT_FALSE(isa(1, TM("char")) || isa(1, TM("sparse")) || isa(cell(1), TM("double")));
    EXPECT_TRUE(isa(cell(1), mclass(cell(1))));
}

TEST_F(Classes, FcnchkPassesTheFunctionThroughEvenWhenItIsAnOutput) {
    Array f = TM("sin"), checked;
    // Here f is both the input and the last output, so its text must reach `checked` before f is
    // overwritten with the empty message.
    fcnchk(f, 1, i_o, checked, f);
    EXPECT_EQ(text(checked), "sin");
    EXPECT_TRUE(isempty(f) && isstr(f));
}

}  // namespace

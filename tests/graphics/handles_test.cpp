/*
 * Checks how properties are set, read and searched through handles, and how objects are deleted. A
 * handle is an ordinary number in an array, so a call may get many at once, in any shape, and some
 * may be dead. The tests cover the order in which handles are visited and what happens to empty,
 * dead or surplus arguments.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

using Handles = GraphicsTest;

// Four labels in a 2-by-2 matrix.
Array handle_matrix() {
    // Matrices are filled by columns, so "a" and "b" form the first column and "d" is at row 2,
    // column 2.
    return reshape(text(args(row({1, 2, 3, 4}), row({1, 2, 3, 4}), text_rows({"a", "b", "c", "d"}))), 2, 2);
}

TEST_F(Handles, ValuesTravelAsRealFullArraysWithTheirShapeAndTextFlag) {
    const Array f = figure();
    const Array data = matrix({{1, 0, 3}, {0, 5, 0}});
    const std::pair<Array, Array> cases[] = {
        {sparse(data), data},
        {complex_array(data, data), data},
        {mask(row({1, 0})), row({1, 0})},
        {counting({2, 1, 3, 2}), counting({2, 1, 3, 2})},
        {TM("caf\xe9"), TM("caf\xe9")},
        {TM(""), TM("")},
        {Array(), Array()},
        {zeros(0, 3), zeros(0, 3)},
    };
    for (const auto& [given, expected] : cases) {
        set(f, TM("UserData"), given);
        // The name is written in lower case here, since property names ignore case. A complex
        // value comes back as its real part, and empty arrays keep their sizes.
        const Array back = value(f, "userdata");
        EXPECT_ARRAY_EQ(back, expected);
        EXPECT_EQ(back.isstr(), expected.isstr());
        EXPECT_FALSE(back.issparse() || back.isc() || back.islogical());
    }
}

TEST_F(Handles, EveryElementOfAHandleMatrixIsVisited) {
    const Array h = handle_matrix();
    set(sparse(h), TM("Tag"), TM("all"));
    const Cell values = get(h, args("Tag", "String"));
    // The result has one row per handle and one column per name, so (3, 2) is the String of the
    // third label.
    ASSERT_EQ(sizes(values), (std::vector{4, 2}));
    EXPECT_EQ(text(values.r(4, 1)), "all");
    EXPECT_EQ(text(values.r(3, 2)), "c");
    EXPECT_EQ(word(h, "String"), "a");

    deleteobj(row({h.r(1), h.r(4)}));
    // Elements 1 and 4 are the diagonal of the 2-by-2 matrix, and the answer keeps that shape.
    EXPECT_ARRAY_EQ(ishandle(h), matrix({{0, 1}, {1, 0}}));
    EXPECT_ARRAY_EQ(ishandle(row({0, -1, 99, NaN.r()})), row({1, 0, 0, 0}));
    EXPECT_TRUE(isempty(ishandle(nop_M)));
}

TEST_F(Handles, DeleteTakesNumbersForHandlesAndTextsForFiles) {
    const Array f = figure(), h = handle_matrix();
    // The text holds a single character whose code is the figure's number, so only the text flag
    // tells the file from the figure.
    const Array name = setstr(f);
    write_file(text(name), "contents");
    deleteM(row({h.r(1), h.r(4)}));
    EXPECT_ARRAY_EQ(ishandle(h), matrix({{0, 1}, {1, 0}}));
    deleteM(name);
    EXPECT_EQ(read_file(text(name)), "");
    EXPECT_ARRAY_EQ(ishandle(f), 1);

    // Deleting the figure takes its remaining labels with it.
    deleteM(f);
    EXPECT_ARRAY_EQ(ishandle(row({f.r(1), h.r(2)})), row({0, 0}));
    EXPECT_REPORTS(deleteM(77), "Invalid graphics handle 77");
}

TEST_F(Handles, CellsOfPairsAndOfNamesAgainstValues) {
    // The lone "Name" at the end of the first call has no value and is skipped.
    const Array h = horzcat(figure(), figure());
    set(h, args("Tag", "t", "UserData", Array(), "Name"));
    EXPECT_HAS(h(2), "Tag", "t", "UserData", Array());

    set(h, args("Tag", "UserData"), args("both", 7));
    EXPECT_HAS(h(2), "Tag", "both", "UserData", 7);

    set(h, args("Tag", "UserData"), vertcat(args("one", 1), args("two", 2)));
    // With as many rows of values as handles, each handle gets its own row; a single row, as
    // above, serves them all.
    EXPECT_HAS(h(1), "Tag", "one", "UserData", 1);
    EXPECT_HAS(h(2), "Tag", "two", "UserData", 2);

    // Four values fit neither one row of two nor two rows of two, and the call fails before it
    // changes a tag.
    EXPECT_FAILS(set(h, args("Tag", "UserData"), args("a", 1, "b", 2)),
                 "set(h,cell1,cell1): use cell1==cell2 or sizE(cell2)==[len(h) len(cell1)]");
    EXPECT_HAS(h(1), "Tag", "one");
}

TEST_F(Handles, TheEngineReportsDeadHandlesUnlessNothingIsSet) {
    set(42, l_M, 1);
    set(nop_M, TM("Tag"), 1);
    EXPECT_TRUE(take_errors().empty());

    set(42, TM("Tag"), 1);
    EXPECT_TRUE(isempty(value(42, "Tag")));
    EXPECT_EQ(take_errors().size(), 2u);
    EXPECT_ENDS_PROCESS(value(nop_M, "Tag"), "idx out of matrix");
}

TEST_F(Handles, ALongNameIsCutWithAWarning) {
    const Array f = figure();
    set(f, TM(std::string(300, 'n').c_str()), 5);
    EXPECT_EQ(take_warnings(), std::vector<std::string>{"Mstr: buffer too small - chopped"});
    // The stored name has 256 characters, so that shortened name finds the value again.
    EXPECT_ARRAY_EQ(value(f, std::string(256, 'n').c_str()), 5);
    take_warnings();
}

TEST_F(Handles, FindobjWalksBreadthFirstAndComparesExactly) {
    subplot(121);
    const double left = scalar(gca());
    const double first = scalar(plot(args(row({1, 2}), "Tag", "curve")));
    subplot(122);
    const double right = scalar(gca());
    const double second = scalar(plot(row({1, 2})));

    // Both axes come before either curve, which a depth-first walk would not give.
    EXPECT_ARRAY_EQ(findobj(), row({0, 1, left, right, first, second}));
    EXPECT_ARRAY_EQ(findobj(nop_MM), findobj());
    EXPECT_ARRAY_EQ(findobj(args("Type", "line")), row({first, second}));
    EXPECT_ARRAY_EQ(findobj(args("Type", "line", "Tag", "curve", "unpaired")), first);
    // The search starts from the handles in the order given, so the children of the right axes
    // also precede those of the left.
    EXPECT_ARRAY_EQ(findobj(args(column({right, left}))), row({right, left, second, first}));
    // FLAT tests just the listed handles; the curve inside the left axes is not found.
    EXPECT_ARRAY_EQ(findobj(args(row({left, second}), "FLAT", "Type", "line")), second);
    EXPECT_TRUE(isempty(findobj(args("Tag", "Curve"))));
    EXPECT_TRUE(isempty(findobj(args("NoSuchName", 1))));
    // An empty list of starting points finds nothing, whereas no argument at all searches from the
    // root.
    EXPECT_TRUE(isempty(findobj(args(Array(), "Type", "axes"))));
}

TEST_F(Handles, TheCallbackObjectLeadsToItsFigureWhileItLives) {
    EXPECT_TRUE(isempty(gcbo()) && isempty(gcbf()) && isempty(gco()));
    const Array f = gcf();
    const Array curve = plot(row({1, 2}));
    // A second figure becomes current, so the owner found below must come from the curve and not
    // from gcf.
    figure();
    set(0, TM("CallbackObject"), curve);

    Array object, owner;
    gcbo(i_o, object, owner);
    EXPECT_ARRAY_EQ(object, curve);
    EXPECT_ARRAY_EQ(owner, f);

    deleteobj(curve);
    EXPECT_TRUE(isempty(gcbf()));
}

}  // namespace

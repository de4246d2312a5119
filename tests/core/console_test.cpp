/*
 * Checks the text that the display functions print and how the console functions treat input,
 * pauses and shell commands. A display test prints a value and compares the text fetched by
 * take_printed; fetching after each step keeps one step's output out of the next comparison. Input
 * comes from typed lines or from a file that replaces stdin, so no test waits for a person.
 */
#include <cmath>
#include <cstdio>

#include "tests/support/fixture.h"

namespace {

using Display = RuntimeTest;
using Console = ScratchDirectoryTest;

TEST_F(Display, ShowsEachKindOfArray) {
    const struct {
        Array value;
        const char* shown;
    } cases[] = {
        {matrix({{1, -2.5}, {30, 4}}), "     1  -2.5\n    30     4\n"},
        {row({1e5, -INFINITY, -NAN}), "  1e+05   -Inf    NaN\n"},
        {complex_array(row({1, 3, 5}), row({2, -4, 0})), "  1 + 2i  3 - 4i  5     \n"},
        {complex_array(1, 0.0), "  1\n"},
        {text_rows({"ab", "cd"}), "ab\ncd\n"},
        {nop_M, "[]\n"},
        {sparse(matrix({{0, 0}, {0, 7}})), "(2,2)   7\n"},
        {sparse(row({0, 5, 0, 0, 0, 0, 0, 0, 0, 0})), "( 2)   5\n"},
        {sparse(0.0), "All zeros sparse\n"},
        {counting({1, 1, 2}), "(:,:,1)\n  1\n(:,:,2)\n  2\n"},
        {counting({1, 1, 1, 2}), "(:,:,1,1)\n  1\n(:,:,1,2)\n  2\n"},
    };
    // A zero imaginary part is not shown, but in a row with other complex elements blanks hold its
    // place.
    for (const auto& [value, shown] : cases) {
        disp(value);
        EXPECT_EQ(take_printed(), shown);
    }
}

TEST_F(Display, SummarisesTheElementsOfACell) {
    disp(Cell((CL(1), TM("abc"), semi, row({1, 2, 3}), nop_M)));
    EXPECT_EQ(take_printed(), "[1]          [abc]        \n[1x3 double] []           \n");
    celldisp(named("c", cell_row({1, TM("x")})));
    EXPECT_EQ(take_printed(), "c(1,1)\n  1\nc(1,2)\nx\n");
}

TEST_F(Display, HeadsAValueWithItsName) {
    format(TM("Long"));
    disp_all(pi);
    EXPECT_EQ(take_printed(), "pi (1x1)=1 elements, dense real  = \n  3.14159265359\n");
    Cell(TM("x")).display();
    EXPECT_EQ(take_printed(), "ans (1x1)=1 elements, dense real cell = \nx\n");
    whos_line(named("t", TM("ab")));
    EXPECT_EQ(take_printed(), "t                    (1x2)=2 elements, string  \n");
    Array result("result", 0, 0);
    result = x_M;
    result.display();
    EXPECT_EQ(take_printed(), "");
}

TEST_F(Console, InputReadsANumberOrAText) {
    // input reads the number that begins the first line and takes the empty line as []. The fourth
    // call finds no line left and gets an empty text.
    type_lines({"2.5 cm", "", "some words"});
    EXPECT_ARRAY_EQ(input(TM("length?")), 2.5);
    EXPECT_EQ(take_printed(), "length?\n\n");
    EXPECT_ARRAY_EQ(input(TM("?")), nop_M);
    EXPECT_EQ(text(input(TM("?"), TM("s"))), "some words");
    EXPECT_EQ(text(input(TM("at the end of input"), TM("s"))), "");
}

TEST_F(Console, PrintfCutsNothing) {
    EXPECT_EQ(qv_printf("%3000d", 1), 3000);
    EXPECT_EQ(take_printed().size(), 3000);
}

TEST_F(Console, PauseEndsAtAKeyOrTheEndOfInput) {
    write_file("keys", "k");
    // The file holds a single character: kbhitM takes it, and pauseM then meets the end of input
    // and returns.
    ASSERT_TRUE(std::freopen("keys", "r", stdin));
    qv_set_kbhit_handler(nullptr);
    EXPECT_ARRAY_EQ(kbhitM(), 'k');
    pauseM();
    EXPECT_EQ(take_printed(), "\n");
}

TEST_F(Console, PausingCanBeSwitchedOffAndOn) {
    pauseM(TM("off"));
    // Returns at once while pausing is off, as do negative and NaN times once it is on again.
    pauseM(1e9);
    pauseM(TM("on"));
    pauseM(-1);
    pauseM(NaN);
    tic();
    pauseM(0.6);
    // A pause of 0.6 is expected to last a whole second, less a small margin for the clock.
    EXPECT_GE(scalar(toc()), 0.99);
}

TEST_F(Console, CommandsRunInOrderWhateverTheirStatus) {
    // The failing command in the middle neither stops the next line nor shows in the status, which
    // is that of the last command.
    EXPECT_EQ(l_944("echo a > log;false\necho b >> log"), 0);
    EXPECT_EQ(read_file("log"), "a\nb\n");
}

}  // namespace

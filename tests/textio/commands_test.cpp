/*
 * Runs the file and directory commands against a real working directory and compares their return
 * values, the messages they leave and what is then on the disk. Relative names follow the current
 * directory, so steps inside a test depend on their order. Messages pile up until take_warnings
 * collects them, which is why a run of calls can be checked against one list.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/textio/texts.h"

namespace {

using Commands = FileTest;

TEST_F(Commands, DirectoriesAreMadeEnteredAndRemoved) {
    const std::string start = std::filesystem::current_path();
    // A new directory gives 1 and one that exists gives 2, so the second a/b and the dot give 2.
    // The order matters, as a has to exist before a/b.
    for (const auto& [name, result] : {std::pair{"a", 1}, {"a/b", 1}, {"a/b", 2}, {".", 2}}) {
        EXPECT_ARRAY_EQ(mkdir(TM(name)), result);
    }
    EXPECT_TEXT(pwd(), start);
    EXPECT_ARRAY_EQ(chdir(TM("a")), 1);
    EXPECT_TEXT(cd(), start + text(filesep()) + "a");
    // This b is a/b, because the test has entered a.
    EXPECT_ARRAY_EQ(rmdir(TM("b")), 1);
    EXPECT_EQ(take_warnings(), Messages{});

    EXPECT_ARRAY_EQ(cd(TM("b")), 0);
    EXPECT_ARRAY_EQ(rmdir(TM("b")), 0);
    // The %s has to reach the warning unchanged, which shows that a name is not taken as a format.
    EXPECT_ARRAY_EQ(mkdir(TM("b/%s")), 0);
    EXPECT_EQ(take_warnings(), (Messages{"Could not change directory to b", "Could not remove directory b",
                                         "Could not make directory b/%s"}));
}

TEST_F(Commands, DeleteRemovesFilesOnlyAndSilently) {
    write_file("file", "");
    mkdir(TM("folder"));
    for (const char* name : {"file", "folder", "missing"}) deleteM(TM(name));
    EXPECT_FALSE(std::filesystem::exists("file"));
    EXPECT_TRUE(std::filesystem::exists("folder"));
}

TEST_F(Commands, CopyfileCopiesOrSaysWhyNot) {
    const std::string bytes = std::string(100000, '\0') + "end";
    write_file("a", bytes);
    EXPECT_ARRAY_EQ(copyfile(TM("a"), TM("b")), 0);
    // This is a second name for a itself, so a copy onto it that emptied its target first would
    // destroy its source. The contents of a are compared at the end for that reason.
    std::filesystem::create_hard_link("a", "link");
    write_file("small", "x");
    const char* cases[][3] = {
        {"missing", "b", "copyfile:Could not read missing"}, {".", "b", "copyfile:Could not read ."},
        {"a", "link", "copyfile:Could not write link"},      {"a", "no/b", "copyfile:Could not write no/b"},
        {"small", "/dev/full", "copyfile:Failed on copy"},   {"/proc/self/mem", "c", "copyfile:Failed on copy"}};
    for (const auto& test : cases) EXPECT_REPORTS(EXPECT_ARRAY_EQ(copyfile(TM(test[0]), TM(test[1])), 1), test[2]);
    EXPECT_EQ(read_file("a"), bytes);
    EXPECT_EQ(read_file("b"), bytes);
}

TEST_F(Commands, TypeShowsAFileWithoutAShell) {
    // A shell given this name would run touch and create hit, whose absence is checked below.
    const char* name = "\"$(touch hit)`touch hit`;%";
    write_file(name, "contents\n");
    testing::internal::CaptureStdout();
    type(TM(name));
    type(TM("missing"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "contents\n");
    EXPECT_FALSE(std::filesystem::exists("hit"));
    EXPECT_EQ(take_warnings(), Messages{"could not read missing"});
}

TEST_F(Commands, CommandsRunOneAfterAnother) {
    const std::string word(5000, 'a');
    Array status, output;
    // The failing false must not keep the second line from running, and its >> relies on the first
    // line having written out already.
    unixM(text_row("echo " + word + " >out;false\necho b >>out"), i_o, status, output);
    EXPECT_EQ(read_file("out"), word + "\nb\n");
    EXPECT_TEXT(output, "");
    EXPECT_FAILS(unixM(5), "dos: argument not a string");
    EXPECT_FAILS(system(5), "system: argument not a string");
    EXPECT_FAILS(type(5), "type: argument not a string");
    EXPECT_FAILS(whos(), "whos: should not be called.");
}

TEST_F(Commands, ALiteralZeroIsAValueNotANullName) {
    // A literal 0 can also convert to a null pointer, so these calls check which overload is
    // chosen.
    EXPECT_ARRAY_EQ(Array((BR(chdir(0)), rmdir(0L))), row({0, 0}));
    EXPECT_EQ(take_warnings(), (Messages{"Could not change directory to ", "Could not remove directory "}));
    EXPECT_ARRAY_EQ(getenv(0), getenv(Array(0)));
}

}  // namespace

/*
 * Checks the run time where it meets a host program and its extensions: libraries called through
 * call_mex, the mx functions on arrays, the variables of the current scope, and the search path.
 * The extension and path tests work in a scratch directory, where they may delete and link files
 * freely. Much of this rests on state kept between calls, such as a loaded library,
 * variables_scope and mpath_pointer, so the order of steps within a test matters.
 */
#include <filesystem>

#include "mex.h"
#include "tests/support/fixture.h"

namespace {

using Variables = RuntimeTest;
using MexArrays = RuntimeTest;

class Extensions : public ScratchDirectoryTest {
protected:
    // A copy is used because one test deletes the library's file.
    Extensions() { std::filesystem::copy(BUILD_DIRECTORY "/examples/extension/moments_talvor.dll", "."); }

    // Returns copies of the outputs up to the first null slot. The slots start uninitialised, so
    // both this loop and the deleter count on call_mex having written all 64, whatever
    // output_count is.
    static std::vector<Array> call(const char* name, int output_count, Array input) {
        mxArray *outputs[64], *inputs[] = {&input};
        const auto delete_all = [](mxArray** arrays) { std::for_each_n(arrays, 64, mxDestroyArray); };
        // Destroys the slots on every way out, also when call_mex throws; on a normal return the
        // results have been copied by then.
        const std::unique_ptr<mxArray*, decltype(delete_all)> owner(outputs, delete_all);
        call_mex(name, output_count, outputs, 1, inputs);
        std::vector<Array> results;
        for (int k = 0; k < 64 && outputs[k]; ++k) results.push_back(*outputs[k]);
        return results;
    }
};

TEST_F(Extensions, TakeAndGiveArrays) {
    const Array x = row({2, 4});
    const std::vector<Array> results = call("moments", 2, x);
    EXPECT_ARRAY_EQ(results.at(0), 3);
    EXPECT_ARRAY_EQ(results.at(1), row({-1, 1}));
    EXPECT_ARRAY_EQ(x, row({2, 4}));
}

TEST_F(Extensions, StayLoadedUntilCleared) {
    call("moments", 1, 1);
    // With the file gone, the second call can only succeed through the library already loaded.
    // After clear the next call has to look for the file again, and fails.
    std::filesystem::remove("moments_talvor.dll");
    call("moments", 1, 1);
    Array name = TM("moments");
    clear(name);
    EXPECT_REPORTS(EXPECT_TRUE(isempty(call("moments", 1, 1).at(0))), "Could not load moments_talvor.dll");
}

TEST_F(Extensions, FailuresLeaveEmptyOutputs) {
    // This library exists but has no mexFunction, which must be told apart from a file that cannot
    // be loaded.
    std::filesystem::create_symlink(BUILD_DIRECTORY "/lib/libvexa.so", "other_talvor.dll");
    EXPECT_REPORTS(call("other", 1, 1), "Could not find mexFunction");
    EXPECT_REPORTS(call("moments", 65, 1), "Too many outputs for moments");
    // The third output was never assigned, yet at(2) finds an empty array: a null slot would have
    // ended the list early and made at throw.
    EXPECT_REPORTS(EXPECT_TRUE(isempty(call("moments", 3, 1).at(2))),
                   "call_mex: not all output arguments were assigned when calling moments.");
}

TEST_F(Extensions, TheirErrorsGoThroughTheDefaultHookAndLeaveThem) {
    qv_set_default_error_flags(error_exit_bit, 0);
    EXPECT_TRUE(isempty(call("moments", 1, nop_M).at(0)));
    EXPECT_EQ(take_printed(), "Error: moments: one full array expected\n\n");
    qv_set_default_error_flags(error_throw_bit, 1);
    EXPECT_THROW(call("moments", 1, nop_M), char*);
    EXPECT_REPORTS(mexPrintf("%d", 1), "mexPrintf is not available");
}

TEST_F(MexArrays, ElementsAreAddressedByPositionAndNotShared) {
    // The copy a is written to below, and original is compared at the end to show that the writes
    // did not reach it.
    const Array original = sparse(matrix({{0, 0}, {0, 4}}));
    Array a = original;
    EXPECT_EQ(mxGetR(&a, 2, 2), 4);
    EXPECT_EQ(mxGetI(&a, 2, 2), 0);
    EXPECT_EQ(mxGetScalar(&a), 0);
    mxSetI(&a, 2, 2, 5);
    mxSetR(&a, 1, 1, 1);
    EXPECT_ARRAY_EQ(a, complex_array(matrix({{1, 0}, {0, 4}}), matrix({{0, 0}, {0, 5}})));
    EXPECT_ARRAY_EQ(original, matrix({{0, 0}, {0, 4}}));
    EXPECT_ENDS_PROCESS(mxSetR(&a, 3, 1, 0), "row or col out of matrix");
}

TEST_F(MexArrays, FailuresShowInTheResult) {
    // The last size is 2, so the fifth dimension cannot be dropped as a trailing 1. The reshape
    // below takes just the first two sizes, 1 x 2, which do not fit three letters.
    const int dims[] = {1, 2, 1, 1, 2};
    Array a = TM("abc");
    char buffer[3];
    // Three letters and the closing zero need four bytes, one more than the buffer has.
    EXPECT_EQ(mxGetString(&a, buffer, sizeof buffer), 1);
    EXPECT_REPORTS(EXPECT_EQ(mxSetDimensions(&a, dims, 2), 1), "reshape: size is wrong");
    EXPECT_REPORTS(EXPECT_EQ(mxCreateNumericArray(5, dims, 6, 0), nullptr), "reshape: too many dimensions");
    EXPECT_REPORTS(EXPECT_EQ(mxGetIr(&a), nullptr), "mxGetIr is not available");
    const std::unique_ptr<mxArray> thin(mxCreateSparse(2, 2, 9, 1));
    // Room for 9 elements was asked for, but a 2 x 2 matrix holds at most 4.
    EXPECT_EQ(mxGetNzmax(thin.get()), 4);
    EXPECT_ARRAY_EQ(*thin, matrix({{0, 0}, {0, 0}}));
}

TEST_F(Variables, AHostSeesThoseOfTheCurrentScope) {
    qv_set_default_error_flags(error_debug_bit, 1);
    Array outer("outer", 0, 0);
    // The new scope hides outer: the count below is 2 and not 3, and printing outer does not find
    // it.
    variables_scope.begin();
    {
        Array a("a", 0, 0);
        const Cell c("c", 0, 0);
        a = row({1, 2});
        EXPECT_EQ(ive_count_vars(), 2);
        EXPECT_STREQ(ive_var_name(1), "c");
        ive_print("a");
        ive_print("outer");
        EXPECT_EQ(take_printed(), "a (1x2)=2 elements, dense real  = \n  1  2\nVariable 'outer' not found.\n");
    }
    // The inner block has destroyed a and c, so the scope is empty before it is ended.
    EXPECT_EQ(ive_count_vars(), 0);
    variables_scope.end();
    EXPECT_STREQ(ive_var_name(0), "outer");
    EXPECT_STREQ(ive_var_name(-1), "?");
}

TEST_F(Variables, RefusedScopesPopNothing) {
    for (int level = 0; level < 256; ++level) variables_scope.begin();
    EXPECT_REPORTS(variables_scope.begin(), "Call stack too deep");
    // Pairs with the refused begin and must not take away a real level, so the depth stays at 256.
    variables_scope.end();
    EXPECT_EQ(variables_scope.get_depth(), 256);
    variables_scope.reset();
    EXPECT_EQ(variables_scope.get_depth(), 0);
}

// The interactive mode cannot be left, and so gets a process of its own.
TEST_F(Variables, TopLevelValuesOutliveThemInTheInteractiveMode) {
    const auto two_runs = [] {
        ive_set_mode();
        // The variable dies with this statement, and declaring the name again below finds its
        // value. The name y comes back as a Cell, and empty, because an Array was kept under it.
        Array("x", 0, 0) = 5;
        Array("y", 0, 0) = 6;
        const bool kept = ive_count_vars() == 2 && isequal(Array("x", 0, 0), 5) && isempty(Cell("y", 0, 0));
        std::exit(kept ? 0 : 2);
    };
    EXPECT_EXIT(two_runs(), testing::ExitedWithCode(0), "");
}

class SearchPath : public ScratchDirectoryTest {
protected:
    SearchPath() { mpath_pointer = &directories_; }
    // The pointer is global and would otherwise outlive the member it points to.
    ~SearchPath() override { mpath_pointer = nullptr; }

private:
    // Has to be declared before directories_, whose initialiser takes its address.
    std::vector<char> buffer_ = std::vector<char>(mpath_t::capacity + 1);
    mpath_t directories_{buffer_.data(), buffer_.data()};
};

TEST_F(SearchPath, IsSetReadAndExtended) {
    const std::string here = std::filesystem::current_path();
    EXPECT_EQ(text(path()), "");
    path(TM("x;y"), TM("/a/../b; c;/b"));
    addpath(TM("diary"));
    // Directories are made absolute and stripped of blanks, /a/../b and /b count as one, each
    // brings its private directory before it, and x;y stays as given. Adding diary leaves no
    // entry.
    EXPECT_EQ(text(matlabpath()), here + "/c/private/;" + here + "/c/;/b/private/;/b/;x;y");
    EXPECT_EQ(text(matlabroot()), here + "/c/private/");
}

TEST_F(SearchPath, WarnsOnceWhenFull) {
    path(TM(std::string(200000, 'x').c_str()), TM("/a;/b"));
    EXPECT_EQ(take_warnings(), std::vector<std::string>{"mpath is too long"});
}

TEST_F(SearchPath, NeedsAHost) {
    mpath_pointer = nullptr;
    EXPECT_FAILS(path(TM("x"), TM("y")), "path is not available in compiled programs.");
}

}  // namespace

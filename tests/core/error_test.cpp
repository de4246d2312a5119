/*
 * Drives the run time's error, warning and crash reports and compares their text. Cases that end
 * the process run in a child under EXPECT_EXIT or EXPECT_DEATH, where run_as_a_program restores
 * the default hooks, sends standard output to standard error and pushes two call sites. The other
 * cases stay in the test's own process and read reports back through the take_ helpers and
 * lasterr.
 */
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "tests/support/fixture.h"

namespace {

using Errors = RuntimeTest;
using Crashes = RuntimeTest;
using testing::ExitedWithCode;
using Messages = std::vector<std::string>;

// Raises the depth before storing, so file and line land in the same new slot; reports list the
// slots from the last pushed to the first.
void enter(const char* file, int line) {
    qv_error_stack.file[++qv_error_stack.depth] = file;
    qv_error_stack.line[qv_error_stack.depth] = line;
}

// Death tests look at standard error.
void run_as_a_program() {
    use_default_hooks();
    // Text still buffered has to leave by the old descriptor, or it would turn up in standard
    // error and break the patterns anchored with ^.
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    enter("outer.m", 3);
    enter("inner.m", 14);
}

TEST_F(Errors, ByDefaultAreReportedOnceAndEndTheProcess) {
    EXPECT_EXIT((run_as_a_program(), error("no %s", "luck")), ExitedWithCode(1),
                "^Error: no luck\n\ncalled from inner.m line 14\ncalled from outer.m line 3\n$");
    EXPECT_EXIT((run_as_a_program(), qv_set_fatal_error(), error("boxed")), ExitedWithCode(1),
                "^Arraxis: Error: boxed");
    EXPECT_EXIT(quit(), ExitedWithCode(0), "^$");
}

TEST_F(Errors, QuittingLeavesTheConstantsToRunningThreads) {
    const auto endless = []() -> Array {
        for (;;) ones(200, 200) + pi;
    };
    // The alarm kills a child whose quit hangs, which then fails the exit code check; the pause
    // gives the threads time to enter their loop.
    EXPECT_EXIT((alarm(20), par_run(endless), usleep(20000), quit()), ExitedWithCode(0), "^$");
}

TEST_F(Errors, ReportsAreFoldedAndCut) {
    qv_set_error_handler(nullptr);
    // Without the exit bit error returns after printing, so the test can go on.
    qv_set_default_error_flags(error_exit_bit, 0);
    const std::string word(55, 'x');
    error((word + " y z").c_str());
    // The prefix takes 7 characters, the word 55 and " y" 2, which makes 64; the next blank
    // becomes the line break.
    EXPECT_EQ(take_printed(), "Error: " + word + " y\nz\n\n");
    enter("f.m", 1);
    error("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(take_printed().size(), 2047);
    EXPECT_EQ(text(lasterr()), "");
}

TEST_F(Errors, AMessageStaysUntilItIsRead) {
    // The text arrives as an array and not as a format, so its %s stays as written.
    error(TM("100%s"));
    error(nop_M);
    EXPECT_EQ(take_errors(), Messages{"100%s"});
    EXPECT_EQ(text(lasterr()), "100%s");
    warning(TM("off"));
    warning(TM("careful"));
    EXPECT_EQ(take_warnings(), Messages{"careful"});
    EXPECT_EQ(text(lasterr()), "careful");
    EXPECT_EQ(text(lasterr()), "");
}

TEST_F(Errors, TheRunTimeChecksItsCallers) {
    EXPECT_REPORTS(initM(4000), "Version mismatch - runtime version is 4.01 but arraxis.h version is 4.");
    EXPECT_REPORTS(validate_narg("f", 0, 5, 1, 2), "Too few outputs for f");
    EXPECT_REPORTS(validate_narg("f", 1, 5, 1, 2), "Too many inputs for f");
    EXPECT_FAILS(l_2405("f", 1), "f does not accept 1 input");
    EXPECT_FAILS(callback_func(1), "callback was not linked with the program.");
    EXPECT_EQ(text(mfilename()), "unknown");
    enter("f.m", 7);
    EXPECT_ARRAY_EQ(mfileline(), 7);
}

[[gnu::noinline]] int recurse(int depth) {
    volatile int frame[64] = {depth};
    // From 0 the depth only climbs, so the stack runs out before the test for a negative depth
    // holds. Adding frame[0] after the call keeps each frame alive.
    return depth < 0 ? 0 : recurse(depth + 1) + frame[0];
}

TEST_F(Crashes, AreReportedWithTheCallSites) {
    EXPECT_DEATH((run_as_a_program(), warning("old"), std::raise(SIGSEGV)),
                 "Application crash!\n\nException code: C0000005 ACCESS_VIOLATION\n\ncalled from inner.m line 14");
    EXPECT_DEATH((run_as_a_program(), recurse(0)), "STACK_OVERFLOW");
}

TEST_F(Crashes, AnUncaughtErrorGivesItsOwnReport) {
    const auto uncaught = [](void (*action)()) noexcept {
        run_as_a_program();
        qv_set_default_error_flags(error_throw_bit, 1);
        try {
            action();
        } catch (...) {
            // Called inside the handler, so the exception is still the current one when the
            // terminate handler runs.
            std::terminate();
        }
    };
    EXPECT_EXIT(uncaught([] { error("thrown"); }), ExitedWithCode(1), "^Error: thrown\n\ncalled from inner.m");
    EXPECT_DEATH(uncaught([] { throw 1; }), "Unknown exception code");
}

}  // namespace

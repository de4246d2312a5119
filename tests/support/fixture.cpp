/*
 * Gives each test a runtime in a known state and the means to build, inspect and compare its
 * arrays. The constructor installs hooks that store errors, warnings and printed text in variables
 * of this file and feed typed lines back; the take functions hand over what was stored and empty
 * it. The destructor fails the test for any error left untaken, then clears the rest and removes
 * the hooks. The comparisons return assertion results that say what differed.
 */
#include "tests/support/fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

namespace {

std::vector<std::string> errors, warnings;
std::string printed;
std::deque<std::string> typed;
std::mt19937 generator;

void record_error(const char* message) { errors.emplace_back(message); }

// With no line left the buffer stays as it was. A line too long for it is cut, and then loses its
// line end too.
void give_typed_line(char* buffer, int size) {
    if (typed.empty()) return;
    std::snprintf(buffer, size, "%s\n", typed.front().c_str());
    typed.pop_front();
}

bool numbers_agree(double actual, double expected, double allowed) {
    // The test for equality comes first because the difference of two equal infinities is NaN,
    // which would pass no tolerance. NaN agrees with NaN alone.
    return actual == expected || (std::isnan(actual) && std::isnan(expected)) ||
           (std::isfinite(expected) && std::abs(actual - expected) <= allowed);
}

template <class T>
std::vector<int> sizes_of(const M<T>& x) {
    return {x.dims, x.dims + x.ndims};
}

// The text that the action throws under the throw bit, or the empty text.
std::string thrown_by(const std::function<void()>& action) {
    std::string thrown;
    // The recording handler is taken away for the length of the action, so that the error arrives
    // as an exception and not in the list. Both the flag and the handler are put back before
    // returning.
    qv_set_error_handler(nullptr);
    qv_set_default_error_flags(error_throw_bit, 1);
    try {
        action();
    } catch (const char* report) {
        thrown = report;
    }
    qv_set_default_error_flags(error_throw_bit, 0);
    qv_set_error_handler(record_error);
    return thrown;
}

}  // namespace

RuntimeTest::RuntimeTest() {
    // In this style the child of a death test starts the program anew and runs the test from its
    // beginning, fixtures included.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    initM();
    format();
    lasterr();
    // Seeding with the default value makes the random matrices of a test the same whichever tests
    // ran before it.
    generator.seed();
    qv_set_error_handler(record_error);
    qv_set_warning_handler([](const char* message) { warnings.emplace_back(message); });
    qv_set_print_handler([](const char* text) { printed += text; });
    qv_set_input_handler(give_typed_line);
    qv_set_kbhit_handler([] { return 0; });
}

RuntimeTest::~RuntimeTest() {
    // Warnings and printed text may remain unread, but an error that no one took fails the test.
    // All four stores are emptied here, since they outlive the test object.
    for (const std::string& message : take_errors()) ADD_FAILURE() << "unexpected error: " << message;
    take_warnings();
    take_printed();
    typed.clear();
    use_default_hooks();
}

ScratchDirectoryTest::ScratchDirectoryTest() : previous_(std::filesystem::current_path()) {
    // The child of a death test never comes to remove its directory, so it finds the parent's by the test's name. Two
    // programs may run the same test at once, and each has a directory of its own.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::string(BUILD_DIRECTORY "/scratch/") + program_invocation_short_name + "/" + test.test_suite_name() +
               "." + test.name();
    std::filesystem::create_directories(scratch_);
    // Clears what an interrupted run left behind. The child of a death test comes through here
    // too, and so empties the directory it shares with its parent.
    for (const auto& entry : std::filesystem::directory_iterator(scratch_)) std::filesystem::remove_all(entry);
    std::filesystem::current_path(scratch_);
}

ScratchDirectoryTest::~ScratchDirectoryTest() {
    // The process must step out first, or its working directory would be the one being removed.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(scratch_);
}

// A second call without new errors in between gives an empty list.
std::vector<std::string> take_errors() { return std::exchange(errors, {}); }
std::vector<std::string> take_warnings() { return std::exchange(warnings, {}); }
std::string take_printed() { return std::exchange(printed, {}); }

// Replaces lines that were not yet read rather than adding to them.
void type_lines(std::initializer_list<const char*> lines) { typed.assign(lines.begin(), lines.end()); }

void use_default_hooks() {
    qv_default_error_flags = error_print_bit | error_box_bit | error_exit_bit;
    qv_set_error_handler(nullptr);
    qv_set_warning_handler(nullptr);
    qv_set_debug_handler(nullptr);
    qv_set_print_handler(nullptr);
    qv_set_input_handler(nullptr);
    qv_set_kbhit_handler(nullptr);
}

Array matrix(Rows rows) {
    // The first row sets the number of columns, so the others must have the same length; no rows
    // at all give a 0 by 0 array.
    Array result(0, rows.size(), rows.size() ? rows.begin()->size() : 0);
    for (int r = 1; const auto& values : rows) {
        for (int c = 1; const double value : values) result.r(r, c++) = value;
        ++r;
    }
    return result;
}

Array row(const std::vector<double>& values) {
    Array result(0, 1, values.size());
    std::ranges::copy(values, result.addr());
    return result;
}

Array column(const std::vector<double>& values) {
    Array result = row(values);
    result.reshape(result.size(), 1);
    return result;
}

Array complex_array(const Array& re, const Array& im) {
    Array result;
    result.deepcopy(1, 0, re);
    // The imaginary parts are read by position, so im needs as many elements as re, though not its
    // shape.
    for (int k = 1; k <= result.size(); ++k) result.i(k) = im.r(k);
    return result;
}

Array mask(const Array& values) {
    Array result = values;
    result.setlogical(1);
    return result;
}

Cell cell_row(std::initializer_list<Array> values) {
    Cell result(0, 1, values.size());
    std::ranges::copy(values, result.addr());
    return result;
}

Array text_rows(std::initializer_list<std::string> rows) {
    // As with a matrix of numbers, the lines must be as long as the first, so shorter ones need
    // padding by the caller.
    Array result(0, rows.size(), rows.size() ? rows.begin()->size() : 0);
    for (int r = 1; const std::string& line : rows) {
        for (int c = 1; const char character : line) result.r(r, c++) = character;
        ++r;
    }
    result.setstr(1);
    return result;
}

Array counting(const std::vector<int>& sizes) {
    Array result(0, 0, 0, sizes.size(), sizes.data());
    // Numbers run down the columns: sizes 2 and 2 give 1, 2 in the first column and 3, 4 in the
    // second.
    for (int k = 1; k <= result.size(); ++k) result.r(k) = k;
    return result;
}

Array random_matrix(int rows, int cols, bool complex) {
    const auto draw = [] { return std::uniform_real_distribution(-1.0, 1.0)(generator); };
    Array result(complex, rows, cols);
    // All real parts are drawn before any imaginary one. From the same state of the generator, a
    // complex matrix thus has the real parts of the real matrix of that size.
    std::generate_n(result.addr(), result.size(), draw);
    if (complex) std::generate_n(result.addi(), result.size(), draw);
    return result;
}

std::string text(const Array& x) {
    std::string characters;
    // Going through the expanded elements lets sparse text work as well; its absent entries become
    // zero characters.
    for (const std::complex<double> code : elements(x)) characters += static_cast<char>(static_cast<int>(code.real()));
    return characters;
}

std::vector<int> sizes(const Array& x) { return sizes_of(x); }
std::vector<int> sizes(const Cell& c) { return sizes_of(c); }

std::vector<std::complex<double>> elements(const Array& x) {
    // Starts with zeros for the full size, so that positions a sparse array does not store read as
    // zero. Its ir holds zero-based positions: a 1 by 5 array with 7 at position 2 gives 0, 0, 7,
    // 0, 0.
    std::vector<std::complex<double>> values(x.size());
    for (int k = 0; k < x.nnz; ++k) {
        // The comparison is strict, so a position stored twice fails as well as one out of order.
        EXPECT_TRUE(!x.ir || k == 0 || x.ir[k - 1] < x.ir[k]) << "the entries of a sparse array must ascend";
        values.at(x.ir ? x.ir[k] : k) = {x.pr[k], x.pi ? x.pi[k] : 0};
    }
    return values;
}

std::string read_file(const std::string& path) {
    std::ostringstream bytes;
    // A file that can't be opened adds nothing, so the result is then the empty string.
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read back at once.
void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

extern "C" char* openblas_get_corename();

bool blas_runs_haswell_kernels() {
    const std::string core = openblas_get_corename();
    return core == "Haswell" || core == "Zen";
}

testing::AssertionResult serves_as_expected(bool served, bool within_reach) {
    if (served && !within_reach) return testing::AssertionFailure() << "served outside its reach";
    // Declining a case within reach is a failure only on these kernels; on others it is accepted.
    // Serving a case outside the reach fails everywhere.
    if (!served && within_reach && blas_runs_haswell_kernels()) {
        return testing::AssertionFailure() << "handed over within its reach on Haswell kernels";
    }
    return testing::AssertionSuccess();
}

std::string command_output(const std::string& command) {
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    // The character is kept as an int so that byte 255 is not taken for the end. Reading to the
    // end before closing lets the command finish writing, however much it prints.
    for (int character; (character = std::fgetc(pipe)) != EOF;) output += static_cast<char>(character);
    EXPECT_EQ(pclose(pipe), 0) << command << '\n' << output;
    return output;
}

// Runs the check in a child, because a lowered hard limit can't in general be raised again. The
// answer is empty if the child could not be started, awaited or limited, and false if the check
// fails or the child dies.
std::optional<bool> holds_under_file_limit(std::size_t most_bytes, const std::function<bool()>& check) {
    constexpr int unavailable = 2;
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        const rlimit limit{most_bytes, most_bytes};
        // By default this signal ends a process that writes past the limit. Once ignored, the
        // write fails with an error instead, which is what the check is meant to meet.
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(unavailable);
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == unavailable) return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

testing::AssertionResult arrays_agree(const Array& actual, const Array& expected, double tolerance) {
    if (sizes(actual) != sizes(expected)) {
        return testing::AssertionFailure() << "the sizes are " << testing::PrintToString(sizes(actual)) << ", not "
                                           << testing::PrintToString(sizes(expected));
    }
    const auto found = elements(actual), wanted = elements(expected);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const double magnitude = std::abs(wanted[k]);
        // The tolerance is relative above magnitude 1 and absolute below: with 1e-3, an expected
        // 200 allows 0.2 and an expected 0.5 allows 0.001. An infinite magnitude counts as 1, or a
        // finite part beside an infinite one could take any finite value.
        const double allowed = tolerance * (std::isfinite(magnitude) ? std::max(1.0, magnitude) : 1);
        if (!numbers_agree(found[k].real(), wanted[k].real(), allowed) ||
            !numbers_agree(found[k].imag(), wanted[k].imag(), allowed)) {
            return testing::AssertionFailure() << "element " << k + 1 << " is " << found[k] << ", not " << wanted[k];
        }
    }
    return testing::AssertionSuccess();
}

// Stricter than agreement within a tolerance: the name, the kind, the storage and the bits must
// match. Zero and negative zero therefore differ, while NaNs of the same bits are equal.
testing::AssertionResult identical(const Array& actual, const Array& expected) {
    constexpr unsigned kind_bits = str_bit | sparse_bit | logical_bit;
    const auto name = [](const Array& x) { return std::string(x.getname() ? x.getname() : "(none)"); };
    if (name(actual) != name(expected)) {
        return testing::AssertionFailure() << "the name is " << name(actual) << ", not " << name(expected);
    }
    if ((actual.flags & kind_bits) != (expected.flags & kind_bits) || actual.isc() != expected.isc()) {
        return testing::AssertionFailure() << "the kinds differ";
    }
    if (sizes(actual) != sizes(expected) || actual.nnz != expected.nnz) {
        return testing::AssertionFailure() << "the sizes are " << testing::PrintToString(sizes(actual)) << ", not "
                                           << testing::PrintToString(sizes(expected));
    }
    const auto same_bytes = [&](const void* found, const void* wanted, std::size_t size) {
        return size == 0 || std::memcmp(found, wanted, size * static_cast<std::size_t>(actual.nnz)) == 0;
    };
    // Looking at the pointers of one array is enough, as the kinds were found equal above.
    if (!same_bytes(actual.pr, expected.pr, sizeof(double)) ||
        (actual.pi && !same_bytes(actual.pi, expected.pi, sizeof(double))) ||
        (actual.ir && !same_bytes(actual.ir, expected.ir, sizeof(int)))) {
        return testing::AssertionFailure() << "the elements differ: " << testing::PrintToString(elements(actual))
                                           << ", not " << testing::PrintToString(elements(expected));
    }
    return testing::AssertionSuccess();
}

// The action runs twice, first with the recording handler and then under the throw bit, so it must
// raise the same error when repeated. The first run has to raise this message exactly once and
// nothing else.
testing::AssertionResult reports(const std::function<void()>& action, const std::string& message) {
    action();
    if (const auto raised = take_errors(); raised != std::vector{message}) {
        return testing::AssertionFailure() << "the errors were " << testing::PrintToString(raised);
    }
    if (const std::string thrown = thrown_by(action); thrown != "Error: " + message + "\n\n") {
        return testing::AssertionFailure() << "under the throw bit it threw " << testing::PrintToString(thrown);
    }
    return testing::AssertionSuccess();
}

// Fontconfig and D-Bus, which Qt loads, keep a few blocks for good where the leak checker cannot find them.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so";
}

// AddressSanitizer misjudges the thread-local blocks of libraries that are loaded late, such as Qt, and its check for
// leaks then crashes now and then. A block that it cannot give is null, as the heap's would be.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
    // With print_suppressions off, the leaks matched by the list above are not summarised in the
    // output of each run.
    return "intercept_tls_get_addr=0:print_suppressions=0:allocator_may_return_null=1";
}

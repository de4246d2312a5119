// What all tests share: a fixture that listens to the hooks, builders of values, and comparisons of arrays.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "arraxis.h"

using Array = M<double>;
using Cell = M<M<double>>;

// Installs hooks that record and return, and checks at the end that the test has taken every error. Name a suite with
// `using Sorting = RuntimeTest;` and write TEST_F(Sorting, ...).
class RuntimeTest : public testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;
};

// Also runs the test in a new, empty current directory, which is removed afterwards.
class ScratchDirectoryTest : public RuntimeTest {
protected:
    ScratchDirectoryTest();
    ~ScratchDirectoryTest() override;

private:
    std::string previous_, scratch_;
};

// What the hooks have received since these were last called.
std::vector<std::string> take_errors();
std::vector<std::string> take_warnings();
std::string take_printed();

// The lines that the input hook will give.
void type_lines(std::initializer_list<const char*> lines);

// Puts back the default hooks and flags, as a program finds them.
void use_default_hooks();

using Rows = std::initializer_list<std::initializer_list<double>>;

Array matrix(Rows rows);
Array row(const std::vector<double>& values);
Array column(const std::vector<double>& values);
Array complex_array(const Array& re, const Array& im);
Array mask(const Array& values);
Cell cell_row(std::initializer_list<Array> values);

// A character matrix of rows of equal length.
Array text_rows(std::initializer_list<std::string> rows);

// An array of these sizes that holds 1, 2, 3 ... in storage order.
Array counting(const std::vector<int>& sizes);

// Elements drawn from -1 to 1; each test sees the same sequence in every run.
Array random_matrix(int rows, int cols, bool complex = false);

// The value as a variable of a program.
template <class T>
M<T> named(const char* name, M<T> value) {
    value.setname(name);
    return value;
}

std::string text(const Array& x);
std::vector<int> sizes(const Array& x);
std::vector<int> sizes(const Cell& c);

// All elements in storage order, whatever the storage.
std::vector<std::complex<double>> elements(const Array& x);

// The bytes of a file, and the reverse.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// What a shell command writes to standard output; the test fails unless its status is 0.
std::string command_output(const std::string& command);

// Whether the BLAS runs OpenBLAS's Haswell kernels (its Zen core runs them too): the steps for small products and
// determinants give their bits, and so serve. On other kernels they may find at first use that they part from them,
// and hand over.
bool blas_runs_haswell_kernels();

// Whether such a step handed over outside its reach, and served within it where the kernels are Haswell's.
testing::AssertionResult serves_as_expected(bool served, bool within_reach);

// Runs the check in a child process in which no file may grow beyond that many bytes, and a write that would is
// refused rather than ending the process. Whether the check held; nothing where no such child can be made.
std::optional<bool> holds_under_file_limit(std::size_t most_bytes, const std::function<bool()>& check);

// Whether the sizes agree and each element is within tolerance * max(1, |expected|), whatever the storage and the
// flags. NaN equals NaN here.
testing::AssertionResult arrays_agree(const Array& actual, const Array& expected, double tolerance = 0);

// Whether the two are the same value to the bit: name, kind, flags, sizes and the bytes of every stored part, so that
// -0 differs from 0 and NaNs from each other by their payloads.
testing::AssertionResult identical(const Array& actual, const Array& expected);

// Whether the action raises exactly this error under a hook that returns, and throws it under the throw bit.
testing::AssertionResult reports(const std::function<void()>& action, const std::string& message);

#define EXPECT_ARRAY_EQ(...) EXPECT_TRUE(arrays_agree(__VA_ARGS__))
#define EXPECT_ARRAY_NEAR(...) EXPECT_TRUE(arrays_agree(__VA_ARGS__))

// The statement, which runs twice, raises this one error.
#define EXPECT_REPORTS(statement, message) EXPECT_TRUE(reports([&] { statement; }, message))

// As EXPECT_REPORTS, and the call gives x_M when the hook returns.
#define EXPECT_FAILS(call, message) EXPECT_REPORTS(EXPECT_TRUE((call).issamename(x_Mp)), message)

// The statement raises an error that matches the pattern, and ends the process although the hook returns.
#define EXPECT_ENDS_PROCESS(statement, pattern)                                         \
    EXPECT_EXIT(                                                                        \
        {                                                                               \
            qv_set_error_handler([](const char* error) { std::fputs(error, stderr); }); \
            statement;                                                                  \
        },                                                                              \
        testing::ExitedWithCode(1), pattern)

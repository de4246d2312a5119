// Reductions and running operations.
#include <algorithm>
#include <numbers>

#include "tests/support/fixture.h"

namespace {

using Reductions = RuntimeTest;
using Z = std::complex<double>;
using Values = std::vector<Z>;

// turn is one full circle in radians, the step by which unwrap shifts its elements.
constexpr double inf = INFINITY, nan = NAN, turn = 2 * std::numbers::pi;

// Pairs a library function with a reference that maps one line of elements to its result. The
// length of what the reference returns, either one element or as many as it was given, sets the
// size of the result along the reduced dimension. The name also begins the error messages expected
// in WrongDimensions.
struct Operation {
    const char* name;
    Array (*function)(const Array& x, const Array& dim);
    Values (*reference)(Values line);
};

// Accumulates from left to right in its own copy, so {1, 2, 3} becomes {1, 3, 6} and the last
// element is the whole sum.
Values running_sum(Values line) {
    for (std::size_t k = 1; k < line.size(); ++k) line[k] += line[k - 1];
    return line;
}

Values running_product(Values line) {
    for (std::size_t k = 1; k < line.size(); ++k) line[k] *= line[k - 1];
    return line;
}

// The samples are real throughout, or nowhere.
Values sorted(Values line) {
    // Real elements sort by signed value and others by modulus; the two keys would not mix
    // sensibly within one line.
    std::ranges::sort(line, {}, [](Z z) { return z.imag() == 0 ? z.real() : std::abs(z); });
    return line;
}

Values middle(Values line) {
    line = sorted(line);
    // Four elements average those at 1 and 2; five take the one at 2 twice, which halves back to
    // itself. The line must not be empty, as size() - 1 would wrap around.
    return {(line[(line.size() - 1) / 2] + line[line.size() / 2]) / 2.0};
}

// MoreLinesThanAdvanceTogether picks rows 0, 2 and 7 by index, so a new row belongs at the end or
// those indices must follow. The reference for any compares the line with one of equal length that
// holds only zeros.
const Operation operations[] = {
    {"sum", sum, [](Values line) { return Values{running_sum(line).back()}; }},
    {"prod", prod, [](Values line) { return Values{running_product(line).back()}; }},
    {"cumsum", cumsum, running_sum},
    {"cumprod", cumprod, running_product},
    {"all", all, [](Values line) { return Values{std::ranges::count(line, 0.0) == 0 ? 1.0 : 0.0}; }},
    {"any", any, [](Values line) { return Values{line == Values(line.size()) ? 0.0 : 1.0}; }},
    {"median", median, middle},
    {"max_1", [](const Array& x, const Array& dim) { return max(x, nop_M, dim); },
     [](Values line) { return Values{sorted(line).back()}; }},
    {"min_1", [](const Array& x, const Array& dim) { return min(x, nop_M, dim); },
     [](Values line) { return Values{sorted(line).front()}; }},
};

// Applies the reference to each line in turn.
Array line_by_line(const Operation& operation, const Array& x, int dim) {
    int dims[4], stride = 1;
    for (int d = 0; d < 4; ++d) dims[d] = x.getdims()[d];
    // The stride is the distance between neighbours of a line: with sizes 3, 4, 2, 5 it is 1, 3,
    // 12 and 24 for dimensions 1 to 4.
    for (int d = 0; d < dim - 1; ++d) stride *= dims[d];
    const int length = dims[dim - 1];
    // The old length has to be read before this overwrites it. A line of zeros is enough to learn
    // the new length, which does not depend on the values.
    const int new_length = dims[dim - 1] = static_cast<int>(operation.reference(Values(length)).size());
    const Values in = elements(x);
    const Array out(1, 0, 0, 4, dims);
    for (int n = 0; n < x.size() / length; ++n) {
        Values line;
        for (int k = 0; k < length; ++k) line.push_back(in[(n / stride * length + k) * stride + n % stride]);
        for (int k = 0; Z z : operation.reference(line)) {
            // The same layout with the new length: a sum has new_length 1, so line n lands at
            // position n.
            const int position = (n / stride * new_length + k++) * stride + n % stride;
            out.addr()[position] = z.real();
            out.addi()[position] = z.imag();
        }
    }
    return out;
}

TEST_F(Reductions, EveryDimensionOfRealAndComplexArrays) {
    const int dims[] = {3, 4, 2, 5};
    for (bool complex : {false, true}) {
        Array x = random_matrix(12, 10, complex);
        x.reshape(4, dims);
        for (const Operation& operation : operations) {
            SCOPED_TRACE(operation.name);
            for (int dim = 1; dim <= 4; ++dim) {
                EXPECT_ARRAY_EQ(operation.function(x, dim), line_by_line(operation, x, dim));
            }
        }
    }
}

TEST_F(Reductions, MoreLinesThanAdvanceTogether) {
    const int dims[] = {2100, 2, 2};
    Array x = random_matrix(2100, 4);
    x.reshape(3, dims);
    // Along dimension 2 there are 2100 lines side by side in each page. The rows are sum, cumsum
    // and max_1.
    for (int row : {0, 2, 7}) EXPECT_ARRAY_EQ(operations[row].function(x, 2), line_by_line(operations[row], x, 2));
}

TEST_F(Reductions, TheDefaultDimensionIsTheFirstLongerThanOne) {
    EXPECT_ARRAY_EQ(sum(matrix({{1, 2}, {3, 4}})), row({4, 6}));
    EXPECT_ARRAY_EQ(sumabs(matrix({{-1, 2}, {3, -4}})), row({4, 6}));
    // A fractional dimension loses its fraction: 0.7 counts as 0, which stands for the default.
    // Along dimension 1 the row would come back unchanged.
    EXPECT_ARRAY_EQ(cumsum(row({1, 2, 3}), 0.7), row({1, 3, 6}));
    EXPECT_ARRAY_EQ(prod(counting({1, 1, 4}), sparse(0)), Array(24));
    EXPECT_ARRAY_EQ(sum(row({1, 2}), 3.9), row({1, 2}));
    EXPECT_EQ(elements(median(7 - counting({1, 3, 2}))), (Values{5, 2}));
    EXPECT_TRUE(all(row({1, nan})).islogical());
}

TEST_F(Reductions, SparseOperandsGiveTheValuesOfTheirFullTwins) {
    const Array a = matrix({{0, -2, 0, 1, -1}, {0, -1, inf, 0, 0}, {0, 0, 3, 5, nan}, {0, -4, 0, 5, 0}});
    // The operands include one with no nonzero element and a column whose maximum, 0 at position
    // 2, is not a nonzero element. Dimension 3 makes each element a line of its own.
    for (const Array& x : {a, -a, complex_array(a, a > 2), a + 1, zeros(2, 3), column({-1, 0, 0})}) {
        for (int dim = 1; dim <= 3; ++dim) {
            for (const Operation& operation : operations) {
                SCOPED_TRACE(operation.name);
                const Array result = operation.function(sparse(x), dim);
                EXPECT_ARRAY_EQ(result, operation.function(x, dim));
                // Only median gives a full result for a sparse operand. The std::string makes this
                // a comparison of text instead of pointers.
                EXPECT_EQ(result.issparse(), operation.name != std::string("median"));
            }
            Array positions, expected;
            max(sparse(x), nop_M, dim, i_o, l_M, positions);
            max(x, nop_M, dim, i_o, l_M, expected);
            EXPECT_ARRAY_EQ(positions, expected);
        }
    }
}

TEST_F(Reductions, AnExtremeIsTheFirstSuchElementOfItsLine) {
    // Positions count from one. A NaN loses to any number, a line of NaN alone gives 1, and the
    // first of equals wins: {3, nan, 5, 5, 3} gives 3 and 1.
    const struct {
        Array line;
        int largest, smallest;
    } cases[] = {
        {row({3, nan, 5, 5, 3}), 3, 1},
        {row({nan, nan}), 1, 1},
        {row({nan, -inf}), 2, 2},
        {row({nan, inf, inf}), 2, 2},
        {complex_array(row({1, -1, nan}), row({1, -1, 9})), 1, 1},
        {complex_array(row({nan, 0, 0}), row({1, 2e200, 1e200})), 2, 3},
        {complex_array(row({0, 0}), row({1e-200, 2e-200})), 2, 1},
        {complex_array(row({-5, 2}), row({0, 0})), 2, 1},
    };
    // Complex elements go by modulus, which must not be compared through plain squares: those of
    // 1e200 overflow and those of 1e-200 vanish. With imaginary parts all zero the order is that
    // of real numbers, so -5 is the smallest.
    for (const auto& [line, largest, smallest] : cases) {
        Array extreme, position;
        EXPECT_TRUE(max(line, i_o, extreme, position).issamename(x_Mp));
        EXPECT_EQ(scalar(position), largest);
        EXPECT_ARRAY_EQ(extreme, line(largest));
        min(line, i_o, extreme, position);
        EXPECT_EQ(scalar(position), smallest);
        EXPECT_ARRAY_EQ(extreme, line(smallest));
    }
    EXPECT_FALSE(max(complex_array(row({-5, 2}), row({0, 0}))).isc());
}

TEST_F(Reductions, MedianOfUnusualLines) {
    // The mean of the middle pair must not overflow, though 1e308 + 1e308 would.
    EXPECT_ARRAY_EQ(median(matrix({{1, 1e308, inf}, {nan, 1e308, inf}})), row({nan, 1e308, inf}));
    EXPECT_ARRAY_EQ(median(complex_array(row({1, 2}), row({0, nan}))), complex_array(nan, nan));
    EXPECT_ARRAY_EQ(median(complex_array(row({-1, 0, 1}), row({0, 1, 0}))), i);
}

TEST_F(Reductions, Unwrap) {
    const Array ramp = row({0, 2, 4, 6, 8, 10});
    const Array wrapped = angle(exp(ramp * i));
    EXPECT_ARRAY_NEAR(unwrap(wrapped), ramp, 1e-14);
    EXPECT_ARRAY_NEAR(unwrap(wrapped, nop_M), ramp, 1e-14);
    // A wrapped step is 2 - turn, about -4.28, which a tolerance of 5 lets pass.
    EXPECT_ARRAY_NEAR(unwrap(wrapped, 5), wrapped, 1e-14);
    EXPECT_ARRAY_NEAR(unwrap(complex_array(wrapped, -wrapped), nop_M, 2), complex_array(ramp, -ramp), 1e-14);
    // Along dimension 1 each element starts a line, and even a first element is brought into
    // range.
    EXPECT_ARRAY_NEAR(unwrap(row({7, 8}), nop_M, 1), row({7 - turn, 8 - turn}), 1e-15);
    EXPECT_ARRAY_EQ(unwrap(wrapped, sparse(0)), unwrap(wrapped, 0));
}

TEST_F(Reductions, EmptyOperands) {
    // Without a dimension an empty operand gives the neutral element; with one it gives an empty
    // result. The outer parentheses keep the macro from splitting at the commas.
    EXPECT_ARRAY_EQ((BR(sum(nop_M)), any(nop_M), prod(nop_M), all(nop_M)), row({0, 0, 1, 1}));
    for (const Array& result : {sum(nop_M, 1), all(nop_M, 7), max(nop_M), median(nop_M), cumsum(nop_M)}) {
        EXPECT_EQ(result.size(), 0);
    }
}

TEST_F(Reductions, WrongDimensions) {
    const Array x = named("x", counting({2, 3}));
    for (const Operation& operation : operations) {
        const std::string name = operation.name;
        EXPECT_FAILS(operation.function(x, nop_M), name + ": dim argument may not be empty");
        EXPECT_FAILS(operation.function(x, 5), name + ": dimension=5 does not exist for matrix x");
    }
    take_printed();
    disp(size(x));
    const std::string shown = take_printed();
    // Both start with one element, so that the final check shows that the failed call emptied
    // them.
    Array extremes = 1, positions = 1;
    max(x, nop_M, -3, i_o, extremes, positions);
    EXPECT_EQ(take_printed(), shown);
    EXPECT_EQ(take_errors(), std::vector<std::string>{"max_1: dimension=-3 does not exist for matrix x"});
    EXPECT_EQ(extremes.size() + positions.size(), 0);
}

}  // namespace

// The blocked kernels against the kernels that take one column or one reflection at a time: the same results up to
// rounding, with the same signs and pivots.
#include <string>
#include <vector>

#include "linalg/kernels/block_reflector.h"
#include "linalg/kernels/cholesky.h"
#include "linalg/kernels/householder.h"
#include "linalg/kernels/qr.h"
#include "linalg/kernels/work_vector.h"
#include "linalg/operands.h"
#include "tests/linalg/matrices.h"

namespace {

using namespace kernels;
using BlockedKernels = RuntimeTest;

constexpr double agreement = 1e-10;

// norm(actual - expected, 1) in units of norm(expected, 1).
double relative_difference(const Array& actual, const Array& expected) {
    return one_norm(difference(actual, expected)) / one_norm(expected);
}

// Reflections whose vectors start at rows 1 + shift, 2 + shift, ..., taken from the columns of a random matrix; the
// third is the identity.
template <class T>
std::vector<Array> random_reflections(int rows, int count, int shift, bool complex) {
    std::vector<Array> vectors;
    for (int j = 1; j <= count; ++j) {
        const Array u = working_copy(random_matrix(rows, 1, complex));
        const VectorView<T> whole = matrix_of<T>(u).column(1);
        fill(0, whole.first(j + shift - 1));
        if (j == 3) fill(0, whole);
        if (j != 3) make_reflector(whole.from(j + shift));
        vectors.push_back(u);
    }
    return vectors;
}

// A set of reflections, both one by one and as a block.
template <class T>
struct Reflections {
    std::vector<Array> vectors;
    WorkVector<double> h{0};
    BlockReflector<T> block{0, 0};

    Reflections(int rows, int count, int shift, bool complex)
        : vectors(random_reflections<T>(rows, count, shift, complex)), h(count), block(rows, count) {
        for (int j = 1; j <= count; ++j) {
            const VectorView<T> u = matrix_of<T>(vectors[j - 1]).column(1);
            h.view()(j) = j == 3 ? 0 : real_part(T(u(j + shift)));
            copy(u, block.vectors().column(j));
        }
        block.gather(h.view());
    }

    // H c = H(1) (H(2) (... c)), or H' c, one reflection at a time.
    Array one_by_one(const Array& c, bool adjoint_product) {
        const Array result = working_copy(c);
        const int count = static_cast<int>(vectors.size());
        for (int step = 1; step <= count; ++step) {
            const int j = adjoint_product ? step : count + 1 - step;
            const double factor = h.view()(j);
            if (factor != 0) reflect_from_left(matrix_of<T>(vectors[j - 1]).column(1), factor, matrix_of<T>(result));
        }
        return result;
    }
};

template <class T>
void expect_block_reflector_agrees(bool complex) {
    const int rows = 37, count = 9, cols = 11;
    for (const int shift : {0, 1}) {
        Reflections<T> reflections(rows, count, shift, complex);
        const Array c = random_matrix(rows, cols, complex), d = random_matrix(cols, rows, complex);
        Array left = working_copy(c), left_adjoint = working_copy(c), right = working_copy(d),
              right_adjoint = working_copy(d);
        reflections.block.apply_from_left(matrix_of<T>(left));
        reflections.block.apply_adjoint_from_left(matrix_of<T>(left_adjoint));
        reflections.block.apply_from_right(matrix_of<T>(right));
        reflections.block.apply_adjoint_from_right(matrix_of<T>(right_adjoint));
        EXPECT_LT(relative_difference(left, reflections.one_by_one(c, false)), 1e-14);
        EXPECT_LT(relative_difference(left_adjoint, reflections.one_by_one(c, true)), 1e-14);
        // c H = (H' c')' and c H' = (H c')'.
        EXPECT_LT(relative_difference(right, adjoint(reflections.one_by_one(adjoint(d), true))), 1e-14);
        EXPECT_LT(relative_difference(right_adjoint, adjoint(reflections.one_by_one(adjoint(d), false))), 1e-14);
    }
}

TEST_F(BlockedKernels, BlockReflectorIsTheProductOfItsReflections) {
    expect_block_reflector_agrees<double>(false);
    expect_block_reflector_agrees<kernels::Complex>(true);
}

}  // namespace

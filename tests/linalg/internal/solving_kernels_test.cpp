// The jobs of the kernels that no built-in asks for.
#include <array>

#include "linalg/kernels/lu.h"
#include "linalg/kernels/qr.h"
#include "linalg/kernels/split_blas.h"
#include "linalg/operands.h"
#include "tests/linalg/matrices.h"

namespace {

using namespace kernels;
using SolvingKernels = RuntimeTest;

TEST_F(SolvingKernels, SplitComplexVectorsWithStrides) {
    const int two = 2, one = 1, none = 0;
    const double xr[] = {3, 99, 7}, xi[] = {4, 99, 0}, real_zero = 0, unit = 1;
    std::array<double, 2> yr{1, 2}, yi{-1, 5};
    // The step of 2 passes over the 99s, leaving 3 + 4i and 7. By |re| + |im| both measure 7 and
    // the tie goes to the first; the modulus would pick the second. Positions count from 1, which
    // leaves 0 for an empty vector.
    EXPECT_EQ(cvec_iamax(&two, xr, xi, &two), 1);
    EXPECT_EQ(cvec_iamax(&none, xr, xi, &two), 0);
    // Neither vector is conjugated: (3 + 4i)(1 - i) + 7(2 + 5i) is 21 + 36i.
    EXPECT_EQ(cvec_dotu_re(&two, xr, xi, &two, yr.data(), yi.data(), &one), 21);
    EXPECT_EQ(cvec_dotu_im(&two, xr, xi, &two, yr.data(), yi.data(), &one), 36);
    // Adds i times the conjugate of x: i(3 - 4i) is 4 + 3i, which takes 1 - i to 5 + 2i.
    cvec_axpy_conj(&two, &real_zero, &unit, xr, xi, &two, yr.data(), yi.data(), &one);
    EXPECT_EQ(yr, (std::array{5.0, 2.0}));
    EXPECT_EQ(yi, (std::array{2.0, 12.0}));
    vec_zero(&two, yr.data(), &none);
    EXPECT_EQ(yr[0], 5);

    const int five = 5;
    std::array<double, 5> x{1, 2, 3, 4, 5}, y = x;
    axpy_unit(&five, &unit, x.data(), y.data());
    EXPECT_EQ(dot_unit(&five, x.data(), y.data()), 110);
}

TEST_F(SolvingKernels, LuSolvesWithTheMatrixAndItsAdjoint) {
    const int order = 7;
    for (const bool complex : {false, true}) {
        for (const int job : {0, 1}) {
            const Array a = random_matrix(order, order, complex), b = random_matrix(order, 1, complex);
            // The kernels overwrite the matrix with its factors and the right side with the
            // solution, so they work on copies and a and b stay whole for the check.
            const Array f = working_copy(a), x = working_copy(b);
            int pivots[order], info = -1;
            complex ? zgefa(f.pr, f.pi, &order, &order, pivots, &info) : dgefa(f.pr, &order, &order, pivots, &info);
            complex ? zgesl(f.pr, f.pi, &order, &order, pivots, x.pr, x.pi, &job)
                    : dgesl(f.pr, &order, &order, pivots, x.pr, &job);
            EXPECT_EQ(info, 0);
            EXPECT_ARRAY_NEAR(product(job ? adjoint(a) : a, x), b, 1e-13);
        }
    }
}

TEST_F(SolvingKernels, LuNamesTheLastZeroPivot) {
    const int order = 3;
    int pivots[order], info = 0;
    // The first column is all zero and the second is zero from its diagonal down, so the 2 of the
    // later pivot replaces the 1 in info.
    dgefa(matrix({{0, 1, 0}, {0, 0, 0}, {0, 0, 1}}).pr, &order, &order, pivots, &info);
    EXPECT_EQ(info, 2);
}

TEST_F(SolvingKernels, QrHonoursFixedColumnsAndSplitsAVector) {
    const int rows = 6, cols = 4, pivot = 1, job = qr_job_qy + qr_job_b + qr_job_rsd + qr_job_xb;
    const Array a = random_matrix(rows, cols), y = random_matrix(rows, 1), f = working_copy(a);
    // A negative entry sends its column to the end, a positive one to the front, and 0 leaves it
    // free. On return an entry holds the 1-based original number of the column now in that place.
    int order[] = {-1, 0, 1, 0}, info = -1;
    double heads[cols], work[cols];
    dqrdc(f.pr, &rows, &rows, &cols, heads, order, work, &pivot);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[3], 1);

    const Array qy(0, rows, 1), qty(0, rows, 1), b(0, cols, 1), residual(0, rows, 1), fit(0, rows, 1);
    dqrsl(f.pr, &rows, &rows, &cols, heads, y.pr, qy.pr, qty.pr, b.pr, residual.pr, fit.pr, &job, &info);
    EXPECT_EQ(info, 0);
    // b belongs to the columns in their pivoted order, so those of a are put in that order first.
    EXPECT_ARRAY_NEAR(product(a(c_p, row({order, order + cols})), b), fit, 1e-14);
    EXPECT_ARRAY_NEAR(difference(y, fit), residual, 1e-14);
    // A least-squares residual is orthogonal to the columns of a.
    EXPECT_LT(one_norm(product(adjoint(a), residual)), 1e-14);
}

}  // namespace

// The paths of the eigenvalue kernels that no built-in takes.
#include "linalg/kernels/complex_schur_iteration.h"
#include "linalg/kernels/hessenberg.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"
#include "tests/linalg/matrices.h"

namespace {

using EigenvalueKernels = RuntimeTest;

const int n = 9;
// Together with n, passed as the upper end, this one-based lower end makes the kernels work on
// rows 1 to 9, the whole matrix.
const int low = 1;

TEST_F(EigenvalueKernels, RealReflectionsGiveAHessenbergForm) {
    const Array a = random_matrix(n, n), h = working_copy(a), z(0, n, n), ort(0, n, 1);
    kernels::orthes(&n, &n, &low, &n, h.pr, ort.pr);
    kernels::ortran(&n, &n, &low, &n, h.pr, ort.pr, z.pr);
    // Clearing comes only after ortran, which still reads what orthes left of its reflections
    // below the subdiagonal of h. Without it the product in the residual would take those
    // leftovers as elements of the form.
    kernels::clear_below_diagonal(matrix_of<double>(h), 1);
    EXPECT_LT(orthogonality_ratio(z), passing_ratio);
    EXPECT_LT(residual_ratio(product(z, h, adjoint(z)), a), passing_ratio);
}

TEST_F(EigenvalueKernels, SchurFormNeedsNoVectors) {
    const Array a = random_matrix(n, n, true), t = working_copy(a), w(1, n, 1), ort(1, n, 1);
    int status = -1;
    kernels::corth(&n, &n, &low, &n, t.pr, t.pi, ort.pr, ort.pi);
    // The two null pointers stand where the vectors would go.
    kernels::comqr2_job(&n, &n, &low, &n, ort.pr, ort.pi, t.pr, t.pi, w.pr, w.pi, nullptr, nullptr,
                        &kernels::job_schur_form, &status);
    EXPECT_EQ(status, 0);
    EXPECT_ARRAY_EQ(keep_upper_triangle(t), schur(a));
}

}  // namespace

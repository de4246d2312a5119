#include "linalg/kernels/level3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "arith/blas.h"
#include "arith/blas_threads.h"
#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {
namespace {

const char* letter(Op op) { return op == Op::none ? "N" : "T"; }

int outer_rows(MatrixView<double> a, Op op) { return op == Op::none ? a.rows() : a.cols(); }
int inner_size(MatrixView<double> a, Op op) { return op == Op::none ? a.cols() : a.rows(); }

// The BLAS asks for a leading dimension of at least 1, even for a matrix that it will not read.
int leading(MatrixView<double> a) { return std::max(a.leading_dimension(), std::max(a.rows(), 1)); }

void scale_matrix(double beta, MatrixView<double> c) {
    if (beta == 1) return;
    for (int col = 1; col <= c.cols(); ++col) {
        if (beta == 0) {
            fill(0, c.column(col));
        } else {
            scale(beta, c.column(col));
        }
    }
}

void gemm(double alpha, MatrixView<double> a, Op op_a, MatrixView<double> b, Op op_b, double beta,
          MatrixView<double> c) {
    const int m = outer_rows(a, op_a), k = inner_size(a, op_a), n = c.cols();
    if (m == 0 || n == 0) return;
    if (k == 0 || alpha == 0) return scale_matrix(beta, c);
    const int lda = leading(a), ldb = leading(b), ldc = leading(c);
    // A product with a vector goes to the BLAS as one, which spares the copies that dgemm makes of its operands.
    if (n == 1) {
        return shared_dgemv(letter(op_a), a.rows(), a.cols(), alpha, a.data(), lda, b.data(),
                            op_b == Op::none ? 1 : ldb, beta, c.data(), 1);
    }
    if (m == 1) {
        return shared_dgemv(op_b == Op::none ? "T" : "N", b.rows(), b.cols(), alpha, b.data(), ldb, a.data(),
                            op_a == Op::none ? lda : 1, beta, c.data(), ldc);
    }
    shared_dgemm(letter(op_a), letter(op_b), m, n, k, alpha, a.data(), lda, b.data(), ldb, beta, c.data(), ldc);
}

}  // namespace

void multiply(double alpha, MatrixView<double> a, Op op_a, MatrixView<double> b, Op op_b, double beta,
              MatrixView<double> c) {
    gemm(alpha, a, op_a, b, op_b, beta, c);
}

// In parts of whole rows of b, a part to a thread.
void multiply_by_upper_triangle(MatrixView<double> b, MatrixView<double> u) {
    if (b.empty()) return;
    const int m = b.rows(), n = b.cols(), ldu = leading(u), ldb = leading(b);
    const double one = 1;
    const int parts = product_parts(m, 0.5 * m * n * n);
    run_parts(parts, [&](int part) {
        const int first = part_start(part, parts, m), rows = part_start(part + 1, parts, m) - first;
        if (rows > 0) dtrmm_("R", "U", "N", "N", &rows, &n, &one, u.data(), &ldu, b.data() + first, &ldb, 1, 1, 1, 1);
    });
}

// (ar + i sa ai)(br + i sb bi), where sa and sb are -1 for an operand that is conjugated.
void multiply(double alpha, MatrixView<Complex> a, Op op_a, MatrixView<Complex> b, Op op_b, double beta,
              MatrixView<Complex> c) {
    const double sa = op_a == Op::adjoint ? -1 : 1;
    const double sb = op_b == Op::adjoint ? -1 : 1;
    const MatrixView<double> ar = real_parts(a), ai = imaginary_parts(a), br = real_parts(b), bi = imaginary_parts(b);
    const MatrixView<double> cr = real_parts(c), ci = imaginary_parts(c);
    gemm(alpha, ar, op_a, br, op_b, beta, cr);
    gemm(-alpha * sa * sb, ai, op_a, bi, op_b, 1, cr);
    gemm(alpha * sa, ai, op_a, br, op_b, beta, ci);
    gemm(alpha * sb, ar, op_a, bi, op_b, 1, ci);
}

// In parts of whole columns, a part to a thread: the rows above a part's diagonal block by a product of matrices, the
// block itself by the rank-k update, which is how the update goes through them on one thread. The parts hold equal
// shares of the triangle.
void subtract_gram_upper(MatrixView<double> a, MatrixView<double> c) {
    const int n = c.cols(), k = a.rows();
    if (n == 0) return;
    if (k == 0) return;
    const double minus_one = -1, one = 1;
    const int lda = leading(a), ldc = leading(c);
    const int parts = product_parts(n, 0.5 * n * n * k);
    const auto start = [&](int part) { return triangle_part_start(part, parts, n, true); };
    run_parts(parts, [&](int part) {
        const int first = start(part), cols = start(part + 1) - first;
        if (cols <= 0) return;
        const double* columns = a.data() + static_cast<std::ptrdiff_t>(first) * lda;
        double* target = c.data() + static_cast<std::ptrdiff_t>(first) * ldc;
        if (first > 0) {
            dgemm_("T", "N", &first, &cols, &k, &minus_one, a.data(), &lda, columns, &lda, &one, target, &ldc, 1, 1);
        }
        dsyrk_("U", "T", &cols, &k, &minus_one, columns, &lda, &one, target + first, &ldc, 1, 1);
    });
}

// In blocks of columns: above each diagonal block one product, and the diagonal block through a small square that
// keeps the lower triangle of c untouched. The diagonal of a' a is real, whatever the rounding of its parts says.
void subtract_gram_upper(MatrixView<Complex> a, MatrixView<Complex> c) {
    constexpr int width = 64;
    const int n = c.cols();
    std::vector<double> re(width * width), im(width * width);
    for (int first = 1; first <= n; first += width) {
        const int last = std::min(first + width - 1, n);
        const MatrixView<Complex> columns = a.block(1, a.rows(), first, last);
        multiply(-1, a.block(1, a.rows(), 1, first - 1), Op::adjoint, columns, Op::none, 1,
                 c.block(1, first - 1, first, last));
        const int size = last - first + 1;
        const MatrixView<Complex> square = matrix_view(re.data(), im.data(), size, size, size);
        multiply(1, columns, Op::adjoint, columns, Op::none, 0, square);
        for (int col = 1; col <= size; ++col) {
            for (int row = 1; row < col; ++row) c(first - 1 + row, first - 1 + col) -= Complex(square(row, col));
            c(first - 1 + col, first - 1 + col) -= real_part(Complex(square(col, col)));
        }
    }
}

}  // namespace kernels
}  // namespace arraxis

// A product of Householder reflections in the compact WY form (Schreiber and Van Loan, "A storage-efficient WY
// representation for products of Householder transformations", SIAM J. Sci. Stat. Comput. 10, 1989).
//
// The reflections are those of householder.h, H(j) = I - u(j) u(j)' / h(j) with a real h(j), and their product
// H(1) H(2) ... H(k) is I - Y S Y', where column j of Y is u(j) and S is upper triangular. Applying it to a matrix
// takes three products of matrices instead of k products of a matrix and a vector.
#pragma once

#include <vector>

#include "linalg/kernels/level3.h"

inline namespace arraxis {
namespace kernels {

template <class T>
class BlockReflector {
public:
    // Room for `count` reflections of vectors of `rows` elements, all zero.
    BlockReflector(int rows, int count);

    // Y, whose column j the caller fills with u(j) (where it is not zero) before gather().
    MatrixView<T> vectors() { return vectors_; }
    MatrixView<T> vectors() const { return vectors_; }
    int count() const { return vectors_.cols(); }

    // Forms S from the vectors and h, which has count() elements. An h(j) of 0 stands for no reflection: H(j) = I.
    void gather(VectorView<double> h);

    // c = H c and c = H' c, where c has rows() rows.
    void apply_from_left(MatrixView<T> c) const { apply_left(c, Op::none); }
    void apply_adjoint_from_left(MatrixView<T> c) const { apply_left(c, Op::adjoint); }

    // c = c H and c = c H', where c has rows() columns.
    void apply_from_right(MatrixView<T> c) const { apply_right(c, Op::none); }
    void apply_adjoint_from_right(MatrixView<T> c) const { apply_right(c, Op::adjoint); }

private:
    void apply_left(MatrixView<T> c, Op op_s) const;
    void apply_right(MatrixView<T> c, Op op_s) const;

    std::vector<double> storage_;  // Y, then S, then their imaginary parts
    MatrixView<T> vectors_;
    MatrixView<T> triangle_;  // S, with zeros below the diagonal
};

}  // namespace kernels
}  // namespace arraxis

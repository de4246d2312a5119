// Views of vectors and column-major matrices, real or split-complex, with subscripts that start at 1.
//
// A view owns nothing, is passed by value and checks no subscript. Like the raw pointers of an M value it does not
// track constness: the comment of a function says which of its views it writes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "linalg/kernels/scalar.h"

inline namespace arraxis {
namespace kernels {

// An element of a split-complex array. `auto` would keep the reference: write `T x = a(row, col)` for the value.
struct ComplexReference {
    double& re;
    double& im;

    ComplexReference(double& real, double& imaginary) : re(real), im(imaginary) {}
    ComplexReference(const ComplexReference&) = default;

    operator Complex() const { return {re, im}; }

    ComplexReference& operator=(Complex z) {
        re = z.re;
        im = z.im;
        return *this;
    }
    ComplexReference& operator=(const ComplexReference& other) { return *this = Complex(other); }
    ComplexReference& operator+=(Complex z) { return *this = *this + z; }
    ComplexReference& operator-=(Complex z) { return *this = *this - z; }
    ComplexReference& operator*=(Complex z) { return *this = *this * z; }
    ComplexReference& operator*=(double x) { return *this = *this * x; }
    ComplexReference& operator/=(Complex z) { return *this = *this / z; }
    ComplexReference& operator/=(double x) { return *this = *this / x; }
};

// A position in a split-complex array.
struct ComplexPointer {
    double* re = nullptr;
    double* im = nullptr;

    ComplexPointer operator+(std::ptrdiff_t offset) const { return {re + offset, im + offset}; }
    ComplexReference operator[](std::ptrdiff_t offset) const { return {re[offset], im[offset]}; }
};

template <class T>
using Pointer = std::conditional_t<is_complex<T>, ComplexPointer, T*>;

template <class T>
using Reference = std::conditional_t<is_complex<T>, ComplexReference, T&>;

// Equally spaced elements of type double, Complex or (for pivot records) int.
template <class T>
class VectorView {
public:
    VectorView() = default;
    VectorView(Pointer<T> data, int size, int stride = 1) : data_(data), size_(size), stride_(stride) {}

    Pointer<T> data() const { return data_; }
    int size() const { return size_; }
    int stride() const { return stride_; }

    Reference<T> operator()(int k) const { return data_[offset(k)]; }

    // The elements first to last, both included; none when last < first.
    VectorView range(int first, int last) const {
        return last < first ? VectorView(data_, 0, stride_)
                            : VectorView(data_ + offset(first), last - first + 1, stride_);
    }
    VectorView first(int count) const { return {data_, count, stride_}; }
    VectorView from(int first) const { return range(first, size_); }

private:
    std::ptrdiff_t offset(int k) const { return static_cast<std::ptrdiff_t>(k - 1) * stride_; }

    Pointer<T> data_{};
    int size_ = 0;
    int stride_ = 1;
};

// A matrix whose columns are contiguous and start `leading_dimension` elements apart. A default-constructed view
// stands for a matrix that is not wanted: all its columns are empty, so that operations on them do nothing.
template <class T>
class MatrixView {
public:
    MatrixView() = default;
    MatrixView(Pointer<T> data, int rows, int cols, int leading_dimension)
        : data_(data), rows_(rows), cols_(cols), leading_dimension_(leading_dimension) {}

    Pointer<T> data() const { return data_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int leading_dimension() const { return leading_dimension_; }
    bool empty() const { return rows_ == 0 || cols_ == 0; }

    Reference<T> operator()(int row, int col) const { return data_[offset(row, col)]; }

    VectorView<T> column(int col) const { return {data_ + offset(1, col), rows_}; }
    VectorView<T> row(int row) const { return {data_ + offset(row, 1), cols_, leading_dimension_}; }
    VectorView<T> diagonal() const { return {data_, std::min(rows_, cols_), leading_dimension_ + 1}; }

    // a(first_row:last_row, first_col:last_col); an empty range gives an empty view.
    MatrixView block(int first_row, int last_row, int first_col, int last_col) const {
        const int rows = std::max(last_row - first_row + 1, 0);
        const int cols = std::max(last_col - first_col + 1, 0);
        if (rows == 0 || cols == 0) return {data_, rows, cols, 0};
        return {data_ + offset(first_row, first_col), rows, cols, leading_dimension_};
    }
    // a(row:end, col:end).
    MatrixView from(int row, int col) const { return block(row, rows_, col, cols_); }

private:
    std::ptrdiff_t offset(int row, int col) const {
        return row - 1 + static_cast<std::ptrdiff_t>(col - 1) * leading_dimension_;
    }

    Pointer<T> data_{};
    int rows_ = 0;
    int cols_ = 0;
    int leading_dimension_ = 0;
};

// Views of the arrays that the by-address entry points receive.

template <class T>
VectorView<T> vector_view(const T* x, int size) {
    return {const_cast<T*>(x), size};
}

inline VectorView<Complex> vector_view(const double* re, const double* im, int size) {
    return {{const_cast<double*>(re), const_cast<double*>(im)}, size};
}

inline MatrixView<double> matrix_view(const double* a, int rows, int cols, int leading_dimension) {
    return {const_cast<double*>(a), rows, cols, leading_dimension};
}

inline MatrixView<Complex> matrix_view(const double* re, const double* im, int rows, int cols, int leading_dimension) {
    return {{const_cast<double*>(re), const_cast<double*>(im)}, rows, cols, leading_dimension};
}

// The two real halves of a complex view. A real vector is its own real half.

inline VectorView<double> real_parts(VectorView<double> x) { return x; }
inline VectorView<double> real_parts(VectorView<Complex> x) { return {x.data().re, x.size(), x.stride()}; }
inline VectorView<double> imaginary_parts(VectorView<Complex> x) { return {x.data().im, x.size(), x.stride()}; }

inline MatrixView<double> real_parts(MatrixView<Complex> a) {
    return {a.data().re, a.rows(), a.cols(), a.leading_dimension()};
}

inline MatrixView<double> imaginary_parts(MatrixView<Complex> a) {
    return {a.data().im, a.rows(), a.cols(), a.leading_dimension()};
}

// Exchanges two elements, which std::swap cannot do for complex ones.
template <class T>
void swap_elements(T& a, T& b) {
    std::swap(a, b);
}

inline void swap_elements(ComplexReference a, ComplexReference b) {
    std::swap(a.re, b.re);
    std::swap(a.im, b.im);
}

}  // namespace kernels
}  // namespace arraxis

// Vectors and matrices of zeros that a kernel owns for the length of a call.
#pragma once

#include <cstddef>
#include <vector>

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// A vector of zeros.
template <class T>
class WorkVector {
public:
    explicit WorkVector(int size) : re_(size), im_(is_complex<T> ? size : 0) {}

    VectorView<T> view() {
        const int size = static_cast<int>(re_.size());
        if constexpr (is_complex<T>) {
            return vector_view(re_.data(), im_.data(), size);
        } else {
            return vector_view(re_.data(), size);
        }
    }

private:
    std::vector<double> re_;
    std::vector<double> im_;
};

// A column-major matrix of zeros that a kernel owns for the length of a call.
template <class T>
class WorkMatrix {
public:
    WorkMatrix(int rows, int cols)
        : re_(static_cast<std::size_t>(rows) * cols), im_(is_complex<T> ? re_.size() : 0), rows_(rows), cols_(cols) {}

    MatrixView<T> view() {
        if constexpr (is_complex<T>) {
            return matrix_view(re_.data(), im_.data(), rows_, cols_, rows_);
        } else {
            return matrix_view(re_.data(), rows_, cols_, rows_);
        }
    }

private:
    std::vector<double> re_;
    std::vector<double> im_;
    int rows_;
    int cols_;
};

}  // namespace kernels
}  // namespace arraxis

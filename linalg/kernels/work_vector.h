// A vector of zeros that a kernel owns for the length of a call.
#pragma once

#include <vector>

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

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

// A matrix of zeros that a kernel owns for the length of a call; its columns lie one after the other.
template <class T>
class WorkMatrix {
public:
    WorkMatrix(int rows, int cols) : elements_(rows * cols), rows_(rows), cols_(cols) {}

    MatrixView<T> view() {
        const VectorView<T> all = elements_.view();
        return {all.data(), rows_, cols_, rows_};
    }

private:
    WorkVector<T> elements_;
    int rows_;
    int cols_;
};

}  // namespace kernels
}  // namespace arraxis

// The transpose of a matrix into another, for kernels that turn operations on rows into operations on columns.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// b = a', where b has as many rows as a has columns, and the two share no element.
void transpose(MatrixView<double> a, MatrixView<double> b);

}  // namespace kernels
}  // namespace arraxis

// The numbering of a grid by nested dissection (George, 1973).

#include <algorithm>
#include <optional>

#include "arith/arrays/arguments.h"
#include "arraxis/special_matrices.h"
#include "core/pool.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// Numbers the two halves of a block, and then the line that separates them.
void nested_dissection(kernels::MatrixView<double> block, int& counter) {
    // One half of a block can be empty: when the longer side is 2, middle is 1 and strip(1, 0)
    // holds nothing.
    if (block.empty()) return;
    const int rows = block.rows(), cols = block.cols();
    if (rows == 1 || cols == 1) {
        const kernels::VectorView<double> line = rows == 1 ? block.row(1) : block.column(1);
        for (int k = 1; k <= line.size(); ++k) line(k) = ++counter;
        return;
    }
    // A 3 by 3 block gives middle 2. As it is not taller than wide, it is cut into columns: the
    // first takes the numbers 1 to 3, the third 4 to 6, and the separating second 7 to 9.
    const int longer = std::max(rows, cols), middle = (longer + 1) / 2;
    const auto strip = [&](int first, int last) {
        return rows > cols ? block.block(first, last, 1, cols) : block.block(1, rows, first, last);
    };
    nested_dissection(strip(1, middle - 1), counter);
    nested_dissection(strip(middle + 1, longer), counter);
    nested_dissection(strip(middle, middle), counter);
}

}  // namespace

M<double> nested(const M<double>& n) {
    const std::optional<Shape> shape = matrix_shape(rounded_size(n), rounded_size(n));
    if (!shape) return x_M;
    return unwinding_refusals([&] {
        const M<double> grid = zero_array(*shape);
        int counter = 0;
        // The outermost rows and columns are left out and keep their zeros, so n = 5 numbers only
        // the inner 3 by 3 cells.
        nested_dissection(matrix_of<double>(grid).block(2, grid.rows() - 1, 2, grid.cols() - 1), counter);
        return grid;
    });
}

}  // namespace arraxis

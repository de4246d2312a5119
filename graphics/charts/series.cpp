/*
 * Decides how many lines x and y make and where each line's values lie, as steps through the
 * arrays rather than copies. Two vectors make one line, a vector against a matrix is shared by all
 * its lines, and two matrices of one shape pair up column by column. Only values_of_line copies,
 * to gather spaced values into a row.
 */
#include "graphics/charts/series.h"

#include "arraxis/predicates.h"
#include "core/arrays.h"

inline namespace arraxis {
namespace {

// A step of 0 between lines makes each one start at the first element again.
constexpr Strides shared_vector{1, 0};

// The columns of the matrix, or else its rows, if they have that many points.
std::optional<SeriesLayout> split_matrix(const M<double>& matrix, int points, const M<double>& z) {
    if (z.size() > 0 && shape_of(z) != shape_of(matrix)) return std::nullopt;
    // Arrays are stored by column. In a 3 by 4 matrix a column steps by 1 and the next starts 3
    // further on, while a row steps by 3 and the next starts 1 further on.
    const Strides columns{1, matrix.rows()};
    const Strides rows{matrix.rows(), 1};
    if (points == matrix.rows()) return SeriesLayout{matrix.cols(), points, columns, columns, columns};
    if (points == matrix.cols()) return SeriesLayout{matrix.rows(), points, rows, rows, rows};
    return std::nullopt;
}

bool runs_along(const M<double>& vector, const M<double>& matrix) {
    return isvector(vector) && (vector.size() == matrix.rows() || vector.size() == matrix.cols());
}

}  // namespace

std::optional<SeriesLayout> match_series(const M<double>& x, const M<double>& y, const M<double>& z) {
    std::optional<SeriesLayout> layout;
    if (isvector(x) && isvector(y) && x.size() == y.size()) {
        // Only the sizes count here, so a row may be paired with a column.
        if (z.size() == 0 || z.size() == x.size()) layout = {1, x.size(), shared_vector, shared_vector, shared_vector};
    } else if (runs_along(x, y)) {
        layout = split_matrix(y, x.size(), z);
        if (layout) layout->x = shared_vector;
    } else if (runs_along(y, x)) {
        layout = split_matrix(x, y.size(), z);
        if (layout) layout->y = shared_vector;
    } else if (x.rows() == y.rows() && x.cols() == y.cols()) {
        // Passing the row count as the number of points makes the split go by columns.
        layout = split_matrix(x, x.rows(), z);
    }
    return layout;
}

M<double> values_of_line(const SeriesLayout& layout, int line, const M<double>& z) {
    M<double> values = make_array({1, layout.points});
    const double* first = layout.z.start_of(line, z);
    for (int k = 0; k < layout.points; ++k) values.pr[k] = first[k * layout.z.between_points];
    return values;
}

}  // namespace arraxis

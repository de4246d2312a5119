/*
 * Turns the sizes that callers give into shapes, with an empty optional as the sign of a reported
 * error.
 */
#include "arith/arrays/arguments.h"

#include "arith/fill_rule.h"
#include "core/report.h"

inline namespace arraxis {

std::nullopt_t refuse(const char* message) {
    report(message);
    return std::nullopt;
}

std::optional<Shape> matrix_shape(double rows, double cols) {
    if (rows == 0 || cols == 0) return Shape(0, 0);
    // The product is taken in double, so it cannot overflow before the check, and the casts to int
    // come after it.
    if (error_too_large(rows * cols)) return {};
    return Shape(static_cast<int>(rows), static_cast<int>(cols));
}

std::optional<Shape> matrix_shape_as_zeros(const M<double>& m, const M<double>& n) {
    if (m.size() == 0 || n.size() == 0) return Shape(0, 0);
    const Shape shape = eye01_dims(m, n, one_M, one_M);
    return matrix_shape(shape[0], shape[1]);
}

}  // namespace arraxis

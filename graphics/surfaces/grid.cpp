/*
 * Turns the arguments of the contour and surface commands into a Grid, in which x and y can be
 * read at any node of z. grid_arguments sorts the list by its length, contour_arguments adds the
 * reports, and matching_grid or numbered_grid then picks the strides.
 */
#include "graphics/surfaces/grid.h"

#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

Coordinate by_column(const M<double>& values) { return {values, 0, 1}; }
Coordinate by_row(const M<double>& values) { return {values, 1, 0}; }
// Elements are stored column by column: with 3 rows, node (2,1), counted from 0, is element 2 + 1
// * 3 = 5.
Coordinate by_node(const M<double>& values) { return {values, 1, values.rows()}; }

bool is_vector_of(int length, const M<double>& x) { return isvector(x) && x.size() == length; }

}  // namespace

std::optional<GridArguments> grid_arguments(Arguments args) {
    const int count = count_data_args(args);
    if (count < 1 || count > 4) return std::nullopt;
    const auto item = [&](int k) { return unnamed(as_full(args[k])); };
    GridArguments given = count < 3 ? GridArguments{{}, {}, item(0), {}} : GridArguments{item(0), item(1), item(2), {}};
    // An even count means a last item beyond the heights: z,n or x,y,z,n.
    if (count % 2 == 0) given.extra = item(count - 1);
    return given;
}

std::optional<GridArguments> contour_arguments(Arguments args) {
    const auto given = grid_arguments(args);
    if (!given) report("contour: must be of z or z,n or x,y,z or x,y,z,n");
    return given && !error_2d(given->z, "contour") ? given : std::nullopt;
}

std::optional<Grid> matching_grid(const M<double>& x, const M<double>& y, const M<double>& z) {
    const bool whole_x = is_same_dims(x, z);
    const bool whole_y = is_same_dims(y, z);
    // A vector may lie either way, since its length alone is compared.
    if (!(whole_x || is_vector_of(z.cols(), x)) || !(whole_y || is_vector_of(z.rows(), y))) return std::nullopt;
    return Grid{whole_x ? by_node(x) : by_column(x), whole_y ? by_node(y) : by_row(y), z};
}

Grid numbered_grid(const M<double>& z) { return {by_column(colon(1, z.cols())), by_row(colon(1, z.rows())), z}; }

}  // namespace arraxis

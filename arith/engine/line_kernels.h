// What the operations along a dimension compute from the lines of full data.
#pragma once

#include "arith/engine/operation.h"

inline namespace arraxis {

// One value for each line.
LineKernel all_of_lines, any_of_lines, sum_of_lines, product_of_lines, max_of_lines, min_of_lines, median_of_lines;

// One value for each element.
LineKernel running_sums, running_products, unwrapped_lines, first_derivatives, halved_second_derivatives;

// One value for each pair of neighbours.
LineKernel neighbour_differences;

}  // namespace arraxis

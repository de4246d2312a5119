// The loop rows again, in a translation unit of several thousand lines, as translated programs are.

#include "bench/loops.h"

#include "large_unit_statements.inc"

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      {
                          {"y(k) = a * x(k) + y(k), in a large file", "Armadillo, 1-by-1 a", 1.2, loops::scaled_sum},
                          {"s = s + x(k) * y(k), in a large file", "Armadillo, 1-by-1 s", 1.2, loops::dot_product},
                          {"m(i, j) = m(i, j) + i * j, in a large file", "plain doubles", 4, loops::element_update},
                          {"five-point heat stencil, in a large file", "plain doubles", 10, loops::heat_stencil},
                          {"N-body pair step, in a large file", "the same on plain doubles", 5, loops::pair_step},
                      });
}

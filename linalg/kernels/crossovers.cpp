#include "linalg/kernels/crossovers.h"

inline namespace arraxis {
namespace kernels {

Crossovers& crossovers() {
    static Crossovers measured;
    return measured;
}

}  // namespace kernels
}  // namespace arraxis

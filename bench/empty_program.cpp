// The start and the end of a program and nothing else: with the library, or with its BLAS alone.

#ifdef WITH_LIBRARY
#include "arraxis.h"

int main() {
    initM();
    exitM();
}
#else
extern "C" double dnrm2_(const int* n, const double* x, const int* stride);

int main() {
    const int none = 0;
    return static_cast<int>(dnrm2_(&none, nullptr, &none));
}
#endif

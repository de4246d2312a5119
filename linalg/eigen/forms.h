// The unitary reductions of a square matrix, for the built-ins that stand on them.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// The matrix is basis * form * basis'.
struct Similarity {
    M<double> basis;
    M<double> form;
};

enum class Form { hessenberg, schur };

// Both results are x_M after an error and nop_M for an empty a; else they are full, and real where they can be.
Similarity hess_schur_worker(const M<double>& a, Form form);

}  // namespace arraxis

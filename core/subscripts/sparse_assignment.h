// Assignment to the elements of a sparse array.
#pragma once

#include "core/subscripts/selection.h"

inline namespace arraxis {

// Grows the target to the shape and gives the selected elements those of the source, or its only one. The selection
// indexes the whole shape as one column when `linear` is set. Zeros are not stored.
void assign_sparse(M<double>& target, const Shape& shape, const Selection& selection, bool linear,
                   const M<double>& source);

}  // namespace arraxis

// Deleting elements, which assigning an empty value does. Positions outside the array are ignored.
#pragma once

#include "core/subscripts/selection.h"

inline namespace arraxis {

// Leaves the empty value, which is sparse when the target was.
template <class T>
void delete_all(M<T>& target);

// Leaves the other elements as a vector along the dimension.
template <class T>
void delete_elements(M<T>& target, const Positions& positions, int dim);

// Deletes rows, columns or pages: all of several subscripts but one must name their whole dimension.
template <class T>
void delete_slices(M<T>& target, const Selection& selection, int subscripts);

}  // namespace arraxis

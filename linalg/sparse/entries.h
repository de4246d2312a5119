// Sparse values as lists of entries.
#pragma once

#include <type_traits>

#include "core/arrays.h"
#include "linalg/sparse/superlu.h"

inline namespace arraxis {

// The entries of a sparse matrix, column by column; as doubles, their real parts.
template <class T>
SparseEntries<T> entries_of(const M<double>& a) {
    SparseEntries<T> entries;
    entries.reserve(a.nnz);
    for (int k = 0; k < a.nnz; ++k) {
        entries.push_back({a.ir[k] % a.rows(), a.ir[k] / a.rows(), a.pr[k]});
        if constexpr (std::is_same_v<T, Complex>) entries.back().value = stored_value(a, k);
    }
    return entries;
}

}  // namespace arraxis

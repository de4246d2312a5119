// The step in front of the engine for two real numbers.
#pragma once

#include "arith/engine/element_loops.h"
#include "arith/engine/engine.h"

inline namespace arraxis {

// Whether a value is one real number: full, real and 1-by-1.
inline bool is_real_number(const M<double>& x) { return x.nnz == 1 && !x.pi && !x.issparse(); }

// What the engine gives for an operation whose element function is `function`, computed in place when both operands
// are real numbers. The operation must have a real result for every real pair, as the engine then takes the same
// element function; like the engine's, the result carries no flag but that of a mask.
template <auto function>
M<double> numbers_first(Op code, const M<double>& a, const M<double>& b) {
    if (!is_real_number(a) || !is_real_number(b)) [[unlikely]]
        return op_core(code, a, b);
    using Result = decltype(function(*a.pr, *b.pr));
    M<double> result(number_of(function(*a.pr, *b.pr)));
    result.flags = std::is_same_v<Result, bool> ? logical_bit : 0u;
    return result;
}

}  // namespace arraxis

// Facts about the run-time, the machine and the environment.
#pragma once

#include <concepts>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The name of the environment, and its date.
M<double> version();
M<double> version(i_o_t, Mr<double> name, Mr<double> date);

// Prints version().
M<double> ver();

// The kind of computer, and the nominal largest number of elements.
M<double> computer();
M<double> computer(i_o_t, Mr<double> kind, Mr<double> max_size);

// Always 0.
M<double> cputime();

// Read and set a count of operations, which nothing else changes.
M<double> flops();
M<double> flops(const M<double>& count);

// 2^53, up to which every whole number is exact.
M<double> bitmax();

// The largest finite number, and the smallest normal positive one.
M<double> realmax();
M<double> realmin();

// 2 when the file, or the file with ".m" appended, can be read; else 0.
M<double> exist(const M<double>& name);

// The value of an environment variable, or the empty text.
M<double> getenv(const M<double>& name);

// As above, for a whole number; so getenv(0) is not the C library's call on a null name.
template <std::integral Name>
M<double> getenv(Name name) {
    return getenv(M<double>(name));
}

}  // namespace arraxis
#pragma GCC visibility pop

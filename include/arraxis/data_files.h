// Variables in MAT-files and ASCII files. They are passed by address, at most 30, up to the first null pointer.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

#define ARRAXIS_VARIABLES                                                                                         \
    M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, \
    M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, \
    M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, \
    M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, \
    M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, \
    M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr, M<double>* = nullptr

// Fills the variables by position, not by name, from a MAT-file of version 4 or 5, or the first from an ASCII file.
M<double> load(M<double> file, ARRAXIS_VARIABLES);

// Loads one variable, and gives 1, when a file of exactly that name exists; else gives 0.
int loadif(const char* file, M<double>* variable);

// Reads a matrix with a row for each line that holds numbers; lines that begin with % or # are comments.
M<double> loadascii(M<double> file, M<double>* variable);

// Writes a MAT-file of version 5; ".mat" is appended to a name without a dot.
M<double> save(M<double> file, ARRAXIS_VARIABLES);

// As save, in version 4, which holds only matrices.
M<double> saveV4(M<double> file, ARRAXIS_VARIABLES);

// Writes the real parts with 13 significant digits, a line for each row.
M<double> saveascii(M<double> file, ARRAXIS_VARIABLES);

#undef ARRAXIS_VARIABLES

}  // namespace arraxis
#pragma GCC visibility pop

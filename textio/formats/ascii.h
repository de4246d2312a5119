// Matrices as text: a line for each row.
#pragma once

#include <cstdio>
#include <string>

#include "arraxis/value.h"

inline namespace arraxis {

// The matrix in the file, or x_M after a report.
M<double> read_ascii_matrix(const std::string& file);

// Writes the real parts, further pages as further columns. A failure stays in the stream's error indicator.
void write_ascii_matrix(std::FILE* stream, const M<double>& x);

}  // namespace arraxis

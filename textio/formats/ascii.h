// Matrices as text: a line for each row.
#pragma once

#include <cstdio>
#include <string>

#include "arraxis/value.h"

inline namespace arraxis {

// The matrix in the file, or x_M after a report. A word, such as a heading, takes no column; a token that begins as a
// number and goes on with anything else, as "2kg" or "1;2" do, is reported with its line.
M<double> read_ascii_matrix(const std::string& file);

// Writes the real parts, further pages as further columns. A failure stays in the stream's error indicator.
void write_ascii_matrix(std::FILE* stream, const M<double>& x);

}  // namespace arraxis

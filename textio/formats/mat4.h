// MAT-files of version 4: for each matrix a header of five words, its name and its elements.
#pragma once

#include "textio/formats/mat_stream.h"

inline namespace arraxis {

// Reads the next variable into the target. The file's name is for messages.
Loading read_mat4_var(const char* file, std::FILE* stream, M<double>& target);

// Whether the value can be stored in this format; if not, that is reported.
bool can_write_mat4_var(const M<double>& x);

// Appends the value under its name.
void write_mat4_var(std::FILE* stream, const M<double>& x);

}  // namespace arraxis

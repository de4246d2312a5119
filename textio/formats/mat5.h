// MAT-files of version 5: a header, and for each variable a tagged element that is made of tagged subelements.
#pragma once

#include "core/shape.h"
#include "textio/formats/mat_stream.h"

inline namespace arraxis {

inline constexpr int mat5_header_size = 128;

inline constexpr const char* mat5_cut_short = "loadv5: file '%s' ended prematurely.";

// How the headers that are written here begin.
inline constexpr std::string_view mat5_header_text = "TALVOR 4.0 MAT-file, Platform: PCWIN, Created on: ";

// The type in a tag. A tag is the type and a byte count, in two words; or, for at most four bytes, in the low and the
// high half of one.
enum mat5_type {
    mat5_int8 = 1,
    mat5_uint8 = 2,
    mat5_int16 = 3,
    mat5_uint16 = 4,
    mat5_int32 = 5,
    mat5_uint32 = 6,
    mat5_single = 7,
    mat5_double = 9,
    mat5_matrix = 14,
    mat5_utf8 = 16,
    mat5_utf16 = 17,
    mat5_utf32 = 18
};

inline constexpr int mat5_small_size = 4;

// The low byte of an array's flags word, and its other bits.
enum mat5_class {
    cell_class = 1,
    struct_class = 2,
    char_class = 4,
    sparse_class = 5,
    double_class = 6,
    uint8_class = 9
};
inline constexpr int mat5_class_bits = 0xFF, mat5_logical_bit = 0x200, mat5_complex_bit = 0x800;

// Every element and subelement starts at a multiple of 8.
inline std::int64_t padded_to_8(std::int64_t bytes) { return (bytes + 7) / 8 * 8; }

// The columns of a sparse array, with further pages counting as further columns.
inline double folded_columns(const Shape& shape) { return shape.with(0, 1).count(); }

// Reads the next variable into the target. The file's name is for messages.
Loading read_mat5_var(const char* file, std::FILE* stream, M<double>& target);

void write_mat5_header(std::FILE* stream);

// Whether the value can be stored in this format; if not, that is reported. The file's name is for the message.
bool can_write_mat5_var(const char* file, const M<double>& x);

// Appends the value under its name.
void write_mat5_var(const char* file, std::FILE* stream, const M<double>& x);

}  // namespace arraxis

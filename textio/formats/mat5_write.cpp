// Writing MAT-files of version 5, in this machine's byte order.
#include <algorithm>
#include <numeric>
#include <vector>

#include "core/arrays.h"
#include "core/report.h"
#include "core/rounding.h"
#include "platform/clock.h"
#include "textio/formats/mat5.h"

inline namespace arraxis {
namespace {

constexpr const char* no_word = "savev5: could not write file '%s'.";
constexpr const char* no_name = "save5: could not save matrix name in file '%s'";
constexpr const char* no_data = "load: '%s' could not write data set";

constexpr int tag_bytes = 8, word_bytes = 4;

// Five bytes of data take 8 + 8 = 16; no data takes the tag alone.
std::int64_t subelement_bytes(std::int64_t data_bytes) { return tag_bytes + padded_to_8(data_bytes); }

// A sparse array without entries still stores one row index.
int row_index_count(const M<double>& x) { return std::max(x.nnz, 1); }

// Sparse is tested before text, so a sparse value with the text mark is stored as sparse, and
// real_precision then gives doubles.
mat5_class class_of(const M<double>& x) { return x.issparse() ? sparse_class : x.isstr() ? char_class : double_class; }
precision_code real_precision(const M<double>& x) { return class_of(x) == char_class ? prec_uint16 : prec_double; }

// What follows the tag of the matrix element.
std::int64_t matrix_bytes(const M<double>& x, std::string_view name) {
    // Held in 64 bits so that the products below cannot overflow before the sum is compared with
    // INT_MAX. The sum must equal what write_matrix_element emits, since it is written ahead of
    // the data. A real 2 by 3 matrix named x gives 16 for flags, 16 for dimensions, 8 for the name
    // and 56 for the elements: 96.
    const std::int64_t stored = x.nnz;
    std::int64_t bytes = subelement_bytes(2 * word_bytes) + subelement_bytes(word_bytes * x.getndims());
    // A name of at most 4 bytes sits inside its 8-byte tag, so it adds no data of its own.
    bytes += subelement_bytes(name.size() <= mat5_small_size ? 0 : name.size());
    if (x.issparse()) {
        const std::int64_t starts = trunc_int_sat(folded_columns(shape_of(x)) + 1), rows = row_index_count(x);
        bytes += subelement_bytes(word_bytes * rows) + subelement_bytes(word_bytes * starts);
    }
    bytes += subelement_bytes(stored * precision_size(real_precision(x)));
    // Imaginary parts are counted as doubles even for text, as they are written.
    return x.isc() ? bytes + subelement_bytes(stored * sizeof(double)) : bytes;
}

void write_mat5_tag(std::FILE* stream, mat5_type type, std::size_t bytes) {
    // The count leaves out padding. It fits the word because write_matrix_element has checked the
    // whole element first.
    const std::int32_t tag[] = {type, static_cast<std::int32_t>(bytes)};
    write_words(stream, tag, no_word);
}

void pad_to_8(std::FILE* stream, std::int64_t bytes_written) {
    // After 13 bytes 3 zeros follow; at a multiple of 8 the string is empty and nothing is
    // written.
    write_bytes(stream, std::string(padded_to_8(bytes_written) - bytes_written, '\0'), no_word);
}

void write_name(std::FILE* stream, std::string_view name) {
    const bool small = name.size() <= mat5_small_size;
    if (small) {
        // The length goes in the high half and the type in the low: abc gives 0x00030001. An empty
        // name leaves the high half 0, and with the padding it reads back as a full tag of 0
        // bytes.
        const std::int32_t tag = static_cast<std::int32_t>(name.size()) << 16 | mat5_int8;
        write_words(stream, {&tag, 1}, no_word);
    } else {
        write_mat5_tag(stream, mat5_int8, name.size());
    }
    write_bytes(stream, name, no_name);
    // The small tag is only 4 bytes, so it counts towards the padding: abc makes 7 and gets one
    // zero. A full tag is 8 and changes nothing.
    pad_to_8(stream, name.size() + (small ? word_bytes : 0));
}

void write_mat5_ints(std::FILE* stream, std::span<const int> values, const char* message) {
    write_mat5_tag(stream, mat5_int32, values.size_bytes());
    write_words(stream, values, message);
    pad_to_8(stream, values.size_bytes());
}

// Writes them as doubles or as 16-bit character codes.
void write_mat5_doubles(std::FILE* stream, std::span<const double> values, precision_code precision) {
    const std::size_t bytes = values.size() * precision_size(precision);
    write_mat5_tag(stream, precision == prec_double ? mat5_double : mat5_uint16, bytes);
    require(write_elements(values, stream, {precision}) == values.size(), no_data);
    pad_to_8(stream, bytes);
}

void write_sparse_pattern(std::FILE* stream, const M<double>& x) {
    // Both vectors start as zeros, so an array without entries stores the single row index 0.
    std::vector<int> rows(row_index_count(x)), starts(static_cast<std::size_t>(folded_columns(shape_of(x))) + 1);
    for (int k = 0; k < x.nnz; ++k) {
        // Each index in ir counts down the columns from 0: with 3 rows, 7 is row 1 of column 2.
        // Rows keep the order of ir, which must therefore be ascending to agree with the starts.
        rows[k] = x.ir[k] % x.rows();
        ++starts[x.ir[k] / x.rows() + 1];
    }
    // Turns counts per column into offsets: columns with 2, 0 and 1 entries go from 0 2 0 1 to 0 2
    // 2 3.
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    write_mat5_ints(stream, rows, no_data);
    write_mat5_ints(stream, starts, no_data);
}

// The size of an element is stored in a word.
bool fits_in_an_element(const M<double>& x) { return matrix_bytes(x, stored_name(x)) <= INT_MAX; }

void write_matrix_element(std::FILE* stream, const M<double>& x) {
    const std::int64_t bytes = matrix_bytes(x, stored_name(x));
    // Refuses before the first byte goes out, and before the size is narrowed to an int.
    require(fits_in_an_element(x), no_data);

    const int flags = class_of(x) | (x.islogical() ? mat5_logical_bit : 0) | (x.isc() ? mat5_complex_bit : 0);
    const int nzmax = x.issparse() ? row_index_count(x) : 0;
    // Two parts in one run: the tag of the matrix element, whose count excludes that tag, and the
    // complete flags subelement. Its 8 bytes of data need no padding.
    const std::int32_t head[] = {mat5_matrix, static_cast<int>(bytes), mat5_uint32, 2 * word_bytes, flags, nzmax};
    write_words(stream, head, "save5: '%s' could not write header");
    // From here the order is fixed by the reader: dimensions, name, sparse pattern, real parts,
    // imaginary parts.
    write_mat5_ints(stream, {x.getdims(), x.getdims() + x.getndims()}, no_word);
    write_name(stream, stored_name(x));
    if (x.issparse()) write_sparse_pattern(stream, x);
    write_mat5_doubles(stream, real_parts(x), real_precision(x));
    if (x.isc()) write_mat5_doubles(stream, imag_parts(x), prec_double);
}

}  // namespace

// A failure stays in the stream's error indicator, and shows when it is closed.
void write_mat5_header(std::FILE* stream) {
    // Written as native 16-bit words, so the order in which the two letters land in the file shows
    // the byte order.
    constexpr std::uint16_t version_and_byte_order[] = {0x0100, 'M' << 8 | 'I'};
    std::string text = std::string(mat5_header_text) + platform::local_time_text("%a %b %d %H:%M:%S %Y");
    // Pads with spaces, or cuts, to 124 bytes, so that the two words end the header at exactly
    // 128.
    text.resize(mat5_header_size - sizeof version_and_byte_order, ' ');
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fwrite(version_and_byte_order, 1, sizeof version_and_byte_order, stream);
}

bool can_write_mat5_var(const char* file, const M<double>& x) {
    if (fits_in_an_element(x)) return true;
    report(no_data, file);
    return false;
}

void write_mat5_var(const char* file, std::FILE* stream, const M<double>& x) {
    try {
        write_matrix_element(stream, x);
    } catch (const Refusal& refusal) {
        report(refusal.message, file);
    }
}

}  // namespace arraxis

// Binary elements of every precision and byte order, to and from doubles.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

inline namespace arraxis {

// The numbers are part of the MAT-file format of version 4. prec_float80 is stored as a double.
enum precision_code {
    prec_double,
    prec_float,
    prec_int32,
    prec_int16,
    prec_uint16,
    prec_uint8,
    prec_float80,
    prec_uint32,
    prec_int8,
    prec_int64,
    prec_uint64
};

// An unknown name is reported, and stands for "double".
precision_code precision_from_name(std::string_view name);

// The bytes that one element takes.
int precision_size(precision_code precision);

// How elements are stored: `swap` when their bytes are in the reverse of this machine's order.
struct Encoding {
    precision_code precision;
    bool swap = false;
};

// The value of the element that is stored in these bytes.
double decode_element(const char* bytes, Encoding encoding);

// Both give the number of whole elements moved. Integers are truncated and wrap around; NaN and Inf become 0.
std::size_t read_elements(std::span<double> values, std::FILE* stream, Encoding encoding);
std::size_t write_elements(std::span<const double> values, std::FILE* stream, Encoding encoding);

inline bool read_element(double& value, std::FILE* stream, Encoding encoding) {
    return read_elements({&value, 1}, stream, encoding) == 1;
}

inline bool write_element(double value, std::FILE* stream, Encoding encoding) {
    return write_elements({&value, 1}, stream, encoding) == 1;
}

}  // namespace arraxis

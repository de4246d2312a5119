// Plain texts: to and from values, from numbers, and small operations on them.
#pragma once

#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "arraxis/value.h"
#include "core/rounding.h"

inline namespace arraxis {

// The character of a code is its low 8 bits; the code of a character is signed.
inline char character_of(double code) { return static_cast<char>(trunc_int_sat(code)); }
inline double code_of(char character) { return static_cast<signed char>(character); }

// The characters of all elements in storage order, whatever the storage and however many.
std::string text_of(const M<double>& x);

// The characters before the first code 0, however many: the value as a name, a mode or a format.
inline std::string c_text_of(const M<double>& x) {
    std::string text = text_of(x);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The limit of most arguments that name something: a file, a variable, a list of directories.
inline constexpr int longest_text_argument = 2047;

// At most max_length characters of the value, up to the first code 0, with the warning of Mstr when there are more.
std::string text_of(const M<double>& x, int max_length);

// The character row of a text.
M<double> text_value(std::string_view text);

// The text that printf gives.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted_list(const char* format, std::va_list arguments);

// Respells the C library's text of an infinite or NaN value as "Inf" or "NaN", in place and in the same width. The
// text must be the number's alone.
void fix_inf_nan(double value, char* text);

// The text of a number by one printf conversion, with "Inf" and "NaN" spelt so and NaN never signed.
std::string number_text(const char* conversion, double value);

// The conversion that format() has selected.
const char* number_format();

// The text with its letters in lower case.
std::string str_lower(std::string_view text);

// Compares like strcmp, but without regard to the case of the letters A to Z.
int str_icmp(std::string_view a, std::string_view b);

// The pieces between the separators, empty ones included.
std::vector<std::string> split_text(std::string_view text, std::string_view separators);

// The first character that is no white space.
const char* skip_space(const char* text);

}  // namespace arraxis

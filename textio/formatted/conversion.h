// One conversion of a format, such as "%-8.3f", and the text that it makes of a value.
#pragma once

#include <string>
#include <string_view>

inline namespace arraxis {

// No double has more, so that a greater precision changes nothing under %g.
inline constexpr int max_significant_digits = 767;

struct Conversion {
    static constexpr char no_letter = '=';
    static constexpr int no_precision = -1;

    char letter = no_letter;  // in lower case, but for X, E, F and G
    char modifier = 0;        // in lower case; only 'b' and 't' have an effect
    int width = 0;
    int precision = no_precision;
    bool star_width = false;
    bool star_precision = false;
    bool left_aligned = false;  // the flag '-'
    bool with_sign = false;     // the flag '+'
    bool alternative = false;   // the flag '#'
    bool zero_padded = false;   // the flag '0'

    bool is_integer() const { return std::string_view("diouxX").find(letter) != std::string_view::npos; }
    bool is_real() const { return std::string_view("efgEFG").find(letter) != std::string_view::npos; }
    bool has_star() const { return star_width || star_precision; }
};

// Appends the field, padded with blanks to the width of the conversion.
void append_padded(std::string& text, const Conversion& conversion, std::string_view field);

// Appends the value under an integer or a real conversion; "Inf", "-Inf" and "NaN" are spelt so under all of them.
void append_number(std::string& text, const Conversion& conversion, double value);

}  // namespace arraxis

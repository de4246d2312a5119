#include "textio/formatted/conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/text.h"

inline namespace arraxis {
namespace {

constexpr int default_precision = 6;

// The C library's form of the conversion, which takes the width and the precision before the value.
std::string c_format(const Conversion& conversion, const char* length) {
    std::string format = "%";
    if (conversion.left_aligned) format += '-';
    if (conversion.with_sign) format += '+';
    if (conversion.alternative) format += '#';
    if (conversion.zero_padded) format += '0';
    return format + "*.*" + length + conversion.letter;
}

// Whether std::to_chars, which is several times faster than printf, knows every flag of the conversion.
bool is_plain(const Conversion& conversion) {
    return !conversion.with_sign && !conversion.alternative && !conversion.zero_padded;
}

// Appends what std::to_chars makes of the arguments, unless that is unusually long.
template <class... Arguments>
bool append_short(std::string& text, const Conversion& conversion, Arguments... arguments) {
    char field[64];
    const auto [end, status] = std::to_chars(std::begin(field), std::end(field), arguments...);
    if (status == std::errc()) append_padded(text, conversion, {field, end});
    return status == std::errc();
}

bool append_plain_real(std::string& text, const Conversion& conversion, double value) {
    const int precision = conversion.precision < 0 ? default_precision : conversion.precision;
    switch (conversion.letter) {
        case 'e': return append_short(text, conversion, value, std::chars_format::scientific, precision);
        case 'f': return append_short(text, conversion, value, std::chars_format::fixed, precision);
        case 'g': return append_short(text, conversion, value, std::chars_format::general, precision);
        default: return false;
    }
}

void append_real(std::string& text, const Conversion& conversion, double value) {
    if (is_plain(conversion) && append_plain_real(text, conversion, value)) return;
    text += formatted(c_format(conversion, "").c_str(), conversion.width, conversion.precision, value);
}

void append_signed(std::string& text, const Conversion& conversion, long long value) {
    if (is_plain(conversion) && conversion.precision < 0 && append_short(text, conversion, value)) return;
    text += formatted(c_format(conversion, "ll").c_str(), conversion.width, conversion.precision, value);
}

// A negative number shows in two's complement: in 32 bits where they hold it, else in 64.
unsigned long long bit_pattern(double whole) {
    if (whole >= 0) return static_cast<unsigned long long>(whole);
    const auto negative = static_cast<long long>(whole);
    return negative >= INT_MIN ? static_cast<std::uint32_t>(negative) : static_cast<unsigned long long>(negative);
}

// A whole number beyond 64 bits in base 8 or 16. It is a 53-bit integer times a power of 2, so its digits are those of
// the integer moved up by the remainder of the power, followed by zeros; a negative one has a minus sign.
void append_wide_digits(std::string& text, const Conversion& conversion, double whole) {
    const int bits_per_digit = conversion.letter == 'o' ? 3 : 4;
    const int power = std::ilogb(whole) - (std::numeric_limits<double>::digits - 1);
    const auto significand = static_cast<unsigned long long>(std::ldexp(std::fabs(whole), -power));
    const std::string zeros(power / bits_per_digit, '0');
    const std::string sign = whole < 0 ? "-" : "";

    const int trailing = static_cast<int>(zeros.size()), fixed = static_cast<int>(sign.size()) + trailing;
    const int precision =
        conversion.precision < 0 ? conversion.precision : std::max(conversion.precision - trailing, 0);
    const bool zero_filled = conversion.zero_padded && !conversion.left_aligned && conversion.precision < 0;
    const int width = zero_filled ? std::max(conversion.width - fixed, 0) : 0;
    const std::string field =
        sign +
        formatted(c_format(conversion, "ll").c_str(), width, precision, significand << (power % bits_per_digit)) +
        zeros;
    zero_filled ? void(text += field) : append_padded(text, conversion, field);
}

void append_integer(std::string& text, Conversion conversion, double whole) {
    const bool is_signed = conversion.letter == 'd' || conversion.letter == 'i';
    const bool beyond = whole < -0x1p63 || whole >= (is_signed ? 0x1p63 : 0x1p64);
    if (beyond && std::string_view("oxX").find(conversion.letter) != std::string_view::npos) {
        append_wide_digits(text, conversion, whole);
    } else if (beyond) {
        conversion.letter = 'f';
        conversion.precision = 0;
        conversion.alternative = false;
        append_real(text, conversion, whole);
    } else if (is_signed) {
        append_signed(text, conversion, static_cast<long long>(whole));
    } else {
        text +=
            formatted(c_format(conversion, "ll").c_str(), conversion.width, conversion.precision, bit_pattern(whole));
    }
}

// The hexadecimal digits of the bytes in memory order, the low digit of each first.
template <class Real>
void append_stored_digits(std::string& text, Real value) {
    constexpr const char* digits = "0123456789ABCDEF";
    for (const unsigned char byte : std::bit_cast<std::array<unsigned char, sizeof value>>(value)) {
        text += {digits[byte % 16], digits[byte / 16]};
    }
}

}  // namespace

void append_padded(std::string& text, const Conversion& conversion, std::string_view field) {
    const std::size_t padding = conversion.width > std::ssize(field) ? conversion.width - field.size() : 0;
    if (!conversion.left_aligned) text.append(padding, ' ');
    text += field;
    if (conversion.left_aligned) text.append(padding, ' ');
}

void append_number(std::string& text, const Conversion& conversion, double value) {
    const bool integer = conversion.is_integer();
    if (integer && conversion.modifier == 'b') return append_stored_digits(text, value);
    if (integer && conversion.modifier == 't') return append_stored_digits(text, static_cast<float>(value));
    if (std::isnan(value)) return append_padded(text, conversion, "NaN");
    if (std::isinf(value)) return append_padded(text, conversion, value > 0 ? "Inf" : "-Inf");
    integer ? append_integer(text, conversion, std::trunc(value)) : append_real(text, conversion, value);
}

}  // namespace arraxis

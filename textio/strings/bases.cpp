// Numbers to and from the digits of other bases.
#include <bit>
#include <cmath>
#include <cstdint>

#include "arraxis/numerals.h"
#include "arraxis/strings.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/formatted/scan_input.h"
#include "textio/strings/characters.h"

// Writes numbers as rows of digits in bases 2 to 36, reads rows of digits back, and rebuilds
// doubles from the hexadecimal digits of their bits. The writing functions all end in the
// three-argument dec2base(), which takes the width from the largest number and fills each row from
// the right. The reading functions go through row_values(), which strips the padding of each row
// and passes it to a function for its value. Cell arrays first become a character matrix through
// str2mat().
inline namespace arraxis {
namespace {

// The position of a character is the value of its digit, and the length sets the largest base.
constexpr std::string_view digit_characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int binary = 2, hexadecimal = 16;

// The exact digits of the whole part, the least significant first; none for 0.
std::vector<std::uint8_t> digits_of(double x, int base) {
    // From 2^64 on, x no longer fits 64 bits, so it is scaled down to its top 64 and doubled back
    // later. For 2^70 that is 7 doublings from 2^63. No digit is lost, as a double has only 53
    // significant bits.
    const int doublings = x < 0x1p64 ? 0 : std::ilogb(x) - 63;
    std::vector<std::uint8_t> digits;
    // The cast drops any fraction, so 5.9 gives the digits of 5. It needs x to be finite and not
    // negative, which dec2base() checks.
    for (auto rest = static_cast<std::uint64_t>(std::ldexp(x, -doublings)); rest != 0; rest /= base) {
        digits.push_back(rest % base);
    }
    for (int k = 0; k < doublings; ++k) {
        bool carry = false;
        // Doubles the number in place, digit by digit. In base 10, 17 is held as 7, 1: the 7 gives
        // 14, so 4 and a carry, and the 1 gives 2 + 1 = 3, which makes 34. The carry is at most 1,
        // since 2 * (base - 1) + 1 is less than twice the base.
        for (std::uint8_t& digit : digits) {
            const int doubled = 2 * digit + carry;
            carry = doubled >= base;
            digit = doubled - carry * base;
        }
        if (carry) digits.push_back(1);
    }
    return digits;
}

// The characters of a row without the blanks that pad it.
std::string row_digits(const M<double>& digits, int row) {
    std::string text;
    for (const double code : row_codes(digits, row)) text += character_of(code);
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    return text.erase(text.find_last_not_of(' ') + 1);
}

// Whatever is neither a digit nor a letter counts as 0.
double value_in_base(const std::string& digits, double base) {
    long double value = 0;
    // "1F" in base 16 goes from 1 to 1 * 16 + 15 = 31. Leading zeros skip the product, so an
    // infinite base cannot turn them into NaN.
    for (const char digit : digits) value = (value == 0 ? 0 : value * base) + digit_value(digit).value_or(0);
    return static_cast<double>(value);
}

double value_of_bits(std::string digits) {
    // Short texts are filled with zeros on the right and longer ones cut to 16 digits: "4" stands
    // for 4000000000000000, which is 2.0.
    digits.resize(2 * sizeof(double), '0');
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        ScanInput pair(digits.substr(k, 2));
        pair.skip_white_space();
        // The first pair ends up in the highest byte, with the sign and the top of the exponent.
        // The mask keeps a pair with a sign within its byte: "-1" gives 255. A pair without a
        // number counts as 0.
        bits = bits << 8 | (trunc_int_sat(pair.read_integer(hexadecimal).value_or(0)) & 0xFF);
    }
    return std::bit_cast<double>(bits);
}

template <class Value>
M<double> row_values(const M<double>& digits, Value value) {
    return unwinding_refusals([&]() -> M<double> {
        const M<double> text = as_full(digits);
        M<double> result = make_array({text.rows(), 1});
        for (int row = 0; row < text.rows(); ++row) result.pr[row] = value(row_digits(text, row));
        return result;
    });
}

}  // namespace

M<double> dec2base(const M<double>& x, const M<double>& base, const M<double>& width) {
    if (x.size() == 0) return setstr(x);
    const int radix = round_int(first_value_or(base, hexadecimal));
    if (radix < binary || radix > std::ssize(digit_characters)) return fail("dec2base: base must be 2 to 36");
    return unwinding_refusals([&] {
        const M<double> numbers = as_full(x);
        // digits_of() relies on this: a negative value, infinity or NaN has no valid conversion to
        // an unsigned integer.
        if (!std::ranges::all_of(real_parts(numbers), [](double v) { return std::isfinite(v) && v >= 0; })) {
            return fail("dec2base: x must be finite and not negative");
        }
        // The largest number needs the most digits, so its count is enough for every row.
        const int needed = static_cast<int>(digits_of(std::ranges::max(real_parts(numbers)), radix).size());
        // A requested width only widens: 255 in base 16 with width 4 gives "00FF", with width 1
        // still "FF". The minimum of 1 lets 0, which has no digits, show as "0".
        const Shape shape(x.size(), std::max({needed, round_int(first_value_or(width, 1)), 1}));
        if (error_too_large(shape.count())) return x_M;

        M<double> result = filled_array(shape, '0');
        for (int row = 1; row <= result.rows(); ++row) {
            int col = result.cols();
            // The digits come least significant first, so they go in from the last column
            // leftwards, and the filled zeros remain in front.
            for (const int digit : digits_of(numbers[row], radix)) *result.addr(row, col--) = digit_characters[digit];
        }
        return setstr(result);
    });
}

M<double> dec2base(const M<double>& x) { return dec2base(x, hexadecimal); }
M<double> dec2base(const M<double>& x, const M<double>& base) { return dec2base(x, base, nop_M); }
M<double> dec2bin(const M<double>& x) { return dec2base(x, binary); }
M<double> dec2bin(const M<double>& x, const M<double>& width) { return dec2base(x, binary, width); }
M<double> dec2hex(const M<double>& x) { return dec2base(x, hexadecimal); }
M<double> dec2hex(const M<double>& x, const M<double>& width) { return dec2base(x, hexadecimal, width); }

M<double> base2dec(const M<double>& digits, const M<double>& base) {
    // The base stays a double here, unlike the rounded one in dec2base().
    const double radix = first_value_or(base, hexadecimal);
    return row_values(digits, [radix](const std::string& row) { return value_in_base(row, radix); });
}

M<double> base2dec(const M<M<double>>& c, const M<double>& base) {
    const M<double> digits = str2mat(c);
    return failed(digits) ? x_M : base2dec(digits, base);
}

M<double> base2dec(const M<double>& digits) { return base2dec(digits, hexadecimal); }
M<double> bin2dec(const M<double>& digits) { return base2dec(digits, binary); }
M<double> bin2dec(const M<M<double>>& c) { return base2dec(c, binary); }
M<double> hex2dec(const M<double>& digits) { return base2dec(digits, hexadecimal); }
M<double> hex2dec(const M<M<double>>& c) { return base2dec(c, hexadecimal); }

M<double> hex2num(const M<double>& digits) { return digits.size() == 0 ? 0.0 : row_values(digits, value_of_bits); }

M<double> hex2num(const M<M<double>>& c) {
    const M<double> digits = str2mat(c);
    return failed(digits) ? x_M : hex2num(digits);
}

}  // namespace arraxis

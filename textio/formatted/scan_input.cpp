/*
 * Reads characters and numbers from a text or a stdio stream, looking ahead as far as a number
 * needs. text_ holds the characters fetched so far, position_ the next one to consume, and
 * discarded_ how many were dropped from the front, so that consumed() stays right when the buffer
 * shrinks. Each number reader measures its candidate through a Field, which only peeks, and calls
 * skip() once the number is accepted. A failed read therefore leaves the input where it was.
 */
#include "textio/formatted/scan_input.h"

#include <charconv>
#include <cstdlib>

#include "core/machine.h"
#include "textio/strings/characters.h"

inline namespace arraxis {
namespace {

// Erasing the front of the buffer moves the rest, so skip() waits until this many characters are
// consumed.
constexpr std::size_t discard_threshold = 4096;

double decimal_value(std::string_view numeral) {
    // from_chars accepts a leading '-' but not a '+'.
    if (numeral.starts_with('+')) numeral.remove_prefix(1);
    double value = 0;
    // from_chars leaves the value as it was when the result is out of range, so 1e999 would come
    // out as 0; strtod gives infinity for it.
    const bool in_range = std::from_chars(numeral.begin(), numeral.end(), value).ec == std::errc();
    // Only strtod tells an overflow from an underflow.
    return in_range ? value : std::strtod(std::string(numeral).c_str(), nullptr);
}

}  // namespace

std::optional<int> digit_value(int character) {
    if (character >= '0' && character <= '9') return character - '0';
    // 'f' becomes 'F', and 70 - 65 + 10 gives 15. EOF is negative and passes neither test.
    if (is_letter(character)) return static_cast<int>(to_upper_case(character)) - 'A' + 10;
    return std::nullopt;
}

// Looks ahead over a field of limited width without consuming it.
class ScanInput::Field {
public:
    Field(ScanInput& input, std::size_t width) : input_(input), width_(width) {}

    std::size_t length() const { return length_; }
    // Past the width the field answers EOF, so the readers need no test of their own: a width of 2
    // over "123" shows '1', '2' and EOF.
    int peek(std::size_t ahead = 0) const { return length_ + ahead < width_ ? input_.peek(length_ + ahead) : EOF; }

    // Takes a word of lower-case letters and signs, in any case.
    bool take(std::string_view word) {
        // The length grows only after the whole word has matched, so a failed attempt leaves the
        // field ready for the next word.
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (to_lower_case(peek(k)) != word[k]) return false;
        }
        length_ += word.size();
        return true;
    }

    int take_sign() {
        const int character = peek();
        length_ += character == '-' || character == '+';
        return character == '-' ? -1 : 1;
    }

    std::optional<int> take_digit(int base) {
        const std::optional<int> digit = digit_value(peek());
        if (!digit || *digit >= base) return std::nullopt;
        ++length_;
        return digit;
    }

    bool take_decimal_digits() {
        const std::size_t start = length_;
        for (int character = peek(); character >= '0' && character <= '9'; character = peek()) ++length_;
        return length_ > start;
    }

    // The prefix counts only before a digit.
    bool take_hexadecimal_prefix() {
        if (peek() != '0' || to_lower_case(peek(1)) != 'x') return false;
        // In "0xg" the prefix is refused, the 0 is read as a number and "xg" stays in the input.
        return digit_value(peek(2)).value_or(16) < 16 && take("0x");
    }

private:
    ScanInput& input_;
    std::size_t width_;
    std::size_t length_ = 0;
};

ScanInput::~ScanInput() {
    if (!stream_) return;
    // Pushed back from the last character to the first, since the stream returns the latest one
    // first.
    for (std::size_t k = text_.size(); k > position_; --k)
        std::ungetc(static_cast<unsigned char>(text_[k - 1]), stream_);
}

bool ScanInput::fetch(std::size_t position) {
    while (stream_ && position >= text_.size()) {
        const int character = std::getc(stream_);
        if (character == EOF) break;
        text_ += static_cast<char>(character);
    }
    return position < text_.size();
}

void ScanInput::skip(std::size_t count) {
    position_ += count;
    if (!stream_ || position_ < discard_threshold) return;
    text_.erase(0, position_);
    discarded_ += position_;
    position_ = 0;
}

void ScanInput::skip_white_space() {
    while (is_white_space(peek())) skip();
}

std::optional<double> ScanInput::read_decimal(std::size_t width) {
    Field field(*this, width);
    field.take_sign();
    const bool whole_part = field.take_decimal_digits();
    // The point may have digits on one side only: "5." and ".5" are numbers, "." is not.
    const bool fraction = field.take(".") && field.take_decimal_digits();
    if (!whole_part && !fraction) return std::nullopt;

    // The exponent counts only if it has digits: "2e+" gives 2 and leaves "e+" unread.
    std::size_t length = field.length();
    if (field.take("e")) {
        field.take_sign();
        if (field.take_decimal_digits()) length = field.length();
    }
    // The view looks into text_, which skip() may erase, so the value must be worked out first.
    const double value = decimal_value(std::string_view(text_).substr(position_, length));
    skip(length);
    return value;
}

std::optional<double> ScanInput::read_real(std::size_t width) {
    if (const std::optional<double> value = read_decimal(width)) return value;
    Field field(*this, width);
    const int sign = field.take_sign();
    // The longer word comes first; otherwise "infinity" would match as "inf" and then be refused
    // for the letter that follows.
    const bool infinite = field.take("infinity") || field.take("inf");
    if ((!infinite && !field.take("nan")) || is_letter(field.peek())) return std::nullopt;
    skip(field.length());
    return infinite ? sign * ieee_inf : ieee_nan;
}

std::optional<double> ScanInput::read_integer(int base, std::size_t width) {
    Field field(*this, width);
    const int sign = field.take_sign();
    if ((base == 0 || base == 16) && field.take_hexadecimal_prefix()) base = 16;
    // The 0 is only looked at and stays to be read as an octal digit, so "0" alone is a number and
    // "017" gives 15.
    if (base == 0) base = field.peek() == '0' ? 8 : 10;

    const std::size_t start = field.length();
    long double magnitude = 0;  // exact for all 64 bits
    while (const std::optional<int> digit = field.take_digit(base)) magnitude = magnitude * base + *digit;
    if (field.length() == start) return std::nullopt;
    skip(field.length());
    // The separate case makes "-0" a plain 0 rather than a negative zero.
    return magnitude == 0 ? 0 : sign * static_cast<double>(magnitude);
}

}  // namespace arraxis

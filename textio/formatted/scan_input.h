// The characters that a scan consumes, from a text or from a stream, and the numbers that they spell.
#pragma once

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

inline namespace arraxis {

// 0 to 9 for a digit, 10 to 35 for a letter of either case.
std::optional<int> digit_value(int character);

class ScanInput {
public:
    static constexpr std::size_t any_width = INT_MAX;

    explicit ScanInput(std::string text) : text_(std::move(text)) {}
    explicit ScanInput(std::FILE* stream) : stream_(stream) {}
    ScanInput(const ScanInput&) = delete;
    ScanInput& operator=(const ScanInput&) = delete;

    // Gives back to the stream what has been looked at but not consumed.
    ~ScanInput();

    // A character that is still to come, from 0 to 255, or EOF.
    int peek(std::size_t ahead = 0) {
        const std::size_t position = position_ + ahead;
        return position < text_.size() || fetch(position) ? static_cast<unsigned char>(text_[position]) : EOF;
    }

    // Consumes characters that peek() has shown.
    void skip(std::size_t count = 1);
    void skip_white_space();

    std::size_t consumed() const { return discarded_ + position_; }

    // Each of these reads a number of at most `width` characters, and consumes nothing when there is none.

    // Digits with an optional sign, point and exponent.
    std::optional<double> read_decimal(std::size_t width = any_width);

    // Also the words "inf", "infinity" and "nan", in any case; not a longer word that begins so.
    std::optional<double> read_real(std::size_t width = any_width);

    // Digits of the base with an optional sign. The base 0 stands for 16 after "0x", 8 after "0", and 10 otherwise.
    std::optional<double> read_integer(int base, std::size_t width = any_width);

private:
    class Field;

    bool fetch(std::size_t position);

    std::FILE* stream_ = nullptr;
    std::string text_;  // of a stream, the part that has been fetched and not yet discarded
    std::size_t position_ = 0;
    std::size_t discarded_ = 0;
};

}  // namespace arraxis

// The engine behind all formatted text: a format, parsed once into pieces that are applied in a cycle.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arraxis/value.h"
#include "textio/formatted/conversion.h"
#include "textio/formatted/scan_input.h"

inline namespace arraxis {

// The text with \n, \r and \t as their characters; any other backslash is dropped, and what follows it kept.
std::string expand_escapes(std::string_view text);

// Literal text and the conversion that follows it. Only the last piece of a format can be without one.
struct FormatPiece {
    std::string literal;
    Conversion conversion;
};

class format_list_t {
public:
    // The format ends at its first code 0. A '%' that begins no conversion is literal text.
    explicit format_list_t(const M<double>& format);

    // Whether every conversion is %c or %s.
    bool only_chars() const;

    // The text of the real parts of the arguments, up to the first piece that finds no value. There is none, after a
    // report, when it would be too long.
    std::optional<std::string> print(std::span<const M<double>> arguments) const;

    // The values of at most that many items, up to the first conversion that finds none.
    std::vector<double> scan(ScanInput& input, int max_items) const;

private:
    std::vector<FormatPiece> pieces_;
};

// What a format prints without arguments: itself, with its escapes expanded and '%' for "%%".
std::string format_as_text(const M<double>& format);

}  // namespace arraxis

// Scanning values under a format.
#include "core/report.h"
#include "core/text.h"
#include "textio/formatted/format_list.h"
#include "textio/strings/characters.h"

// Runs the pieces of a format over a ScanInput and gathers the numbers they store. The scan goes
// round the pieces until the item limit is reached, a storing piece fails to match, or a whole
// round consumes nothing. Each piece first matches its literal text and then reads its item.
// Pieces that store nothing go through pass_over(), whose failures do not end the scan. The
// position lives in the input and only moves forward, so a piece starts where the one before it
// stopped.
inline namespace arraxis {
namespace {

// White space matches any amount of it, and may also precede a '%'.
bool match_literal(ScanInput& input, std::string_view literal) {
    // Unsigned, because peek() gives codes from 0 to 255 and a negative char would never equal one
    // of them.
    for (const unsigned char character : literal) {
        if (is_white_space(character) || character == '%') input.skip_white_space();
        if (is_white_space(character)) continue;
        // What matched before this point stays consumed: "ac" against the literal "ab" leaves the
        // input at the 'c'.
        if (input.peek() != character) return false;
        input.skip();
    }
    return true;
}

int integer_base(char letter) {
    switch (letter) {
        // With base 0, read_integer() picks the base from the prefix of the number.
        case 'i': return 0;
        case 'o': return 8;
        case 'd':
        case 'u': return 10;
        default: return 16;
    }
}

bool scan_characters(ScanInput& input, std::size_t width, bool stop_at_space, std::vector<double>& values) {
    std::size_t count = 0;
    for (; count < width; ++count) {
        const int character = input.peek();
        if (character == EOF || (stop_at_space && is_white_space(character))) break;
        values.push_back(code_of(static_cast<char>(character)));
        input.skip();
    }
    // A short field still counts: %5c with three characters left stores three values and succeeds.
    return count > 0;
}

// Appends the values of one item, and tells whether there was one. %n gives the number of characters consumed so far.
bool scan_item(ScanInput& input, const Conversion& conversion, std::vector<double>& values) {
    if (conversion.letter == 'n') {
        values.push_back(static_cast<double>(input.consumed()));
        return true;
    }
    if (conversion.letter == 'c') return scan_characters(input, std::max(conversion.width, 1), false, values);

    input.skip_white_space();
    const std::size_t width = conversion.width > 0 ? conversion.width : ScanInput::any_width;
    if (conversion.letter == 's') return scan_characters(input, width, true, values);
    const std::optional<double> number =
        conversion.is_real() ? input.read_real(width) : input.read_integer(integer_base(conversion.letter), width);
    // A %p consumes its number and counts as an item, but stores no value.
    if (number && conversion.letter != 'p') values.push_back(*number);
    return number.has_value();
}

// Applies a piece that stores nothing; that it does not match is no reason to stop.
void pass_over(ScanInput& input, const FormatPiece& piece) {
    std::vector<double> dropped;
    if (match_literal(input, piece.literal) && piece.conversion.has_star()) scan_item(input, piece.conversion, dropped);
}

}  // namespace

std::vector<double> format_list_t::scan(ScanInput& input, int max_items) const {
    std::vector<double> values;
    for (int items = 0;;) {
        const std::size_t start = input.consumed();
        for (const FormatPiece& piece : pieces_) {
            const Conversion& conversion = piece.conversion;
            // Tested before the literal is matched, so text that follows the last wanted item
            // stays unread.
            if (items >= max_items) return values;
            if (conversion.letter == Conversion::no_letter || conversion.has_star()) {
                pass_over(input, piece);
                continue;
            }
            if (!match_literal(input, piece.literal) || !scan_item(input, conversion, values)) return values;
            if (values.size() > INT_MAX) report_and_exit("scanf: Matrix too large");
            // Items are not values: a %s that reads five characters adds five values but counts
            // once, and %n does not count at all.
            if (conversion.letter != 'n') ++items;
        }
        // Without this, a format that consumes nothing, such as a lone %n, would go round without
        // end.
        if (input.consumed() == start) return values;
    }
}

}  // namespace arraxis

// Parsing formats.
#include "textio/formatted/format_list.h"

#include <algorithm>

#include "core/text.h"
#include "textio/strings/characters.h"

// Turns the text of a format into the pieces that format_list_t keeps. Escapes are expanded first,
// then read_piece moves a pointer through the text, gathering literal characters until
// read_conversion accepts what follows a '%'. format_as_text shares the expansion but makes no
// pieces.
inline namespace arraxis {
namespace {

bool is_one_of(std::string_view characters, char character) { return characters.find(character) != characters.npos; }

char escaped(char character) {
    switch (character) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return character;
    }
}

std::string expanded_text(const M<double>& format) { return expand_escapes(c_text_of(format)); }

// Takes one character of the flags, the width and the precision, in whatever order they come.
bool add_flag(Conversion& conversion, char character) {
    // The point changes the precision from -1 to 0, and digits and stars after it then belong to
    // the precision. In "%-8.3f" the 8 goes to the width and the 3 to the precision.
    const bool after_point = conversion.precision != Conversion::no_precision;
    int& number = after_point ? conversion.precision : conversion.width;
    switch (character) {
        case '-': conversion.left_aligned = true; break;
        case '+': conversion.with_sign = true; break;
        case '#': conversion.alternative = true; break;
        case '.': conversion.precision = 0; break;
        case '*': (after_point ? conversion.star_precision : conversion.star_width) = true; break;
        default:
            if (character < '0' || character > '9') return false;
            number = trunc_int_sat(10.0 * number + (character - '0'));
            // A 0 counts as the flag only while the width is still 0: "%08d" pads with zeros to 8,
            // "%80d" just has a width of 80.
            if (number == 0 && !after_point) conversion.zero_padded = true;
    }
    return true;
}

// Reads the conversion that follows a '%' and moves past it, if there is one.
std::optional<Conversion> read_conversion(const char*& text) {
    Conversion conversion;
    const char* next = text;
    while (add_flag(conversion, *next)) ++next;
    if (is_one_of("lhLHbtBT", *next)) conversion.modifier = character_of(to_lower_case(*next++));
    conversion.letter = is_one_of("DIOU", *next) ? character_of(to_lower_case(*next)) : *next;
    // The code 0 at the end of the text matches none of the letters, so an unfinished "%5" is
    // refused and the pointer never passes the end. As text has not moved yet, the characters
    // after the '%' are then read again as literal ones.
    if (!conversion.is_integer() && !conversion.is_real() && !is_one_of("csnp", *next)) return std::nullopt;
    text = next + 1;
    return conversion;
}

FormatPiece read_piece(const char*& text) {
    FormatPiece piece;
    while (*text) {
        const char character = *text++;
        if (character == '%' && *text == '%') {
            // Skips the second '%', so that "%%" adds a single one to the literal.
            ++text;
        } else if (const auto conversion = character == '%' ? read_conversion(text) : std::nullopt) {
            piece.conversion = *conversion;
            break;
        }
        piece.literal += character;
    }
    return piece;
}

}  // namespace

std::string expand_escapes(std::string_view text) {
    std::string expanded;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            // A backslash at the very end has nothing to keep and disappears.
            expanded += text[k];
        } else if (++k < text.size()) {
            expanded += escaped(text[k]);
        }
    }
    return expanded;
}

std::string format_as_text(const M<double>& format) {
    const std::string expanded = expanded_text(format);
    std::string text;
    for (std::size_t k = 0; k < expanded.size(); ++k) {
        text += expanded[k];
        // At the last character, k + 1 is the terminating 0 of the string, which may be read.
        if (expanded[k] == '%' && expanded[k + 1] == '%') ++k;
    }
    return text;
}

format_list_t::format_list_t(const M<double>& format) {
    const std::string expanded = expanded_text(format);
    const char* rest = expanded.c_str();
    // The body runs at least once, so even an empty format has one piece, which print() relies on
    // when it looks at the front one.
    do {
        pieces_.push_back(read_piece(rest));
    } while (*rest);
}

bool format_list_t::only_chars() const {
    return std::ranges::all_of(pieces_, [](const FormatPiece& piece) {
        return piece.conversion.letter == Conversion::no_letter || is_one_of("cs", piece.conversion.letter);
    });
}

}  // namespace arraxis

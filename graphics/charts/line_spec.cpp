/*
 * Recognises a line spec by searching the whole text for a colour, a marker and a style
 * separately, then checking that together they account for its full length.
 */
#include "graphics/charts/line_spec.h"

#include <span>

inline namespace arraxis {
namespace {

constexpr std::string_view marker_codes[] = {".", "o", "x", "+", "*", "s", "d", "^", "v", ">", "<", "p", "h"};
constexpr std::string_view line_styles[] = {"-", ":", "-.", "--"};
constexpr int dot_marker = 0;
constexpr int dash_dot_style = 2;

// The last of the codes that occurs in the text, so that "--" wins over "-".
std::optional<int> find_code(std::string_view text, std::span<const std::string_view> codes) {
    for (int k = static_cast<int>(codes.size()) - 1; k >= 0; --k) {
        if (text.find(codes[k]) != text.npos) return k;
    }
    return std::nullopt;
}

std::optional<int> find_colour(std::string_view text) {
    const std::size_t position = colour_letters.find_first_of(text);
    if (position == text.npos) return std::nullopt;
    return static_cast<int>(position);
}

}  // namespace

std::optional<LineSpec> parse_line_spec(std::string_view text) {
    LineSpec spec{find_colour(text), find_code(text, marker_codes), find_code(text, line_styles)};
    // The dot in "-." is also found as a marker, and must not be counted twice.
    if (spec.style == dash_dot_style && spec.marker == dot_marker) spec.marker.reset();

    const std::size_t style_length = spec.style ? line_styles[*spec.style].size() : 0;
    // "r--o" adds up to 1 + 1 + 2 = 4 characters and passes. "rr" finds one colour for two
    // characters and is refused, which is how repeats and unknown letters are caught.
    if (spec.colour.has_value() + spec.marker.has_value() + style_length != text.size()) return std::nullopt;
    return spec;
}

}  // namespace arraxis

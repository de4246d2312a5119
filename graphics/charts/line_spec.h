// Line specs such as "r--o": at most one colour, one marker and one line style, in any order.
#pragma once

#include <optional>
#include <string_view>

inline namespace arraxis {

inline constexpr std::string_view colour_letters = "ymcrgbwk";

// What a spec names, as the engine's codes: positions in colour_letters, in ". o x + * s d ^ v > < p h" and in
// "- : -. --".
struct LineSpec {
    std::optional<int> colour;
    std::optional<int> marker;
    std::optional<int> style;
};

// Nothing when the text holds anything else. The empty text is a spec that names nothing.
std::optional<LineSpec> parse_line_spec(std::string_view text);

}  // namespace arraxis

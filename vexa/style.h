// Colours, pens and fonts.
#pragma once

#include <optional>
#include <string>

namespace vexa {

inline constexpr double pixels_per_inch = 96;
inline constexpr double pixels_per_point = pixels_per_inch / 72;

// Components run from 0 to 1.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{1, 1, 1};

// A colour, or none.
using Paint = std::optional<Rgb>;

enum class Dash { solid, dotted, dash_dot, dashed };

struct Pen {
    Rgb colour;
    double width = 1;  // pixels
    Dash dash = Dash::solid;
};

struct Font {
    std::string family;  // empty for the usual sans-serif one
    double size = 9;     // points
    bool bold = false;
    bool italic = false;

    double line_height() const { return size * pixels_per_point * 1.2; }
    bool operator==(const Font&) const = default;
};

}  // namespace vexa

// Properties whose value is one of a list of keywords.
#pragma once

#include <optional>
#include <span>

#include "vexa/control_style.h"
#include "vexa/model/object.h"
#include "vexa/style.h"

namespace vexa {

enum class Marker { dot, circle, cross, plus, star, square, diamond, up, down, right, left, pentagram, hexagram, cap };

// In the order of Marker, whose last member serves error bars only, and of Dash.
inline constexpr std::array marker_names{".", "o", "x", "+", "*", "s", "d", "^", "v", ">", "<", "p", "h"};
inline constexpr std::array line_style_names{"-", ":", "-.", "--"};

// The member of an enumeration that a text stands for, given the names of its members.
template <class Enum>
std::optional<Enum> keyword_of(const Value& value, std::span<const char* const> names) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (value.is(names[k])) return static_cast<Enum>(k);
    }
    return std::nullopt;
}

inline ControlStyle style_of(const Object& control) {
    return keyword_of<ControlStyle>(control.get("Style"), control_style_names).value_or(ControlStyle::pushbutton);
}

// The font that an object asks for, as a variation of another.
inline Font font_of(const Object& object, Font font = {}) {
    constexpr double largest = 500;
    if (object.has("FontName")) font.family = object.get("FontName").text();
    font.size = std::clamp(object.get("FontSize").number_or(font.size), 1.0, largest);
    if (object.has("FontWeight"))
        font.bold = object.get("FontWeight").is("bold") || object.get("FontWeight").is("demi");
    if (object.has("FontAngle")) font.italic = !object.get("FontAngle").is("normal");
    return font;
}

}  // namespace vexa

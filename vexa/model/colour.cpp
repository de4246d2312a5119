/*
 * Reads colours out of property values and turns tables into colormaps. A Paint without a colour
 * stands both for "none" and for a value that cannot be read, so the overload that takes a
 * property checks for the keyword before it falls back on the usual colour. Components from a
 * triple or a table are confined to 0..1 on the way in.
 */
#include "vexa/model/colour.h"

#include "vexa/geometry.h"

namespace vexa {
namespace {

struct NamedColour {
    const char* letter;
    const char* name;
    Rgb colour;
};

// Colour k has the code -100 - k.
constexpr NamedColour palette[] = {
    {"y", "yellow", {1, 1, 0}}, {"m", "magenta", {1, 0, 1}}, {"c", "cyan", {0, 1, 1}}, {"r", "red", {1, 0, 0}},
    {"g", "green", {0, 1, 0}},  {"b", "blue", {0, 0, 1}},    {"w", "white", white},    {"k", "black", black},
};
constexpr double first_palette_code = -100;
// White is entry 6 of the palette, hence -100 - 6; this has to follow if the entries are
// reordered.
constexpr double palette_white = -106;
constexpr int packed_white = 0xffffff;

Rgb confined_colour(double red, double green, double blue) {
    return {confined(red, 0, 1), confined(green, 0, 1), confined(blue, 0, 1)};
}

Paint colour_of_number(double number) {
    const double k = first_palette_code - number;
    if (k >= 0 && k < std::ssize(palette)) return palette[static_cast<int>(k)].colour;
    // Written as a negation so that NaN, which fails both comparisons, is turned away before the
    // cast to int.
    if (!(number >= 0 && number <= packed_white)) return std::nullopt;
    const int packed = static_cast<int>(number);
    // Red lies in the lowest byte: 65280 is 0xff00 and gives pure green.
    return Rgb{(packed & 255) / 255.0, (packed >> 8 & 255) / 255.0, (packed >> 16) / 255.0};
}

}  // namespace

Paint colour_of(const Value& value) {
    if (value.is_numbers(3)) return confined_colour(value[0], value[1], value[2]);
    if (value.is_numbers(1)) return colour_of_number(value[0]);
    for (const NamedColour& entry : palette) {
        if (value.is(entry.letter) || value.is(entry.name)) return entry.colour;
    }
    return std::nullopt;
}

Paint colour_of(const Object& object, std::string_view property, Paint usual) {
    const Value& value = object.get(property);
    const Paint colour = colour_of(value);
    return colour || value.is("none") ? colour : usual;
}

Paint chart_colour(const Object& chart, Rgb background) {
    const bool over_image = chart.parent() && !chart.parent()->get("CData").empty();
    const bool on_white = background == white && !over_image;
    if (on_white && chart.get("Color").number_or(0) == palette_white) return mixed(white, black, 0.4);
    return colour_of(chart, "Color", Rgb{0, 0, 1});
}

const Value& axes_colour(const Object& axes) {
    if (axes.has("Color") && !axes.get("Color").is("auto")) return axes.get("Color");
    // open_figure copies the root's value into each new figure, so a later change to the root does
    // not reach axes in figures that are already open.
    return (axes.figure() ? *axes.figure() : root()).get("DefaultAxesColor");
}

Value triple(Rgb colour) { return Value::row({colour.red, colour.green, colour.blue}); }

Rgb mixed(Rgb from, Rgb to, double fraction) {
    const auto [red, green, blue] = between({from.red, from.green, from.blue}, {to.red, to.green, to.blue}, fraction);
    return {red, green, blue};
}

Rgb ink_on(Rgb background) {
    const double luminance = 0.3 * background.red + 0.59 * background.green + 0.11 * background.blue;
    return luminance < 0.4 ? white : black;
}

Colormap::Colormap(const Value& table) {
    // Both branches leave at least one row, which row_of_index needs for its bounds of 1 and
    // size().
    if (table.empty() || table.cols() != 3) {
        for (int level = 0; level <= 255; ++level) rows_.push_back(mixed(black, white, level / 255.0));
        return;
    }
    for (int row = 0; row < table.rows(); ++row) {
        rows_.push_back(confined_colour(table.at(row, 0), table.at(row, 1), table.at(row, 2)));
    }
}

// Fractions are cut off: in a map of 64 rows, 3.7 gives row 2, 0 gives row 0 and 100 gives row 63.
int Colormap::row_of_index(double index) const { return static_cast<int>(confined(index, 1, size())) - 1; }

}  // namespace vexa

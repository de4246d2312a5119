// Colours as properties give them, and colormaps.
#pragma once

#include <vector>

#include "vexa/model/object.h"
#include "vexa/style.h"

namespace vexa {

// The colour of a triple, a palette code, a packed number or a name; none for anything else.
Paint colour_of(const Value& value);
// The colour of a property, which "none" switches off and which any other keyword leaves to the usual one.
Paint colour_of(const Object& object, std::string_view property, Paint usual);
// The colour of a chart. Palette white, which every eighth line gets, turns grey on a white background.
Paint chart_colour(const Object& chart, Rgb background);
// What axes are filled with: their own colour, else their figure's default for them.
const Value& axes_colour(const Object& axes);

Value triple(Rgb colour);
Rgb mixed(Rgb from, Rgb to, double fraction);
// Black or white, whichever can be read on the background.
Rgb ink_on(Rgb background);

class Colormap {
public:
    // From m x 3 intensities; a grey ramp if there are none.
    explicit Colormap(const Value& table);

    int size() const { return static_cast<int>(rows_.size()); }
    // The 0-based row of a 1-based index; the end rows stand for all beyond them.
    int row_of_index(double index) const;
    Rgb operator[](int row) const { return rows_[row]; }
    // The colour that lies a fraction of the way through the map.
    Rgb at(double fraction) const { return rows_[row_of_index(fraction * size() + 1)]; }

private:
    std::vector<Rgb> rows_;
};

}  // namespace vexa

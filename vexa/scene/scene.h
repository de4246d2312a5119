// What axes show, as shapes in data units. Limits, painting and hit tests all start from here.
#pragma once

#include <vector>

#include "vexa/geometry.h"
#include "vexa/model/colour.h"
#include "vexa/model/keywords.h"

namespace vexa {

struct Mark {
    Marker marker;
    double size;  // pixels across
    std::optional<Pen> edge;
    Paint fill;
};

struct Look {
    std::optional<Pen> pen = {};
    Paint fill = {};
    std::optional<Mark> mark = {};
};

enum class Form {
    line,   // broken at points that cannot be shown
    stalk,  // a line that starts on the baseline, which a log scale has at its low end
    face,   // a polygon, left out when one of its points cannot be shown
    tile,   // a face that lies edge to edge with others
    area,   // a polygon that stands on the baseline
    bar,    // an upright rectangle that does
};

struct Shape {
    const Object* owner;
    Form form;
    Look look;
    std::vector<Vec3> points;
    // The faces of a solid share this point, and are sorted by it against everything else.
    std::optional<Vec3> anchor = {};
    bool on_floor = false;  // under everything else
};

// Lines of text, and where their box lies relative to a point.
struct Caption {
    std::vector<std::string> lines;
    Font font = {};
    Rgb colour = black;
    Point pivot = {0, 0.5};  // the place in the box, from (0, 0) at its top left to (1, 1)
    double rotation = 0;     // degrees counterclockwise
};

struct Label {
    const Object* owner;
    Vec3 place;
    Caption caption;
};

// Something that the legend can name.
struct Series {
    const Object* owner;
    Look look;
};

struct View {
    double azimuth = 0;  // degrees
    double elevation = 90;
    bool relief = false;  // flat, with a little depth

    bool flat() const { return azimuth == 0 && elevation == 90; }
};

enum class Grid { cartesian, polar, pie };

struct Scene {
    const Object& axes;
    View view;
    Rgb background;  // what lies behind the data
    Colormap colormap;
    Range colour_limits;
    Grid grid = Grid::cartesian;
    bool has_z = false;
    std::array<bool, 3> counts = {};  // the axes along which things stand at whole numbers
    std::vector<Shape> shapes = {};
    std::vector<Label> labels = {};
    std::vector<Series> series = {};

    Rgb colour_for(double value) const { return colormap.at(colour_limits.fraction_of(value)); }
};

Scene scene_of(const Object& axes);
View view_of(const Object& axes);
// The colour that shows around axes.
Rgb figure_colour(const Object& object);
// How far across a text's box an alignment puts its anchor.
double pivot_of(const Value& alignment, double usual);
// The caption of a text object, where its properties vary the usual one.
Caption caption_of(const Object& text, Caption usual);
// The values that a chart takes through the colormap; empty if it has none.
const Value& colour_values(const Object& chart);

}  // namespace vexa

#include "graphics/charts/plot.h"

#include <vector>

#include "arraxis/axes.h"
#include "arraxis/elementwise.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/charts/line_spec.h"
#include "graphics/charts/series.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

// The engine's codes for the marker and style of a line, and for the first colour of its palette.
constexpr int none = -1;
constexpr int solid = 0;
constexpr int first_palette_code = -100;

constexpr int blue = colour_letters.find('b');

// The data of one group, full; only the real parts count.
struct Points {
    M<double> x, y, z;
};

// A real array is drawn against its row numbers, a complex one in the complex plane.
Points points_of_one_item(const M<double>& v) {
    if (iscomplex(v)) return {v, imag(v), {}};
    return {colon(1, v.rows() == 1 ? v.cols() : v.rows()), v, {}};
}

class PlotWalk {
public:
    PlotWalk(const char* chart_type, Arguments args) : chart_type_(chart_type), args_(args) {}

    M<double> run(Group group) {
        while (at_data()) {
            if (group == Group::xyz && !expect_three_items()) return row_of(handles_);
            const Points points = group == Group::xyz ? take_xyz() : take_xy();
            plot_shapes(points, take_spec());
        }
        return set_pairs(row_of(handles_), args_.subspan(next_));
    }

private:
    bool at_data() const { return next_ < args_.size() && !args_[next_].isstr(); }

    bool expect_three_items() const {
        const Arguments rest = args_.subspan(next_);
        const int data_items = count_data_args(rest.first(std::min<std::size_t>(rest.size(), 3)));
        if (rest.size() < 3) {
            report("%s: expecting 3 data items in position %s", chart_type_, next_ + 1);
        } else if (data_items < 3) {
            report("%s: expecting data item in position %s (not string)", chart_type_, next_ + data_items + 1);
        }
        return data_items == 3;
    }

    M<double> take_data() { return as_full(args_[next_++]); }

    Points take_xy() {
        const M<double> first = take_data();
        return at_data() ? Points{first, take_data(), {}} : points_of_one_item(first);
    }

    Points take_xyz() { return {take_data(), take_data(), take_data()}; }

    // A text that is no spec stays, to start the pairs.
    LineSpec take_spec() {
        if (next_ == args_.size() || at_data()) return {};
        const auto spec = parse_line_spec(short_text(args_[next_]));
        if (spec) ++next_;
        return spec.value_or(LineSpec{});
    }

    // A named colour stays the running one, and so also starts the next group.
    void plot_shapes(const Points& points, const LineSpec& spec) {
        colour_ = spec.colour.value_or(colour_);
        if (points.x.size() == 0 || points.y.size() == 0) return;
        const auto layout = match_series(points.x, points.y, points.z);
        if (!layout) return report(matrices_not_matching);

        for (int k = 0; k < layout->lines; ++k) {
            const M<double> z = points.z.size() > 0 ? values_of_line(*layout, k, points.z) : M<double>();
            vexa_set_points(create_line(spec), layout->points, layout->x.start_of(k, points.x),
                            layout->x.between_points, layout->y.start_of(k, points.y), layout->y.between_points,
                            z.size() > 0 ? z.pr : nullptr, 0);
            if (!spec.colour) next_colour();
        }
    }

    graphics_handle create_line(const LineSpec& spec) {
        const graphics_handle line = create_chart_object("line", chart_type_);
        set_property(line, property::color, first_palette_code - colour_);
        set_property(line, property::marker, spec.marker.value_or(none));
        set_property(line, property::line_style, spec.style.value_or(spec.marker ? none : solid));
        handles_.push_back(line);
        return line;
    }

    // The cycle runs backwards through the palette: blue, green, red, cyan, magenta, yellow, black, white.
    void next_colour() { colour_ = (colour_ > 0 ? colour_ : static_cast<int>(colour_letters.size())) - 1; }

    const char* chart_type_;
    Arguments args_;
    std::size_t next_ = 0;
    int colour_ = blue;
    std::vector<graphics_handle> handles_;
};

}  // namespace

// The lists of lines and points are standard containers, whose refusal is reported here like any other.
M<double> plot2(const char* chart_type, Group group, Arguments args) {
    return unwinding_refusals([&] {
        newplot();
        vexa_zoom(0);
        vexa_rotate3d(0);
        return PlotWalk(chart_type, args).run(group);
    });
}

}  // namespace arraxis

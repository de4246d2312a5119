// The chart commands. They only name a chart type: the engine works out bars, stems, slices and the like.
#include "arraxis/charts.h"

#include <array>
#include <string>
#include <vector>

#include "arraxis/axes.h"
#include "arraxis/conversions.h"
#include "arraxis/operators.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/charts/line_spec.h"
#include "graphics/charts/plot.h"
#include "graphics/charts/series.h"
#include "graphics/properties.h"

inline namespace arraxis {
namespace {

M<double> flat_chart(const char* chart_type, const M<M<double>>& args) {
    return unwinding_refusals([&]() -> M<double> { return plot2(chart_type, Group::xy, arguments_of(args)); });
}

// Draws a chart, turns its axes to the 3-D view, and hands its handles on.
template <class Draw>
M<double> in_3d(const Draw& draw) {
    return unwinding_refusals([&] {
        // The chart comes first, so that view() turns the axes it was drawn in.
        const M<double> handles = draw();
        view(3);
        return handles;
    });
}

M<double> logarithmic_plot(const M<M<double>>& args, std::initializer_list<const char*> scales) {
    return unwinding_refusals([&] {
        const M<double> handles = plot(args);
        // Works on the axes that are current once plot() is done, so the scales must follow the
        // drawing.
        for (const char* scale : scales) set_text(gca(), scale, "log");
        return handles;
    });
}

// Gives each error-bar line its own part of the lengths, of which a single one serves every point.
void set_bar_lengths(const M<double>& lines, const SeriesLayout& layout, const char* name, const M<double>& lengths) {
    const M<double> all = as_full(lengths);
    for (int k = 0; k < lines.size(); ++k) {
        // A single length is repeated for every point of the line; otherwise line k, counted from
        // 0, takes its own part. Lower and upper lengths are handled in separate calls, so one may
        // be a single number and the other an array.
        const M<double> own =
            all.size() == 1 ? filled_array({1, layout.points}, all.r()) : values_of_line(layout, k, all);
        set_property(lines.pr[k], name, own);
    }
}

// An option of one letter is a line spec, a single number is ignored, and anything else says how the series stack.
M<double> bars(const char* chart_type, std::vector<M<double>> items, const M<double>& option) {
    return unwinding_refusals([&] {
        // With "r" the letter joins the data as a line spec. A width such as 0.8 also has size 1
        // but is no text, so it fails this test and the next and is dropped.
        if (option.size() == 1 && option.isstr()) items.push_back(option);
        const M<double> handles = plot2(chart_type, Group::xy, items);
        // Needs the handles, so it follows the drawing. "stacked" has size 7 and gets here; so
        // does an empty option, whose size is 0.
        if (option.size() != 1) set_property(handles, property::stacktype, option);
        return handles;
    });
}

M<double> bars_of_two(const char* chart_type, const M<double>& a, const M<double>& b) {
    // A text in second place makes the first argument the heights, as in barh(y, "stacked").
    // Otherwise the two are positions and heights.
    return b.isstr() ? bars(chart_type, {a}, b) : flat_chart(chart_type, cell_of({a, b}));
}

// The texts among the options of scatter, but for "filled"; circles unless they are a spec that names a marker.
M<double> scatter_spec(Arguments options) {
    // Separate texts are joined before they are read, so "r" and "s" count as the one spec "rs".
    std::string letters;
    for (const M<double>& option : options) {
        if (option.isstr() && !is_keyword(option, "filled")) letters += text_of(option);
    }
    const auto spec = parse_line_spec(letters);
    // "rs" names a marker and stays as it is, "r" becomes "or", and letters that are no spec give
    // way to "o". Without any text the result is "o" too.
    return text_value(!spec ? "o" : spec->marker ? letters : "o" + letters);
}

// Draws the points of scatter() and gives them the options.
template <class Draw>
M<double> scatter_with_options(const Draw& draw, Arguments options) {
    return unwinding_refusals([&] {
        const M<double> handles = draw(scatter_spec(options));
        // The first option is the size and the second the colour. Places are counted with the
        // texts included, so in the options "r", 5 the number stands second and sets the colour.
        constexpr std::array by_position{property::marker_size, property::marker_color};
        for (std::size_t k = 0; k < options.size(); ++k) {
            if (k < by_position.size() && !options[k].isstr()) set_property(handles, by_position[k], options[k]);
            // "filled" is accepted at any place, since scatter_spec() has kept it out of the line
            // spec.
            if (is_keyword(options[k], "filled")) set_text(handles, property::marker_face_color, "auto");
        }
        return handles;
    });
}

}  // namespace

M<double> plot(const M<M<double>>& args) { return flat_chart("plot", args); }
M<double> stem(const M<M<double>>& args) { return flat_chart("stem", args); }
M<double> stairs(const M<M<double>>& args) { return flat_chart("stairs", args); }
M<double> area(const M<M<double>>& args) { return flat_chart("area", args); }
M<double> polar(const M<M<double>>& args) { return flat_chart("polar", args); }
M<double> pie(const M<M<double>>& args) { return flat_chart("pie", args); }

M<double> semilogx(const M<M<double>>& args) { return logarithmic_plot(args, {property::x_scale}); }
M<double> semilogy(const M<M<double>>& args) { return logarithmic_plot(args, {property::y_scale}); }
M<double> loglog(const M<M<double>>& args) { return logarithmic_plot(args, {property::x_scale, property::y_scale}); }

M<double> plot3(const M<M<double>>& args) {
    // Takes the data in threes, x, y and z for each line, where the flat charts use the xy
    // grouping.
    return in_3d([&] { return plot2("plot3", Group::xyz, arguments_of(args)); });
}
M<double> pie3(M<double> x) {
    return in_3d([&] { return pie(x); });
}

M<double> errorbar(M<double> y, M<double> e) {
    return unwinding_refusals([&] { return errorbar(colon(1, y.size()), y, e); });
}
// The xyz grouping serves here to carry a third array with each line: the lengths of the bars, not
// a height.
M<double> errorbar(M<double> x, M<double> y, M<double> e) { return plot2("errorbar", Group::xyz, std::array{x, y, e}); }

M<double> errorbar(M<double> x, M<double> y, M<double> l, M<double> u) {
    return unwinding_refusals([&]() -> M<double> {
        // The sum also tests whether the two lengths fit each other: if it fails, nothing is drawn
        // and the result is empty.
        const M<double> total = l + u;
        if (failed(total)) return {};
        // Draws even bars of half the total first, then replaces their two lengths. With l = 1 and
        // u = 3 the bars start as 2 and 2 and end as 1 and 3.
        const M<double> lines = errorbar(x, y, dot_div(total, 2));
        // The layout says which part of l and u belongs to which line. Where none can be found, or
        // there are no lengths, the lines are handed on as drawn.
        const auto layout = match_series(x, y, total);
        if (layout && total.size() > 0) {
            set_bar_lengths(lines, *layout, property::l_data, l);
            set_bar_lengths(lines, *layout, property::u_data, u);
        }
        return lines;
    });
}

M<double> bar(M<double> y) { return flat_chart("bar", y); }
M<double> bar(M<double> a, M<double> b) { return bars_of_two("bar", a, b); }
M<double> bar(M<double> x, M<double> y, M<double> s) { return bars("bar", {x, y}, s); }
M<double> barh(M<double> y) { return flat_chart("barh", y); }
M<double> barh(M<double> a, M<double> b) { return bars_of_two("barh", a, b); }
M<double> barh(M<double> x, M<double> y, M<double> s) { return bars("barh", {x, y}, s); }

M<double> bar3(M<double> y) {
    // "none" has more than one letter, so bars() stores it as the way of stacking and does not
    // read it as a line spec.
    return in_3d([&] { return bar(y, TM("none")); });
}
M<double> bar3(M<double> x, M<double> y) {
    return in_3d([&] { return bar(x, y, TM("none")); });
}
M<double> bar3h(M<double> y) {
    return in_3d([&] { return barh(y, TM("none")); });
}
M<double> bar3h(M<double> x, M<double> y) {
    return in_3d([&] { return barh(x, y, TM("none")); });
}

M<double> scatter(M<double> x, M<double> y, const M<M<double>>& options) {
    return scatter_with_options(
        [&](const M<double>& spec) {
            // The spec goes last, after the data it applies to. Sizes and colours are set on the
            // handles afterwards by scatter_with_options().
            return plot(cell_of({x, y, spec}));
        },
        arguments_of(options));
}

M<double> scatter3(M<double> x, M<double> y, M<double> z, const M<M<double>>& options) {
    return scatter_with_options(
        [&](const M<double>& spec) {
            // plot3() already turns the axes to the 3-D view, so in_3d() is not needed here.
            return plot3(cell_of({x, y, z, spec}));
        },
        arguments_of(options));
}

}  // namespace arraxis

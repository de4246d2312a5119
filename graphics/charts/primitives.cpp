// Single labels, patches and lines, from data or from name/value pairs alone.
#include <vector>

#include "arraxis/axes.h"
#include "arraxis/charts.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/charts/plot.h"
#include "graphics/figures/axes.h"

inline namespace arraxis {
namespace {

constexpr const char* no_parameters = "patch needs to have at least one parameter";

// A label for each row of the texts, at the point that the two or three coordinate vectors give for it.
M<double> place_labels(Arguments coordinates, const M<double>& texts) {
    const bool flat = coordinates.size() == 2;
    // Each coordinate vector needs one element for each row of the texts, since the loop below
    // uses k for both.
    if (std::ranges::any_of(coordinates, [&](const M<double>& v) { return v.length() != texts.rows(); })) {
        const char* names = flat ? "x,y" : "x,y,z";
        report("text(%s,'text'): %s,text must contain the same number of elements", names, names);
        return {};
    }
    std::vector<graphics_handle> labels;
    for (int k = 0; k < texts.rows(); ++k) {
        std::vector<double> position;
        for (const M<double>& v : coordinates) position.push_back(element_at(v, k).real());
        // The chart type tells a label with two coordinates from one with three, in step with the
        // length of the position set next.
        labels.push_back(create_chart_object("line", flat ? "text" : "text3"));
        set_property(labels.back(), property::position, row_of(position));
        set_property(labels.back(), property::string, texts(k + 1, c_p));
    }
    return row_of(labels);
}

// Serves a call that has no leading data. The label is made invisible before the caller's pairs
// are set, so a pair for the same property has the last word.
M<double> hidden_label() {
    const graphics_handle label = create_chart_object("line", "text");
    set_text(label, property::visible, "off");
    return label;
}

// The items are the two or three coordinates and the colour: a line spec, an RGB row, or values for the colormap.
M<double> draw_patches(Arguments items) {
    const M<double>& colour = items.back();
    const Group group = items.size() == 4 ? Group::xyz : Group::xy;
    // A text colour goes along as the line spec of the group. A numeric one is held back, because
    // the walk in plot2 would take it for the data of another group.
    const M<double> patches = plot2("patch", group, colour.isstr() ? items : items.first(items.size() - 1));
    const bool is_rgb = shape_of(colour) == Shape(1, 3);
    // This has to follow plot2, which gives each new patch a palette colour. A 1 by 3 array is one
    // colour for all patches, and any other numeric array is colour data.
    if (!colour.isstr()) set_property(patches, is_rgb ? property::color : property::c_data, colour);
    if (group == Group::xyz) view(3);
    return patches;
}

M<double> add_lines(Arguments data) {
    // This object lives until the function returns, so it spans whichever plot call is made below.
    const HeldAxes held;
    // With name/value pairs alone there are no points yet, so a bare line is created for the pairs
    // to fill.
    if (data.empty()) return create_chart_object("line", "plot");
    return data.size() == 2 ? plot(cell_of({data[0], data[1]})) : plot3(cell_of({data[0], data[1], data[2]}));
}

}  // namespace

M<double> text() { return text(nop_MM); }

M<double> text(const M<M<double>>& args) {
    return unwinding_refusals([&]() -> M<double> {
        const Arguments items = arguments_of(args);
        const int count = count_data_args(items);
        if (count == 0) return set_pairs(hidden_label(), items);
        // Two or three coordinates must be followed by something, or items[count] below would lie
        // past the end.
        if ((count != 2 && count != 3) || count == args.length()) {
            report("text: use (x,y,'text') or (x,y,z,'text') or ('prop','value',...)");
            return {};
        }
        return set_pairs(place_labels(items.first(count), items[count]), items.subspan(count + 1));
    });
}

M<double> patch() { return patch(nop_MM); }

M<double> patch(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const Arguments items = arguments_of(args);
        if (items.empty()) return refuse(no_parameters);
        if (items[0].isstr()) {
            // This path does not pass through plot2, which calls newplot itself for patches drawn
            // from data.
            newplot();
            return set_pairs(create_chart_object("patch", "patch"), items);
        }
        if (items.size() < 3) return refuse("patch: cannot comprehend format");
        // Pairs add an even number of items, so parity tells the forms apart: 5 items are x, y,
        // colour and one pair, while 6 are x, y, z, colour and one pair.
        const int count = items.size() % 2 == 0 ? 4 : 3;
        return set_pairs(draw_patches(items.first(count)), items.subspan(count));
    });
}

M<double> line() { return line(nop_MM); }

M<double> line(const M<M<double>>& args) {
    const Arguments items = arguments_of(args);
    if (items.empty()) return refuse(no_parameters);
    if (items.size() == 1 && !items[0].isstr()) return refuse("line: cannot comprehend format");
    // The same parity rule without a colour: 4 items are x, y and a pair, 5 are x, y, z and a
    // pair. The single number refused above would otherwise ask for three items from a list of
    // one.
    const int count = items[0].isstr() ? 0 : items.size() % 2 == 0 ? 2 : 3;
    return unwinding_refusals([&] { return set_pairs(add_lines(items.first(count)), items.subspan(count)); });
}

}  // namespace arraxis

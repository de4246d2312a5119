// Showing a matrix as a picture. An image is no object of its own, but the "CData" of its axes.
#include "arraxis/images.h"

#include <array>

#include "arraxis/axes.h"
#include "arraxis/colormaps.h"
#include "arraxis/conversions.h"
#include "arraxis/figures.h"
#include "arraxis/handles.h"
#include "arraxis/manipulation.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/arguments.h"
#include "graphics/extremes.h"
#include "graphics/figures/axes.h"

// Shows matrices, colour planes and image files in axes, and reads the shown picture back. The
// variants of image(), imagesc(), pcolor() and imshow() sort their arguments by number and kind
// and end in show(), which prepares the axes, applies the property pairs and stores the picture.
// stretched() then sets the axis limits if coordinates were given. Where a colormap is involved,
// it is set or read before the picture is shown.
inline namespace arraxis {
namespace {

// What getimage() calls the kinds of image.
constexpr double indexed_kind = 1;
constexpr double true_colour_kind = 4;

bool is_true_colour(const M<double>& picture) { return picture.ndims == 3; }

// The pairs go to the axes, but for "Parent", which chooses them.
M<double> show(const M<double>& picture, Arguments pairs = {}) {
    // This must come first: newplot() works on the current axes, so the chosen ones have to be
    // current before it runs.
    if (const auto parent = given_value(property::parent, pairs)) axes(cell_of({*parent}));
    const M<double> h = newplot();
    set_text(h, property::next_plot, "replace");
    for (const auto& [name, value] : trailing_pairs(pairs)) {
        if (!is_keyword(name, property::parent)) set(h, name, value);
    }
    // An empty picture stores nothing, which lets imagesc() get prepared axes before it has set
    // the mapping.
    if (picture.size() > 0) set_property(h, property::c_data, picture);
    return h;
}

// Spreads the image of the axes over the range of x and y, and hands the axes on.
M<double> stretched(const M<double>& h, const M<double>& x, const M<double>& y) {
    // An empty x leaves both limits untouched.
    if (x.size() > 0) {
        set_property(h, property::x_lim, limits_of(x));
        set_property(h, property::y_lim, limits_of(y));
    }
    return h;
}

M<double> unit_range() { return row_of(std::array{0.0, 1.0}); }

M<double> show_greys(const M<double>& picture, const M<double>& map, const M<double>& limits) {
    // A map that could not be made ends here, before the colormap or the axes are changed.
    if (failed(map)) return {};
    colormap(map);
    return imagesc(picture, limits);
}

// p is a colormap, a number of greys, the values for black and white, or empty for the picture's own range.
M<double> imshow_map(const M<double>& picture, const M<double>& p) {
    // A picture with a third dimension carries its own colours, so p is ignored unless it has
    // three columns, as a colormap has.
    if (is_true_colour(picture) && p.cols() != 3) return show(picture);
    if (p.length() > 2) {
        colormap(p);
        return show(picture);
    }
    if (p.length() == 1) return show_greys(picture, gray(p), unit_range());
    return show_greys(picture, gray(), p.length() == 2 ? p : limits_of(picture));
}

// A picture without colours of its own is drawn in greys over 0 to 1: that range has length 2, so
// imshow_map() takes it as the values for black and white.
M<double> imshow_one(const M<double>& picture) {
    return is_true_colour(picture) ? show(picture) : imshow_map(picture, unit_range());
}

M<double> show_planes(Arguments rgb) {
    const M<double> picture = cat(3, as_full(rgb[0]), as_full(rgb[1]), as_full(rgb[2]));
    return failed(picture) ? M<double>() : imshow_one(picture);
}

M<double> show_file(const M<double>& file) {
    M<double> picture, map;
    imread(file, i_o, picture, map);
    // Without pixels the colormap and the axes stay as they were.
    if (picture.size() == 0) return {};
    if (map.size() > 0) colormap(map);
    return show(picture);
}

// The items of imshow() that follow the coordinates.
M<double> show_data(Arguments data) {
    // The coordinates are already gone here: one item is a picture, two are a picture with its map
    // or range, three are the colour planes.
    if (data.size() == 1) return imshow_one(data[0]);
    if (data.size() == 2) return imshow_map(data[0], data[1]);
    if (data.size() == 3) return show_planes(data);
    report("imshow with more than 5 numeric vars not allowed");
    return {};
}

// Of three items the first two are coordinates when the first is a vector.
bool starts_with_coordinates(Arguments data) {
    // Four items leave two after the coordinates, five leave three. Of three items, a 1x2 first
    // one means x, y and a picture, while a 100x80 one is the first of three colour planes.
    return data.size() > 3 || (data.size() == 3 && (data[0].rows() == 1 || data[0].cols() == 1));
}

}  // namespace

M<double> image() { return image(nop_MM); }

M<double> image(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const Arguments items = arguments_of(args);
        // A lone item is the picture whatever its type; otherwise the leading data items are
        // counted. Below two there are no coordinates, and the pairs begin right after the
        // picture, if there is one.
        const int count = items.size() == 1 ? 1 : count_data_args(items);
        if (count < 2) return show(count == 1 ? items[0] : nop_M, items.subspan(count));
        if (items.size() > 2) return stretched(show(items[2], items.subspan(3)), items[0], items[1]);
        return refuse("image should have at least one parameter");
    });
}

M<double> imagesc(M<double> C) {
    return unwinding_refusals([&] {
        // The axes are prepared without a picture, so that the scaled mapping is in place before
        // the data arrives.
        const M<double> h = show(nop_M);
        set_text(h, property::c_data_mapping, "scaled");
        set_property(h, property::c_data, C);
        return h;
    });
}

M<double> imagesc(M<double> C, M<double> clim) {
    return unwinding_refusals([&] {
        const M<double> h = imagesc(C);
        set_property(h, property::c_lim, clim);
        return h;
    });
}

M<double> imagesc(M<double> x, M<double> y, M<double> C) {
    return unwinding_refusals([&] { return stretched(imagesc(C), x, y); });
}
M<double> imagesc(M<double> x, M<double> y, M<double> C, M<double> clim) {
    return unwinding_refusals([&] { return stretched(imagesc(C, clim), x, y); });
}

M<double> pcolor(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const int count = count_data_args(arguments_of(args));
        // The values are the last data item, behind x and y if these are given.
        const M<double> values = as_full(args.r(count));
        const Extremes range = finite_extremes(values);
        const int colours = colormap().rows();
        M<double> rows = make_array(shape_of(values));
        std::ranges::transform(real_parts(values), rows.pr,
                               [&](double value) { return range.nearest_colour(value, colours) + 1; });
        return count == 3 ? stretched(show(rows), args.r(1), args.r(2)) : show(rows);
    });
}

M<double> imshow(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const Arguments items = arguments_of(args);
        const Arguments data = items.first(count_data_args(items));
        const bool placed = starts_with_coordinates(data);
        // Without data items the first item is taken as a file name. Otherwise the coordinates are
        // left out here, and stretched() uses them once the picture is shown.
        const M<double> h =
            data.empty() && !items.empty() ? show_file(items[0]) : show_data(data.subspan(placed ? 2 : 0));
        if (!items.empty() && items.back().isstr() && text_of(items.back()) == "truesize") truesize();
        return placed ? stretched(h, data[0], data[1]) : h;
    });
}

M<double> subimage(const M<M<double>>& args) { return imshow(args); }

M<double> truesize() { return truesize(gcf()); }
M<double> truesize(M<double> fig) { return truesize(fig, 0); }

M<double> truesize(M<double> fig, M<double> size) {
    // figure() comes first, since set_on_axes() acts on whatever axes are current; without a
    // positive handle nothing is set.
    return figure(first_element(fig)).r() > 0 ? set_on_axes(property::size, size) : x_M;
}

M<double> getimage() { return getimage(gca()); }
M<double> getimage(M<double> h) { return get_property(first_element(h), property::c_data); }

M<double> getimage(i_o_t, Mr<double> x, Mr<double> y, Mr<double> A) { return getimage(gca(), i_o, x, y, A, l_M); }

M<double> getimage(M<double> h, i_o_t, Mr<double> x, Mr<double> y, Mr<double> A) {
    return getimage(h, i_o, x, y, A, l_M);
}

M<double> getimage(i_o_t, Mr<double> x, Mr<double> y, Mr<double> A, Mr<double> kind) {
    return getimage(gca(), i_o, x, y, A, kind);
}

M<double> getimage(M<double> h, i_o_t, Mr<double> x, Mr<double> y, Mr<double> A, Mr<double> kind) {
    const M<double> picture = getimage(h);
    unwinding_refusals([&] {
        // Both ranges are built before an output is written, so a refusal here leaves the outputs
        // as they were. A picture of 480 rows and 640 columns gives x = [1 640] and y = [1 480].
        const M<double> columns = row_of(std::array{1.0, 1.0 * picture.cols()});
        const M<double> rows = row_of(std::array{1.0, 1.0 * picture.rows()});
        A = picture;
        x = columns;
        y = rows;
        kind = is_true_colour(picture) ? true_colour_kind : picture.ndims == 2 ? indexed_kind : 0;
    });
    return x_M;
}

}  // namespace arraxis

/*
 * Turns a figure into a picture for the screen, for a file or for a captured array. paint_charts
 * lays down the background and the axes; with_controls adds the controls on top, and both capture
 * and print go through it. fit_figure_to works the other way round, changing the figure's size
 * until the data area has the size asked for.
 */
#include "vexa/paint/figure.h"

#include <filesystem>

#include "vexa/failure.h"
#include "vexa/images/image_file.h"
#include "vexa/images/pixels.h"
#include "vexa/model/units.h"
#include "vexa/paint/axes.h"
#include "vexa/paint/layout.h"
#include "vexa/ui/toolkit.h"
#include "vexa/ui/windows.h"

namespace vexa {
namespace {

Painting with_controls(const Object& figure) {
    // The painting keeps a reference, so the figure must outlive it.
    return [&figure](Canvas& canvas) {
        paint_charts(canvas, figure);
        for (const Control& control : controls_of(figure)) canvas.control(control);
    };
}

Raster picture_of(const Object& figure) { return toolkit().painted(picture_size(figure), with_controls(figure)); }

std::string unused_name(const Object& figure) {
    const std::string stem = "figure" + std::to_string(static_cast<int>(figure.handle));
    std::string name = stem + ".png";
    std::error_code ignored;
    // Figure 3 gets figure3.png, then figure3-2.png, figure3-3.png and so on. With the error code,
    // exists() does not throw, and a failed check counts as a free name.
    for (int k = 2; std::filesystem::exists(name, ignored); ++k) name = stem + "-" + std::to_string(k) + ".png";
    return name;
}

void resize(Object& object, Point growth) {
    Value position = position_in(object, "pixels");
    // Width and height stay at 1 pixel or more, however far the growth is negative.
    position.data[2] = std::max(position[2] + growth.x, 1.0);
    position.data[3] = std::max(position[3] + growth.y, 1.0);
    place_in_pixels(object, std::move(position));
}

}  // namespace

void paint_charts(Canvas& canvas, const Object& figure) {
    const Point size = picture_size(figure);
    canvas.polygon(Rect{0, 0, size.x, size.y}.corners(), figure_colour(figure), {});
    for (const Object* child : figure.children()) {
        if (child->kind == Kind::axes) paint_axes(canvas, *child);
    }
}

Value capture(const Object& figure) { return true_colours(picture_of(figure)); }

void print(Object& figure) {
    const std::string name = figure.get("FileName").empty() ? unused_name(figure) : figure.get("FileName").text();
    const std::string extension = extension_of(name);
    if (same_name(extension, "pdf"))
        return write_file(name, toolkit().pdf(picture_size(figure), with_controls(figure)));
    // The extension is checked before the picture is painted, so an unsuitable name fails without
    // that work.
    if (!same_name(extension, "png")) throw Failure{"Cannot print to " + name + ": the name must end in .png or .pdf"};
    const std::optional<std::string> bytes = toolkit().encoded(picture_of(figure), "png");
    if (!bytes) throw std::bad_alloc();
    write_file(name, *bytes);
}

void fit_figure_to(Object& axes, Point size) {
    // The margins depend a little on the size, through the ticks.
    constexpr int most_passes = 8;
    if (!axes.figure()) return;
    Object& figure = require(axes.figure()->handle);
    for (int pass = 0; pass < most_passes; ++pass) {
        // Each pass lays the axes out afresh and measures what is still missing. The loop ends
        // once nothing is, or after the last pass.
        const Rect area = layout_of(scene_of(axes)).area;
        const Point growth{std::round(size.x) - area.width, std::round(size.y) - area.height};
        if (growth == Point{}) return;
        if (axes.get("Units").is("normalized")) {
            const Value& share = axes.get("Position");
            // Normalized axes take a share of the figure, so the figure must grow by more: 50
            // missing pixels at a share of 0.5 need 100. The lower bound of 0.01 keeps the divisor
            // from zero.
            resize(figure, {growth.x / std::max(share[2], 0.01), growth.y / std::max(share[3], 0.01)});
        } else {
            resize(figure, growth);
            // Here the axes do not follow the figure's size, so both grow by the same amount.
            resize(axes, growth);
        }
    }
}

}  // namespace vexa

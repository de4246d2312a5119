/*
 * Paints the image of axes by working backwards from the picture. For each dot of a raster over
 * the visible data area, it finds the place on the floor of the axes, then the row and column
 * there, then the colour. Going through the axis scales dot by dot lets the image follow whatever
 * scale the axes have.
 */
#include "vexa/paint/image.h"

#include "vexa/images/pixels.h"
#include "vexa/model/units.h"

namespace vexa {
namespace {

// The part of the data area that is in the picture.
Rect visible_part(const Rect& area, Point picture) {
    // Limits the raster to what can be seen: an area from -20 to 80 becomes 0 to 80. An area
    // wholly outside gives a width or height of zero or less, on which paint_image returns.
    const Point corner{std::max(area.left, 0.0), std::max(area.top, 0.0)};
    return {corner.x, corner.y, std::min(area.right(), picture.x) - corner.x,
            std::min(area.bottom(), picture.y) - corner.y};
}

// Finds the row or column of the image at a fraction of an axis; -1 where there is none.
auto subscript_finder(const Scene& scene, const Layout& layout, int axis) {
    // The finder refers to a scale inside the layout, so it must not outlive it. Axis 0 counts
    // columns, dims[1], and axis 1 rows, dims[0].
    return [&scale = layout.scales[axis], span = image_span(scene.axes, axis),
            count = scene.axes.get("CData").dims[1 - axis]](double fraction) {
        const double along = fraction >= 0 && fraction <= 1 ? span.fraction_of(scale.at(fraction)) : -1;
        // Keeping along below 1 keeps the subscript below count: 0.99 of 4 columns gives 3.
        return along >= 0 && along < 1 ? static_cast<int>(along * count) : -1;
    };
}

}  // namespace

void paint_image(Canvas& canvas, const Scene& scene, const Layout& layout) {
    const Value& image = scene.axes.get("CData");
    const Rect place = visible_part(layout.area, picture_size(*scene.axes.figure()));
    if (image.empty() || place.width <= 0 || place.height <= 0) return;

    const bool scaled = scene.axes.get("CDataMapping").is("scaled");
    // Found once for the whole image, not again for each dot.
    const double full_intensity = image.dims[2] == 3 ? full_intensity_of(image) : 0;
    const auto pixel_at = [&](int row, int col) {
        if (image.dims[2] == 3) return true_colour_at(image, row, col, full_intensity);
        const double value = image.at(row, col);
        return pixel_of(scaled ? scene.colour_for(value) : scene.colormap[scene.colormap.row_of_index(value)]);
    };

    const auto col_at = subscript_finder(scene, layout, 0);
    const auto row_at = subscript_finder(scene, layout, 1);
    const double dots = canvas.resolution();
    Raster raster = blank_raster(static_cast<int>(place.width * dots), static_cast<int>(place.height * dots));
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            // Adding 0.5 samples the middle of a dot, not its corner.
            const Vec3 at = layout.projection.floor_at({place.left + (x + 0.5) / dots, place.top + (y + 0.5) / dots});
            const int col = col_at(at[0]);
            const int row = row_at(at[1]);
            // Dots beyond the image keep what blank_raster gave them.
            if (row >= 0 && col >= 0) raster.at(y, x) = pixel_at(row, col);
        }
    }
    canvas.image(raster, place);
}

}  // namespace vexa

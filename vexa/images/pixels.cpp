/*
 * Turns arrays into rasters and back. raster_of tells three kinds of image apart: three planes
 * give pixels that are colours, while grey levels and indices give 0-based rows of a palette, or
 * colours again when the map has more than 256 rows. The way back follows the same split:
 * true_colours suits a raster without a palette, indices_of and colormap_of together one that has
 * it.
 */
#include "vexa/images/pixels.h"

#include "vexa/geometry.h"
#include "vexa/model/colour.h"

namespace vexa {
namespace {

constexpr int largest_palette = 256;

template <class PixelAt>
Raster filled(const Value& image, const PixelAt& pixel_at) {
    Raster raster = blank_raster(image.cols(), image.rows());
    for (int col = 0; col < raster.width; ++col) {
        for (int row = 0; row < raster.height; ++row) raster.at(row, col) = pixel_at(row, col);
    }
    return raster;
}

// An image of nothing but ones fails the second test and counts as indices, so it shows the first
// row of the map.
bool holds_grey_levels(const Value& image) {
    return std::ranges::none_of(image.data, [](double value) { return value < 0 || value > 1; }) &&
           std::ranges::any_of(image.data, [](double value) { return value < 1; });
}

std::vector<Pixel> palette_of(const Colormap& map) {
    // Entries after the map's last row stay black. A map of more than 256 rows would write past
    // the end, so raster_of checks the size first.
    std::vector<Pixel> palette(largest_palette, pixel_of(black));
    for (int row = 0; row < map.size(); ++row) palette[row] = pixel_of(map[row]);
    return palette;
}

}  // namespace

double full_intensity_of(const Value& image) {
    return std::ranges::any_of(image.data, [](double value) { return value > 1; }) ? 255 : 1;
}

Pixel true_colour_at(const Value& image, int row, int col, double full_intensity) {
    const auto intensity = [&](int plane) { return confined(image.at(row, col, plane) / full_intensity, 0, 1); };
    return pixel_of(Rgb{intensity(0), intensity(1), intensity(2)});
}

Raster raster_of(const Value& image, const Value& colormap) {
    if (image.dims[2] == 3) {
        const double full = full_intensity_of(image);
        return filled(image, [&](int row, int col) { return true_colour_at(image, row, col, full); });
    }
    const bool grey = holds_grey_levels(image);
    const Colormap map(grey ? Value() : colormap);
    Raster raster = filled(image, [&](int row, int col) {
        // A grey level of 0.5 becomes round(127.5) + 1 = 129, and so row 128 of the ramp.
        return map.row_of_index(grey ? std::round(image.at(row, col) * 255) + 1 : image.at(row, col));
    });
    if (map.size() <= largest_palette) {
        raster.palette = palette_of(map);
    } else {
        // Up to here the pixels hold row numbers; each is replaced by its colour and the palette
        // stays unset.
        for (Pixel& pixel : raster.pixels) pixel = pixel_of(map[static_cast<int>(pixel)]);
    }
    return raster;
}

Value true_colours(const Raster& raster) {
    Value image = Value::zeros(raster.height, raster.width, 3);
    for (int col = 0; col < raster.width; ++col) {
        for (int row = 0; row < raster.height; ++row) {
            for (int plane = 0; plane < 3; ++plane)
                image.at(row, col, plane) = level_of(raster.at(row, col), plane) / 255.0;
        }
    }
    return image;
}

Value indices_of(const Raster& raster) {
    Value image = Value::zeros(raster.height, raster.width);
    for (int col = 0; col < raster.width; ++col) {
        for (int row = 0; row < raster.height; ++row) image.at(row, col) = raster.at(row, col) + 1;
    }
    return image;
}

Value colormap_of(const Raster& raster) {
    const int colours = static_cast<int>(raster.palette.size());
    // Pixels can exceed the palette: 16 colours and a highest pixel of 20 give 21 rows, the last
    // five black. ranges::max needs at least one pixel.
    Value map = Value::zeros(std::max(colours, static_cast<int>(std::ranges::max(raster.pixels)) + 1), 3);
    for (int row = 0; row < colours; ++row) {
        for (int plane = 0; plane < 3; ++plane) map.at(row, plane) = level_of(raster.palette[row], plane) / 255.0;
    }
    return map;
}

}  // namespace vexa

// Between arrays of intensities or indices and rasters.
#pragma once

#include "vexa/model/value.h"
#include "vexa/raster.h"

namespace vexa {

// What stands for full intensity in a true-colour image: 1, or 255 when a value exceeds 1.
double full_intensity_of(const Value& image);
Pixel true_colour_at(const Value& image, int row, int col, double full_intensity);

// The raster of m x n x 3 intensities, of m x n grey levels, or of m x n indices into a colormap.
Raster raster_of(const Value& image, const Value& colormap);

// Of a raster without a palette: height x width x 3 in 0..1.
Value true_colours(const Raster& raster);
// Of a raster with one: the 1-based indices, and the map in 0..1, padded so that it has a row for each of them.
Value indices_of(const Raster& raster);
Value colormap_of(const Raster& raster);

}  // namespace vexa

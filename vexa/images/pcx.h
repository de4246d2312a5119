// The PCX image format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vexa/raster.h"

namespace vexa {

// Reads 1, 2, 4, 8 and 24 bits a pixel. Gives nothing for a file that is short or corrupt.
std::optional<Raster> decoded_pcx(std::string_view bytes);
// Writes 8 bits a pixel with a palette, else 24. Gives nothing for a raster too large for the format.
std::optional<std::string> encoded_pcx(const Raster& raster);

}  // namespace vexa

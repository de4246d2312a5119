// The image formats that Qt reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vexa/raster.h"

namespace vexa::qt {

std::optional<Raster> decoded(std::string_view bytes, const char* format);
std::optional<std::string> encoded(const Raster& raster, const char* format);

}  // namespace vexa::qt

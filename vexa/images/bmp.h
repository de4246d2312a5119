// The check of a BMP file before the toolkit reads it, which would make up the pixels that are missing.
#pragma once

#include <string_view>

namespace vexa {

// Whether the file holds all the pixel data that its header announces.
bool is_whole_bmp(std::string_view bytes);

}  // namespace vexa

// Pictures made of pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "vexa/style.h"

namespace vexa {

// 0xAARRGGBB.
using Pixel = std::uint32_t;

inline Pixel pixel_of(unsigned red, unsigned green, unsigned blue) {
    return 0xff000000 | red << 16 | green << 8 | blue;
}

inline Pixel pixel_of(Rgb colour) {
    const auto level = [](double intensity) { return static_cast<unsigned>(intensity * 255 + 0.5); };
    return pixel_of(level(colour.red), level(colour.green), level(colour.blue));
}

// The level of plane 0, 1 or 2: red, green or blue.
inline std::uint8_t level_of(Pixel pixel, int plane) { return pixel >> (16 - 8 * plane) & 255; }

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels = {};   // row by row from the top; with a palette they are its 0-based indices
    std::vector<Pixel> palette = {};  // at most 256 colours

    Pixel& at(int row, int col) { return pixels[static_cast<std::size_t>(row) * width + col]; }
    Pixel at(int row, int col) const { return pixels[static_cast<std::size_t>(row) * width + col]; }
};

inline Raster blank_raster(int width, int height) {
    return {width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
}

}  // namespace vexa

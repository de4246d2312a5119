// What the fuzzers of image formats ask of a decoder: a raster that comes back is whole, with indices of at most a
// byte (the engine pads a palette that is too short for them), and it can be written in the format and read again.
#pragma once

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "vexa/raster.h"

namespace fuzzing {

// The engine's module keeps Qt's warnings about bad input to itself, and so do the fuzzers.
inline void silence_toolkit() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

using Decoder = std::optional<vexa::Raster> (*)(std::string_view bytes);
using Encoder = std::optional<std::string> (*)(const vexa::Raster& raster);

inline bool is_whole(const vexa::Raster& raster) {
    if (raster.width <= 0 || raster.height <= 0) return false;
    if (raster.pixels.size() != static_cast<std::size_t>(raster.width) * raster.height) return false;
    if (raster.palette.size() > 256) return false;
    for (const vexa::Pixel index : raster.pixels) {
        if (!raster.palette.empty() && index > 255) return false;
    }
    return true;
}

inline void check_decoder(std::string_view bytes, Decoder decoded, Encoder encoded) {
    const std::optional<vexa::Raster> raster = decoded(bytes);
    if (!raster) return;
    if (!is_whole(*raster)) {
        std::fprintf(stderr, "%d x %d raster of %zu pixels and %zu colours\n", raster->width, raster->height,
                     raster->pixels.size(), raster->palette.size());
        std::abort();
    }
    const std::optional<std::string> written = encoded(*raster);
    if (!written) return;
    const std::optional<vexa::Raster> again = decoded(*written);
    if (!again || !is_whole(*again) || again->width != raster->width || again->height != raster->height) std::abort();
}

}  // namespace fuzzing

// Reads any bytes as a BMP file, through the engine's check of the pixel data and the toolkit's decoder.
// Covers: vexa/images/bmp.cpp vexa/qt/codecs.cpp vexa/qt/conversions.cpp
#include "vexa/images/bmp.h"
#include "fuzz/support/raster_check.h"
#include "vexa/qt/codecs.h"

namespace {

std::optional<vexa::Raster> decoded(std::string_view bytes) {
    return vexa::is_whole_bmp(bytes) ? vexa::qt::decoded(bytes, "bmp") : std::nullopt;
}
std::optional<std::string> encoded(const vexa::Raster& raster) { return vexa::qt::encoded(raster, "bmp"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::silence_toolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_decoder({reinterpret_cast<const char*>(data), size}, decoded, encoded);
    return 0;
}

// Reads any bytes as a TIFF file, through the toolkit's decoder and the engine's watch on the TIFF library.
// Covers: vexa/qt/codecs.cpp vexa/qt/conversions.cpp
#include "fuzz/support/raster_check.h"
#include "vexa/qt/codecs.h"

namespace {

std::optional<vexa::Raster> decoded(std::string_view bytes) { return vexa::qt::decoded(bytes, "tiff"); }
std::optional<std::string> encoded(const vexa::Raster& raster) { return vexa::qt::encoded(raster, "tiff"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::silence_toolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_decoder({reinterpret_cast<const char*>(data), size}, decoded, encoded);
    return 0;
}

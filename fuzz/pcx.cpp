// Reads any bytes as a PCX file. What can be read must come back the same after being written.
// Covers: vexa/images/pcx.cpp
#include "vexa/images/pcx.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<vexa::Raster> raster = vexa::decoded_pcx({reinterpret_cast<const char*>(data), size});
    const std::optional<std::string> written = raster ? vexa::encoded_pcx(*raster) : std::nullopt;
    if (written && vexa::decoded_pcx(*written).value().pixels != raster->pixels) std::abort();
    return 0;
}

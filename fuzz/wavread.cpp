// Reads any bytes as a WAVE file. The samples must lie in range, be no more than the file holds, and leave it closed.
// Covers: textio/formats/wave.cpp textio/files/*.cpp
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "arraxis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv_set_error_handler([](const char*) {});
    qv_set_warning_handler([](const char*) {});
    std::ofstream("input.wav", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    const M<double> y = wavread(TM("input.wav"));
    const bool in_range =
        std::all_of(y.addr(), y.addr() + y.size(), [](double sample) { return std::fabs(sample) <= 1; });
    if (!in_range || static_cast<std::size_t>(y.size()) > size || !isempty(fopen(TM("all")))) std::abort();
    return 0;
}

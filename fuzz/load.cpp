// Loads any bytes as a MAT-file or an ASCII matrix. What arrives must be sound, and no larger than the file allows.
// Covers: textio/formats/*.cpp textio/formatted/scan_input.cpp textio/files/elements.cpp
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "arraxis.h"

namespace {

bool is_sound(const M<double>& x, std::size_t file_size) {
    constexpr std::size_t longest_skip_text = 64;
    for (int k = 0; x.issparse() && k < x.nnz; ++k) {
        if (x.ir[k] <= (k > 0 ? x.ir[k - 1] : -1) || x.ir[k] >= x.size()) return false;
    }
    return static_cast<std::size_t>(x.nnz) <= file_size + longest_skip_text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv_set_error_handler([](const char*) {});
    qv_set_warning_handler([](const char*) {});
    std::ofstream("input.mat", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    M<double> a("a", 0, 0), b, c;
    load(TM("input.mat"), &a, &b, &c);
    if (!is_sound(a, size) || !is_sound(b, size) || !is_sound(c, size)) std::abort();
    return 0;
}

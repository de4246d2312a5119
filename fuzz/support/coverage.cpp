// Passes GCC's reports of coverage on to libFuzzer, which understands only Clang's.
#include <cstdint>

namespace {

// libFuzzer takes the bytes of this section for counters.
[[gnu::section("__libfuzzer_extra_counters"), gnu::used]] std::uint8_t edge_counters[1 << 16];
std::uintptr_t previous_block = 0;

}  // namespace

extern "C" {

void __wrap___sanitizer_cov_trace_pc() {
    const auto block = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    ++edge_counters[(block ^ previous_block) % sizeof edge_counters];
    previous_block = block >> 1;
}

void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

}  // extern "C"

// The choice, at run time, of the vector instructions that the processor has.
#pragma once

inline namespace arraxis {

#ifdef __x86_64__

inline bool has_avx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
inline bool has_avx512() { return __builtin_cpu_supports("avx512f"); }

// With fma, a call of std::fma becomes one instruction; the build contracts no other product and sum into one.
template <class Loop>
[[gnu::target("avx2,fma"), gnu::flatten]] auto run_with_avx2(const Loop& loop) {
    return loop();
}

// Runs the loop in a second, wider compilation where that is possible. The results are the same either way.
template <class Loop>
auto run_widened(const Loop& loop) {
    return has_avx2() ? run_with_avx2(loop) : loop();
}

#else

template <class Loop>
auto run_widened(const Loop& loop) {
    return loop();
}

#endif

}  // namespace arraxis

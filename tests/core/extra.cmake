add_dependencies(core_tests moments)

# The statements again, built for a processor with fused multiply-adds by a compiler that may contract, where it runs.
include(CheckCXXSourceRuns)
set(CMAKE_REQUIRED_FLAGS -mfma)
check_cxx_source_runs("int main() { return __builtin_cpu_supports(\"fma\") ? 0 : 1; }" ARRAXIS_RUNS_FMA)
unset(CMAKE_REQUIRED_FLAGS)
if(ARRAXIS_RUNS_FMA)
    add_test_program(core_contracting_tests core arxrun32 ${CMAKE_CURRENT_LIST_DIR}/expression_test.cpp)
    target_compile_options(core_contracting_tests PRIVATE "SHELL:-O2 -mfma -ffp-contract=fast")
endif()

add_dependencies(core_tests moments)

# A refused block goes the same way whether a program links the shared library or the objects themselves.
add_executable(out_of_memory_objects_tests core/out_of_memory_test.cpp)
target_link_libraries(out_of_memory_objects_tests PRIVATE test_support arxrun32_objects numerical_libraries)
add_dependencies(out_of_memory_objects_tests libraries)
gtest_discover_tests(out_of_memory_objects_tests TEST_PREFIX objects. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     NO_PRETTY_VALUES PROPERTIES LABELS core ENVIRONMENT OPENBLAS_NUM_THREADS=1)

# The statements again, built for a processor with fused multiply-adds by a compiler that may contract, where it runs.
include(CheckCXXSourceRuns)
set(CMAKE_REQUIRED_FLAGS -mfma)
check_cxx_source_runs("int main() { return __builtin_cpu_supports(\"fma\") ? 0 : 1; }" ARRAXIS_RUNS_FMA)
unset(CMAKE_REQUIRED_FLAGS)
if(ARRAXIS_RUNS_FMA)
    add_test_program(core_contracting_tests core arxrun32 ${CMAKE_CURRENT_LIST_DIR}/expression_test.cpp)
    target_compile_options(core_contracting_tests PRIVATE "SHELL:-O2 -mfma -ffp-contract=fast")
endif()

add_dependencies(core_tests moments)

# A refused block goes the same way whether a program links the shared library or the objects themselves.
add_executable(out_of_memory_objects_tests core/out_of_memory_test.cpp)
target_link_libraries(out_of_memory_objects_tests PRIVATE test_support arxrun32_objects numerical_libraries)
add_dependencies(out_of_memory_objects_tests libraries)
gtest_discover_tests(out_of_memory_objects_tests TEST_PREFIX objects. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     NO_PRETTY_VALUES PROPERTIES LABELS core ENVIRONMENT OPENBLAS_NUM_THREADS=1)

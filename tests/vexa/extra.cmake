target_link_libraries(vexa_tests PRIVATE vexa)
target_compile_definitions(vexa_tests PRIVATE ENGINE_FILE="$<TARGET_SONAME_FILE_NAME:vexa>")

target_link_libraries(vexa_tests PRIVATE vexa)

if(TARGET linalg_internal_tests)
    target_sources(linalg_internal_tests PRIVATE linalg/matrices.cpp)
endif()

# Compiler settings shared by every target.

set(ARRAXIS_SANITIZER "" CACHE STRING "address (with UBSan), thread, or empty for the optimised build")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Results must not depend on whether the processor can fuse a multiplication with an addition.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-math-errno -fno-semantic-interposition)

if(ARRAXIS_SANITIZER STREQUAL "address")
    set(sanitizer_options -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr -fno-sanitize-recover=all)
    add_compile_options(-Og -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS ${sanitizer_options})
    add_link_options(${sanitizer_options})
elseif(ARRAXIS_SANITIZER STREQUAL "thread")
    add_compile_options(-O0 -g1 -fsanitize=thread)
    add_link_options(-fsanitize=thread)
else()
    add_compile_options(-O2 -ftree-vectorize $<$<CXX_COMPILER_ID:GNU>:-fvect-cost-model=dynamic>)
endif()

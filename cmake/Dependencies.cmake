# The installed libraries that the run-time library calls, gathered in the target numerical_libraries.

add_library(numerical_libraries INTERFACE)

foreach(name openblas sleef superlu fftw3)
    find_library(${name}_LIBRARY ${name} REQUIRED)
    target_link_libraries(numerical_libraries INTERFACE ${${name}_LIBRARY})
endforeach()

# These serve only a module that is loaded on first need.
find_library(arb_LIBRARY flint-arb REQUIRED)
find_library(flint_LIBRARY flint REQUIRED)

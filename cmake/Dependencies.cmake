# The installed libraries that the run-time library calls, gathered in the target numerical_libraries.

add_library(numerical_libraries INTERFACE)

# OpenBLAS's build on POSIX threads, which the library keeps on one thread (arith/blas_threads.cpp): of Debian's
# builds it alone may be called from several threads at once. Debian installs it beside the others, and the run path
# of the library finds it before whichever the system would choose; so too its reference BLAS interface, which SuperLU
# asks for, and which must be the same build.
set(blas_directory /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-pthread)
foreach(name blas openblas)
    find_library(pthread_${name}_LIBRARY ${name} PATHS ${blas_directory} NO_DEFAULT_PATH REQUIRED)
    target_link_libraries(numerical_libraries INTERFACE ${pthread_${name}_LIBRARY})
endforeach()

foreach(name sleef superlu fftw3)
    find_library(${name}_LIBRARY ${name} REQUIRED)
    target_link_libraries(numerical_libraries INTERFACE ${${name}_LIBRARY})
endforeach()

# These serve only a module that is loaded on first need.
find_library(arb_LIBRARY flint-arb REQUIRED)
find_library(flint_LIBRARY flint REQUIRED)

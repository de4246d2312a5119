# What `cmake --install` gives. Every path in it is relative, so that the installed tree may be moved.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(arxrun32 vexa PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(arxrun32 PROPERTIES INSTALL_RPATH "$ORIGIN;${blas_directory}" BUILD_WITH_INSTALL_RPATH ON)
target_compile_features(arxrun32 PUBLIC cxx_std_20)

install(TARGETS arxrun32 EXPORT Arraxis INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS vexa EXPORT Arraxis)
install(TARGETS arxrun32_arb vexa_qt DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/ TYPE INCLUDE)

set(package_directory ${CMAKE_INSTALL_LIBDIR}/cmake/Arraxis)
install(EXPORT Arraxis NAMESPACE Arraxis:: FILE ArraxisConfig.cmake DESTINATION ${package_directory})
write_basic_package_version_file(ArraxisConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ArraxisConfigVersion.cmake DESTINATION ${package_directory})

file(RELATIVE_PATH includes_from_libraries ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/arraxis.pc.in arraxis.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/arraxis.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

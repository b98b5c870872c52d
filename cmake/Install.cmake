# What `cmake --install` gives: the library, its headers, a CMake package and a pkg-config file.
# None of them names the prefix, so the installed tree can be moved.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/vrpki")
set(generated_dir "${PROJECT_BINARY_DIR}/generated")

install(TARGETS vrpki EXPORT vrpki INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(DIRECTORY include/vrpki TYPE INCLUDE)

install(EXPORT vrpki NAMESPACE vrpki:: FILE vrpkiConfig.cmake DESTINATION "${package_dir}")
write_basic_package_version_file("${generated_dir}/vrpkiConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES "${generated_dir}/vrpkiConfigVersion.cmake" DESTINATION "${package_dir}")

file(RELATIVE_PATH include_from_lib "${CMAKE_INSTALL_FULL_LIBDIR}"
     "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
configure_file(cmake/vrpki.pc.in "${generated_dir}/vrpki.pc" @ONLY)
install(FILES "${generated_dir}/vrpki.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

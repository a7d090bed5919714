# Installing tzprint: the program, the libraries with their headers under include/tzprint/
# (folder paths kept), the pattern catalogue, a CMake package (find_package(tzprint CONFIG))
# and a pkg-config file; and the Debian package of all of it (cpack -G DEB).
include(CMakePackageConfigHelpers)

get_property(_tz_libraries GLOBAL PROPERTY TZPRINT_LIBRARIES)
install(TARGETS ${_tz_libraries} tzplatform tzprint_library EXPORT tzprintTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tzprint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Shared libraries are found from the installed program, wherever the prefix is, and from
# each other (a run path serves only the file that carries it).
set_target_properties(tzprint PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(${_tz_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

# The data the program reads at run time, found relative to the installed program.
install(FILES ${PROJECT_SOURCE_DIR}/platform/db/patterns/tzprint.pat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tzprint/patterns)

# The CMake package: imported targets tzprint::tzprint (everything), tzprint::<folder>
# (tzprint::layout, tzprint::db, ...) and tzprint::platform; dependencies found again.
set(_tz_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tzprint)
install(EXPORT tzprintTargets NAMESPACE tzprint:: DESTINATION ${_tz_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tzprintConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/tzprintConfig.cmake INSTALL_DESTINATION ${_tz_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tzprintConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tzprintConfig.cmake ${PROJECT_BINARY_DIR}/tzprintConfigVersion.cmake
        DESTINATION ${_tz_cmake_dir})

# The pkg-config file, relocatable: the prefix is found from the file's own folder.
file(RELATIVE_PATH _tz_pc_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" _tz_pc_prefix "${_tz_pc_prefix}")
set(TZPRINT_PC_LIBS "")
foreach(_lib ${_tz_libraries})
  get_target_property(_out ${_lib} OUTPUT_NAME)
  string(APPEND TZPRINT_PC_LIBS " -l${_out}")
endforeach()
# Static archives need their dependencies on the link line; shared libraries carry them.
if(BUILD_SHARED_LIBS)
  set(TZPRINT_PC_REQUIRES "Requires.private")
  string(PREPEND TZPRINT_PC_LIBS " -Wl,--no-as-needed")   # the DXF library installs itself
else()
  set(TZPRINT_PC_REQUIRES "Requires")
endif()
set(TZPRINT_PC_PREFIX "\${pcfiledir}/${_tz_pc_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tzprint.pc.in ${PROJECT_BINARY_DIR}/tzprint.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tzprint.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The Debian package. Its run-time dependencies come from the program's shared libraries
# (dpkg-shlibdeps); building on the installed library needs the development packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tzprint)
set(CPACK_PACKAGE_VENDOR "tzprint")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Composes the printed sheets of town-planning drawings (DXF)")
set(CPACK_PACKAGE_CONTACT "tzprint maintainers <maintainers@tzprint.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei, libgeos-dev, libfreetype-dev, libfontconfig-dev, libcairo2-dev, pkg-config")
include(CPack)

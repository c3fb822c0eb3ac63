# Installation: every shared library of the project (the library and each host area, as
# they declared themselves through zel_shared_library), their public headers flat under
# include/ZELRbaDlgComponent/, the resources under share/ZELRbaDlgComponent/, the CMake
# package ZELRbaDlgComponent (targets ZEL::RbaDlgComponent, ZEL::Host and ZEL::<Area>)
# and the pkg-config file ZELRbaDlgComponent.pc. Nothing here names an area: a new one is
# installed as it is added.
include(CMakePackageConfigHelpers)

set(ZEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ZELRbaDlgComponent)
set(ZEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZELRbaDlgComponent)

get_property(ZEL_INSTALLED_LIBRARIES GLOBAL PROPERTY ZEL_SHARED_LIBRARIES)

# Two areas with a header of the same name would overwrite each other in the flat folder.
set(_zel_header_names)
foreach(target ${ZEL_INSTALLED_LIBRARIES})
  get_target_property(headers ${target} HEADER_SET)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    if(name IN_LIST _zel_header_names)
      message(FATAL_ERROR "Two public headers are named ${name} (the second in ${target}); installed headers share one folder")
    endif()
    list(APPEND _zel_header_names ${name})
  endforeach()
endforeach()

install(TARGETS ${ZEL_INSTALLED_LIBRARIES} ZELHost
  EXPORT ZELRbaDlgComponentTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${ZEL_INSTALL_INCLUDEDIR}
  FILE_SET generated_headers DESTINATION ${ZEL_INSTALL_INCLUDEDIR})

install(EXPORT ZELRbaDlgComponentTargets
  NAMESPACE ZEL::
  DESTINATION ${ZEL_INSTALL_CMAKEDIR})

install(DIRECTORY ${ZEL_RESOURCE_DIR}/
  DESTINATION ${ZEL_INSTALL_RESOURCEDIR}
  PATTERN README.md EXCLUDE)

# The package config finds again every package that a public header or a PUBLIC link
# needs (zel_find_package, zel_pkg_check_modules).
get_property(_zel_deps GLOBAL PROPERTY ZEL_PACKAGE_DEPENDENCIES)
list(REMOVE_DUPLICATES _zel_deps)
string(REPLACE ";" "\n" ZEL_PACKAGE_DEPENDENCIES "${_zel_deps}")
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/ZELRbaDlgComponentConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZELRbaDlgComponentConfig.cmake
  INSTALL_DESTINATION ${ZEL_INSTALL_CMAKEDIR}
  PATH_VARS ZEL_INSTALL_INCLUDEDIR ZEL_INSTALL_RESOURCEDIR)
# Before 1.0 a minor version may change the interface: 0.2.x accepts a request for 0.2.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/ZELRbaDlgComponentConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/ZELRbaDlgComponentConfig.cmake
  ${PROJECT_BINARY_DIR}/ZELRbaDlgComponentConfigVersion.cmake
  DESTINATION ${ZEL_INSTALL_CMAKEDIR})

# pkg-config: one module for the library and the whole host.
set(ZEL_PC_LIBS "-lZELRbaDlgComponent")
foreach(target ${ZEL_INSTALLED_LIBRARIES})
  if(NOT target STREQUAL "ZELRbaDlgComponent")
    get_target_property(output ${target} OUTPUT_NAME)
    string(APPEND ZEL_PC_LIBS " -l${output}")
  endif()
endforeach()
get_property(_zel_pc_requires GLOBAL PROPERTY ZEL_PKG_CONFIG_REQUIRES)
set(ZEL_PC_REQUIRES Qt6Widgets Qt6Gui Qt6Core ${_zel_pc_requires})
list(REMOVE_DUPLICATES ZEL_PC_REQUIRES)
string(REPLACE ";" " " ZEL_PC_REQUIRES "${ZEL_PC_REQUIRES}")
# Relocatable, like the package config: the prefix is found from the file's own folder.
file(RELATIVE_PATH ZEL_PC_PREFIX_FROM_PCFILEDIR /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/ZELRbaDlgComponent.pc.in
  ${PROJECT_BINARY_DIR}/ZELRbaDlgComponent.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ZELRbaDlgComponent.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

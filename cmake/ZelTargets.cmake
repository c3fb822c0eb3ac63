# Helpers shared by every folder's CMakeLists.txt.

include(GenerateExportHeader)

# Generated headers (the export headers) of every shared library, in one folder.
set(ZEL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# zel_shared_library(<target> EXPORT_NAME <name> HEADERS <public headers...>
#                    [GENERATED_HEADERS <headers written into ZEL_GENERATED_INCLUDE_DIR...>])
# What every shared library of the project has:
# - symbols hidden unless a class or function is marked, and a generated <target>_export.h
#   that defines the marker <TARGET>_EXPORT (ZELCore_export.h and ZELCORE_EXPORT for
#   ZELCore). Public classes are declared as `class ZELCORE_EXPORT ZELString`, public free
#   functions likewise;
# - the public headers and the export header as header file sets, installed flat under
#   include/ZELRbaDlgComponent/ (see cmake/ZelInstall.cmake);
# - C++20 as a usage requirement, the project's version in its file name and SONAME;
# - the name ZEL::<name>, the same in this build (an alias) and in the installed package.
function(zel_shared_library target)
  cmake_parse_arguments(ARG "" "EXPORT_NAME" "HEADERS;GENERATED_HEADERS" ${ARGN})
  string(TOUPPER ${target} upper)
  set(export_header ${ZEL_GENERATED_INCLUDE_DIR}/${target}_export.h)
  generate_export_header(${target} BASE_NAME ${upper} EXPORT_FILE_NAME ${export_header})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    EXPORT_NAME ${ARG_EXPORT_NAME}
    # Installed, the libraries find each other beside themselves.
    INSTALL_RPATH "$ORIGIN")
  target_compile_features(${target} PUBLIC cxx_std_20)
  foreach(header ${ARG_HEADERS})
    get_filename_component(dir ${header} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  target_sources(${target}
    PUBLIC FILE_SET HEADERS BASE_DIRS ${dirs} FILES ${ARG_HEADERS}
    PUBLIC FILE_SET generated_headers TYPE HEADERS BASE_DIRS ${ZEL_GENERATED_INCLUDE_DIR}
      FILES ${export_header} ${ARG_GENERATED_HEADERS})
  add_library(ZEL::${ARG_EXPORT_NAME} ALIAS ${target})
  set_property(GLOBAL APPEND PROPERTY ZEL_SHARED_LIBRARIES ${target})
endfunction()

# zel_find_package(<name> [<find_package arguments>...])
# find_package(... REQUIRED) for a package that a library uses in its public headers or
# links PUBLIC: the installed package config finds it again for the user's project.
# A package used only inside a shared library (PRIVATE) needs plain find_package.
# Its imported targets are global, so that every folder of the build sees them.
macro(zel_find_package name)
  find_package(${name} ${ARGN} REQUIRED GLOBAL)
  string(REPLACE ";" " " _zel_args "${name};${ARGN}")
  set_property(GLOBAL APPEND PROPERTY ZEL_PACKAGE_DEPENDENCIES "find_dependency(${_zel_args})")
endmacro()

# zel_pkg_check_modules(<prefix> <modules...>)
# The same for a pkg-config module, as the imported target PkgConfig::<prefix>; the
# modules also go to the Requires of ZELRbaDlgComponent.pc.
macro(zel_pkg_check_modules prefix)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
  string(REPLACE ";" " " _zel_args "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY ZEL_PACKAGE_DEPENDENCIES
    "find_dependency(PkgConfig)\npkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${_zel_args})")
  set_property(GLOBAL APPEND PROPERTY ZEL_PKG_CONFIG_REQUIRES ${ARGN})
endmacro()

function(zel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # g++ 12 at -O2 and above reports std::string's operator+ as an overlapping memcpy
  # (GCC bug 105329, fixed in 13): a false warning that would stop every release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ZEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# zel_host_area(NAME <target> DEPS <targets...>)
# A shared library made of every .cpp in the calling folder; its headers are public and
# installed, except <Name>TestSupport.h (hooks for the suites, on the build's include path
# only). DEPS are linked PUBLIC (other areas, Qt); link a private dependency with
# target_link_libraries(<target> PRIVATE ...) after the call.
function(zel_host_area)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # Hooks for the project's suites (<Name>TestSupport.h) stay out of the installed headers.
  list(FILTER headers EXCLUDE REGEX "TestSupport\\.h$")
  add_library(${ARG_NAME} SHARED ${sources})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  zel_warnings(${ARG_NAME})
  # ZELCore is ZEL::Core, installed as libZELRbaHostCore.so.<major>.<minor>: the host's
  # file names say whose they are.
  string(REGEX REPLACE "^ZEL" "" area ${ARG_NAME})
  set_target_properties(${ARG_NAME} PROPERTIES OUTPUT_NAME ZELRbaHost${area})
  zel_shared_library(${ARG_NAME} EXPORT_NAME ${area} HEADERS ${headers})
  set_property(GLOBAL APPEND PROPERTY ZEL_HOST_TARGETS ${ARG_NAME})
endfunction()

# Every host area target declared so far (all of them, once the areas are added).
function(zel_host_targets out)
  get_property(targets GLOBAL PROPERTY ZEL_HOST_TARGETS)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# zel_test_suite(NAME <target> DEPS <targets...> [FIXTURES <fixtures...>])
# One GoogleTest executable made of every .cpp in the calling folder, registered with CTest.
# FIXTURES names CTest fixtures (a server the suite talks to) that every test of the suite
# requires.
function(zel_test_suite)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;FIXTURES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${ARG_NAME}: no test sources yet")
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE zel_test_main ${ARG_DEPS})
  zel_warnings(${ARG_NAME})
  # The discovery script flattens every list it is given as PROPERTIES, so a value of several
  # elements (the environment, a list of fixtures) would reach CTest as stray name-value pairs.
  # The properties are therefore set from a file of our own that CTest reads after the
  # discovered tests, through the list of their names.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 TEST_LIST ${ARG_NAME}_TESTS)
  set(environment
    "QT_QPA_PLATFORM=offscreen"
    "ZELResourcePath=${ZEL_RESOURCE_DIR}"
    "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-home/config"
    "ZELSiteConfig=")
  set(properties "ENVIRONMENT [==[${environment}]==]")
  if(ARG_FIXTURES)
    string(APPEND properties " FIXTURES_REQUIRED [==[${ARG_FIXTURES}]==]")
  endif()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_properties.cmake")
  file(CONFIGURE OUTPUT "${file}" CONTENT [=[
if(@ARG_NAME@_TESTS)
  set_tests_properties(${@ARG_NAME@_TESTS} PROPERTIES @properties@)
endif()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

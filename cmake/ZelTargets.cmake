# Helpers shared by every folder's CMakeLists.txt.

include(GenerateExportHeader)

# Generated headers (the export headers) of every shared library, in one folder.
set(ZEL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# zel_shared_library(<target>)
# What every shared library of the project has: symbols hidden unless a class or function
# is marked, and a generated <target>_export.h that defines the marker <TARGET>_EXPORT
# (ZELCore_export.h and ZELCORE_EXPORT for ZELCore). Public classes are declared as
# `class ZELCORE_EXPORT ZELString`, public free functions likewise.
function(zel_shared_library target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  string(TOUPPER ${target} upper)
  generate_export_header(${target}
    BASE_NAME ${upper}
    EXPORT_FILE_NAME ${ZEL_GENERATED_INCLUDE_DIR}/${target}_export.h)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${ZEL_GENERATED_INCLUDE_DIR}>)
  set_property(TARGET ${target} APPEND PROPERTY ZEL_GENERATED_HEADERS ${ZEL_GENERATED_INCLUDE_DIR}/${target}_export.h)
endfunction()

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
# A shared library made of every .cpp in the calling folder; its headers are public.
function(zel_host_area)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${ARG_NAME} SHARED ${sources} ${headers})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  zel_warnings(${ARG_NAME})
  zel_shared_library(${ARG_NAME})
  set_property(GLOBAL APPEND PROPERTY ZEL_HOST_TARGETS ${ARG_NAME})
endfunction()

# Every host area target declared so far (all of them, once the areas are added).
function(zel_host_targets out)
  get_property(targets GLOBAL PROPERTY ZEL_HOST_TARGETS)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# zel_test_suite(NAME <target> DEPS <targets...>)
# One GoogleTest executable made of every .cpp in the calling folder, registered with CTest.
function(zel_test_suite)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${ARG_NAME}: no test sources yet")
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE zel_test_main ${ARG_DEPS})
  zel_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELResourcePath=${ZEL_RESOURCE_DIR};XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-home/config;ZELSiteConfig=")
endfunction()

# Helpers shared by every folder's CMakeLists.txt.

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
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELResourcePath=${ZEL_RESOURCE_DIR};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;ZELSiteConfig=")
endfunction()

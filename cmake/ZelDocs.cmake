# The API reference: `cmake --build --preset release --target docs` writes
# build/release/docs/html/index.html with Doxygen, from the public headers of the library
# and the host (every folder that declared itself through zel_shared_library) and the
# guides in docs/. Not part of the default build.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "docs: Doxygen not found; no docs target (scripts/bootstrap.sh installs it)")
  return()
endif()
find_package(Python3 COMPONENTS Interpreter QUIET)

get_property(_zel_doc_libraries GLOBAL PROPERTY ZEL_SHARED_LIBRARIES)
set(_zel_doc_inputs ${PROJECT_SOURCE_DIR}/docs/USING.md ${PROJECT_SOURCE_DIR}/examples/material-panel)
foreach(target ${_zel_doc_libraries})
  get_target_property(headers ${target} HEADER_SET)
  get_target_property(generated ${target} HEADER_SET_generated_headers)
  list(APPEND _zel_doc_inputs ${headers} ${generated})
endforeach()

set(DOXYGEN_PROJECT_NAME ZELRbaDlgComponent)
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_PROJECT_BRIEF "Dialog controls for rendering editors, and their host platform")
set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/docs)
set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/USING.md)
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_EXTRACT_STATIC YES)
set(DOXYGEN_HIDE_UNDOC_RELATIONS NO)
set(DOXYGEN_FULL_PATH_NAMES NO)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_HAVE_DOT NO)
set(DOXYGEN_QUIET YES)
# Comments mention <placeholders> that Doxygen takes for HTML tags: its remarks go to a file.
set(DOXYGEN_WARN_LOGFILE ${PROJECT_BINARY_DIR}/docs/doxygen-warnings.log)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
set(DOXYGEN_FILE_PATTERNS *.h *.cpp *.md)
set(DOXYGEN_EXAMPLE_PATH ${PROJECT_SOURCE_DIR}/examples)
# The export macros mean nothing to a reader.
set(DOXYGEN_ENABLE_PREPROCESSING YES)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_EXPAND_ONLY_PREDEF YES)
set(DOXYGEN_PREDEFINED "ZEL_DOXYGEN")
foreach(target ${_zel_doc_libraries})
  string(TOUPPER ${target} upper)
  list(APPEND DOXYGEN_PREDEFINED "${upper}_EXPORT=")
endforeach()
# The headers are commented with plain // comments: the filter reads them as Doxygen's.
if(Python3_Interpreter_FOUND)
  set(DOXYGEN_INPUT_FILTER "${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/doxygen-filter.py")
endif()

doxygen_add_docs(docs ${_zel_doc_inputs} COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/html")

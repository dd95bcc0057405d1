# The project's warning set, in one place for every build (gcc, clang,
# mingw-w64). It is applied to the project's own targets only: Qt's and
# GoogleTest's headers come in as system headers (imported targets, or
# add_subdirectory(... SYSTEM)), so their warnings do not count.
#
#   TORVANE_WERROR  turn every warning into an error (on in `./dev.sh test`)

option(TORVANE_WERROR "Treat warnings in the project's own code as errors" OFF)

set(TORVANE_WARNING_FLAGS
  -Wall -Wextra -Wpedantic
  -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wformat=2
  -Wimplicit-fallthrough)
if(CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports a false overlap in libstdc++'s own std::string code when it
  # inlines it at -O2 (GCC bug 105329; seen in the mingw-w64 Release build).
  # Only there, so clang-tidy, which reads the native compile commands, never
  # meets a GCC-only option.
  list(APPEND TORVANE_WARNING_FLAGS -Wno-restrict)
endif()

# Adds the warning set to one target.
function(torvane_warnings target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${TORVANE_WARNING_FLAGS}>
    $<$<BOOL:${TORVANE_WERROR}>:-Werror>)
endfunction()

# Adds the warning set to every target defined in `dir` and the folders
# below it that belong to this project (a folder outside the source tree,
# such as GoogleTest built from /usr/src, is left alone). Called once at the
# end of the top CMakeLists, so a new target gets the warnings by itself.
function(torvane_warnings_in dir)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    torvane_warnings(${target})
  endforeach()
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
    if(inside)
      torvane_warnings_in(${subdir})
    endif()
  endforeach()
endfunction()

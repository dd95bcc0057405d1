# Install-time part of WindowsPackage.cmake: copies every DLL that the bundle's
# programs and plugins import, and what those DLLs import in turn, from the
# given folders into the bundle. The imports are read with objdump; Windows
# matches DLL names without regard to case, so the names are matched the same
# way against the files in the folders. A name found in none of them must be a
# part of Windows itself.
#   TORVANE_BUNDLE_ROOT     the bundle's folder
#   TORVANE_BUNDLE_FILES    programs and plugins, relative to the root
#   TORVANE_BUNDLE_DIRS     folders to take DLLs from
#   TORVANE_OBJDUMP         objdump for PE files
#   TORVANE_STRIP           strip for PE files: the copies lose their symbols

cmake_policy(SET CMP0011 NEW)  # a policy scope of its own
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in an install script

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${TORVANE_OBJDUMP}")

# Every DLL the folders offer, by its name in lower case.
set(offered)
foreach(dir IN LISTS TORVANE_BUNDLE_DIRS)
  file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.dll" "${dir}/*.DLL")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" key)
    if(NOT DEFINED "offer_${key}")
      set("offer_${key}" "${dll}")
    endif()
  endforeach()
endforeach()

set(queue)
foreach(f IN LISTS TORVANE_BUNDLE_FILES)
  list(APPEND queue "${TORVANE_BUNDLE_ROOT}/${f}")
endforeach()
set(done)
set(system)
while(queue)
  list(POP_FRONT queue file)
  file(GET_RUNTIME_DEPENDENCIES
    LIBRARIES "${file}"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR imports)
  foreach(name IN LISTS imports resolved)
    get_filename_component(name "${name}" NAME)
    string(TOLOWER "${name}" key)
    if(key IN_LIST done)
      continue()
    endif()
    list(APPEND done "${key}")
    if(DEFINED "offer_${key}")
      file(INSTALL "${offer_${key}}" DESTINATION "${TORVANE_BUNDLE_ROOT}")
      get_filename_component(copied "${offer_${key}}" NAME)
      execute_process(COMMAND "${TORVANE_STRIP}" --strip-unneeded "${TORVANE_BUNDLE_ROOT}/${copied}"
        RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR "cannot strip ${copied}")
      endif()
      list(APPEND queue "${TORVANE_BUNDLE_ROOT}/${copied}")
    elseif(key MATCHES "^(qt6|lib)")
      message(FATAL_ERROR "${name}, which ${file} needs, is in none of: ${TORVANE_BUNDLE_DIRS}")
    else()
      list(APPEND system "${name}")
    endif()
  endforeach()
endwhile()
list(SORT system)
message(STATUS "Left to Windows: ${system}")

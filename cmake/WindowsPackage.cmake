# Torvane for Windows as a zip: Torvane.exe, the Qt DLLs and plugins it loads,
# the mingw-w64 runtime DLLs, the licence texts and a short README.txt.
#   cmake --build --preset win --target package   ->  Torvane-1.02-win64.zip
# The DLL set is computed from the program and the plugins (objdump reads
# their imports, BundleDlls.cmake follows them), never typed in.

get_target_property(_qt_bin_hint Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT _qt_bin_hint)
  get_target_property(_qt_bin_hint Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(TORVANE_QT_BIN "${_qt_bin_hint}" DIRECTORY)
get_filename_component(TORVANE_QT_PREFIX "${TORVANE_QT_BIN}" DIRECTORY)

# Where the mingw-w64 runtime DLLs live: beside libstdc++-6.dll and
# libwinpthread-1.dll as the compiler finds them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE _stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE _winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_stdcxx_dir "${_stdcxx}" DIRECTORY)
get_filename_component(_winpthread_dir "${_winpthread}" DIRECTORY)
if(NOT EXISTS "${_stdcxx}" OR NOT EXISTS "${_winpthread}")
  message(FATAL_ERROR "mingw-w64 runtime DLLs not found (${_stdcxx}, ${_winpthread})")
endif()
find_program(TORVANE_OBJDUMP NAMES ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-objdump objdump REQUIRED)
find_program(TORVANE_STRIP NAMES ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-strip strip REQUIRED)
# Torvane.exe goes in without its symbols too.
set(CPACK_STRIP_FILES ON)

install(TARGETS Torvane RUNTIME DESTINATION .)
install(FILES "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>" DESTINATION platforms)
install(FILES "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>" DESTINATION styles)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/windows/README.txt" DESTINATION .)
if(EXISTS "${CMAKE_SOURCE_DIR}/LICENSE")
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
endif()
install(DIRECTORY "${TORVANE_QT_PREFIX}/licenses/" DESTINATION licenses/Qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses/mingw-w64 RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses/mingw-w64 RENAME mingw-w64-runtime.txt)

install(CODE "
  set(TORVANE_BUNDLE_ROOT \"\${CMAKE_INSTALL_PREFIX}\")
  if(DEFINED ENV{DESTDIR})
    set(TORVANE_BUNDLE_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  endif()
  set(TORVANE_BUNDLE_FILES Torvane.exe
    \"platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>\"
    \"styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>\")
  set(TORVANE_BUNDLE_DIRS \"${TORVANE_QT_BIN}\" \"${_stdcxx_dir}\" \"${_winpthread_dir}\")
  set(TORVANE_OBJDUMP \"${TORVANE_OBJDUMP}\")
  set(TORVANE_STRIP \"${TORVANE_STRIP}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/BundleDlls.cmake\")
")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Torvane)
set(CPACK_PACKAGE_VENDOR "The Torvane developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "Torvane-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}")
include(CPack)

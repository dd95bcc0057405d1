# Torvane for Windows as a zip: Torvane.exe, the Qt DLLs and plugins it loads,
# the mingw-w64 runtime DLLs, the tools Torvane runs (vcdimager.exe and
# vcdxbuild.exe, and cdrecord.exe, ffmpeg.exe and ffprobe.exe where they were
# built), the licence texts and a README.txt.
#   cmake --build --preset win --target package   ->  Torvane-1.02-win64.zip
# The DLL set is computed from the programs and the plugins (objdump reads
# their imports, BundleDlls.cmake follows them), never typed in.
# The installer (packaging/windows/make-msi.sh) is made from this zip.
#
# TORVANE_WIN_TOOLS: the install folders of the tools built for Windows
# (cmake/build-vcdimager-mingw.sh, cmake/build-cdrecord-mingw.sh,
# cmake/build-ffmpeg-mingw.sh), each with
# bin/<tool>.exe, licenses/ and source/ (the Debian source packages it was
# built from). Their programs go beside Torvane.exe, their licences into
# licenses/<tool>/. Empty: a zip without the tools.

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

set(TORVANE_WIN_TOOLS "$ENV{TORVANE_WIN_TOOLS}" CACHE STRING
  "Install folders of the Windows builds of the tools to bundle (a list)")

# "<Source> <Version>" of every Debian source package in a prefix's source/,
# with what the build took of it where that was the upstream tarball alone
# (source/packages: "<package> <version> upstream-only"), and loudly where
# that was for want of Debian's tarball.
function(torvane_source_versions prefix out)
  set(lines)
  set(upstream_only)
  if(EXISTS "${prefix}/source/packages")
    file(STRINGS "${prefix}/source/packages" upstream_only REGEX " upstream-only$")
  endif()
  file(GLOB dscs LIST_DIRECTORIES false "${prefix}/source/*.dsc")
  foreach(dsc IN LISTS dscs)
    file(STRINGS "${dsc}" source REGEX "^Source: ")
    file(STRINGS "${dsc}" version REGEX "^Version: ")
    string(REPLACE "Source: " "" source "${source}")
    string(REPLACE "Version: " "" version "${version}")
    set(line "  ${source} ${version}")
    if("${source} ${version} upstream-only" IN_LIST upstream_only)
      string(APPEND line " (its upstream tarball only, without Debian's changes)")
    endif()
    # A fallback build ("<package> <version> <file>" in source/fallback): the
    # archive lacked Debian's tarball when it was built.
    if(EXISTS "${prefix}/source/fallback")
      file(STRINGS "${prefix}/source/fallback" fallback REGEX "^${source} ")
      if(fallback)
        string(APPEND line " WARNING: a fallback build, as Debian's archive did not have its debian tarball")
        message(WARNING "${prefix} is a fallback build of ${source} ${version}, made without Debian's changes")
      endif()
    endif()
    list(APPEND lines "${line}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# A copyright file as licenses/<dest>/<name>.txt, with the text of every
# licence it names under /usr/share/common-licenses/ beside it.
function(torvane_install_copyright file dest name)
  install(FILES "${file}" DESTINATION "${dest}" RENAME "${name}.txt")
  file(READ "${file}" text)
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" named "${text}")
  list(REMOVE_DUPLICATES named)
  foreach(licence IN LISTS named)
    if(NOT EXISTS "${licence}")
      message(FATAL_ERROR "${file} names ${licence}, which is not here")
    endif()
    get_filename_component(licence_name "${licence}" NAME)
    # The text itself: some names are links to another version's file.
    get_filename_component(licence_text "${licence}" REALPATH)
    install(FILES "${licence_text}" DESTINATION "${dest}" RENAME "${licence_name}.txt")
  endforeach()
endfunction()

torvane_source_versions("${TORVANE_QT_PREFIX}" _qt_sources)
if(NOT _qt_sources)
  message(FATAL_ERROR "${TORVANE_QT_PREFIX}/source holds no Debian source package (.dsc) of Qt")
endif()
set(TORVANE_SOURCE_VERSIONS "${_qt_sources}")
set(_tool_exes)
set(_tool_bins)
set(TORVANE_TOOLS_TEXT)
foreach(tool_prefix IN LISTS TORVANE_WIN_TOOLS)
  file(GLOB exes LIST_DIRECTORIES false "${tool_prefix}/bin/*.exe")
  torvane_source_versions("${tool_prefix}" versions)
  if(NOT exes OR NOT versions OR NOT IS_DIRECTORY "${tool_prefix}/licenses")
    message(FATAL_ERROR "${tool_prefix} is no tool build: it needs bin/*.exe, licenses/ and source/*.dsc")
  endif()
  # The tool's name: the folder's name up to its version, e.g. vcdimager of
  # vcdimager-2.0.1-mingw64-<key>.
  get_filename_component(name "${tool_prefix}" NAME)
  string(REGEX MATCH "-[0-9][^-]*" tool_version "${name}")
  string(SUBSTRING "${tool_version}" 1 -1 tool_version)
  string(REGEX REPLACE "-[0-9].*$" "" name "${name}")
  install(PROGRAMS ${exes} DESTINATION .)
  install(DIRECTORY "${tool_prefix}/licenses/" DESTINATION "licenses/${name}")
  foreach(exe IN LISTS exes)
    get_filename_component(exe_name "${exe}" NAME)
    list(APPEND _tool_exes "${exe_name}")
    if(name STREQUAL "ffmpeg")
      # FFmpeg's licence depends on how it was configured: the README says
      # LGPL 2.1 or later, true only of a build without its GPL, version 3
      # and non-free parts.
      file(STRINGS "${tool_prefix}/versions" configuration REGEX "^configuration: ")
      if(NOT configuration OR configuration MATCHES "--enable-(gpl|version3|nonfree)")
        message(FATAL_ERROR "${tool_prefix}/versions shows no LGPL 2.1 configuration of FFmpeg: ${configuration}")
      endif()
      string(APPEND TORVANE_TOOLS_TEXT
        "  ${exe_name} (FFmpeg ${tool_version}, LGPL 2.1 or later; licences in licenses\\${name})\n")
    else()
      string(APPEND TORVANE_TOOLS_TEXT "  ${exe_name} (licences in licenses\\${name})\n")
    endif()
  endforeach()
  list(APPEND _tool_bins "${tool_prefix}/bin")
  list(APPEND TORVANE_SOURCE_VERSIONS ${versions})
endforeach()
if(NOT "cdrecord.exe" IN_LIST _tool_exes)
  string(APPEND TORVANE_TOOLS_TEXT
    "  (no cdrecord.exe: to burn, put a cdrecord.exe for Windows beside Torvane.exe)\n")
endif()
if(NOT "vcdimager.exe" IN_LIST _tool_exes)
  string(APPEND TORVANE_TOOLS_TEXT
    "  (no vcdimager.exe: to make images, put a vcdimager.exe for Windows beside Torvane.exe)\n")
endif()
if(NOT "ffmpeg.exe" IN_LIST _tool_exes)
  string(APPEND TORVANE_TOOLS_TEXT
    "  (no ffmpeg.exe: to convert other videos, put an ffmpeg.exe and ffprobe.exe for Windows beside Torvane.exe)\n")
endif()
# Qt's own texts (buttons, file dialogs) in the languages that Qt has a
# catalogue for: the catalogues of the Qt the program is built with, from its
# translations folder, or where that Qt was built without qttranslations,
# those that cmake/build-qt6-translations-mingw.sh built from Debian's
# qt6-translations source of the very same version (TORVANE_QT_TRANSLATIONS,
# its prefix), which then go with their licence into licenses/Qt-translations
# and with their source package into the sources zip. They go into
# translations\ beside Torvane.exe, where the program looks for them (the
# other languages' Qt texts are built into the program). Without either,
# they are left out, loudly: never shipped without their source.
set(TORVANE_QT_TRANSLATIONS "$ENV{TORVANE_QT_TRANSLATIONS}" CACHE PATH
  "Prefix of cmake/build-qt6-translations-mingw.sh: Qt's catalogues, their licence and source")
set(_qt_catalogues)
foreach(language IN LISTS TORVANE_LANGUAGES)
  if(NOT language IN_LIST TORVANE_QT_TEXT_LANGUAGES)
    list(APPEND _qt_catalogues qtbase_${language}.qm)
  endif()
endforeach()
set(_qt_translations "${TORVANE_QT_PREFIX}/translations")
set(TORVANE_QT_TRANSLATIONS_TEXT "")
if(NOT EXISTS "${_qt_translations}/qtbase_zh_CN.qm")
  set(_qt_translations)
  if(TORVANE_QT_TRANSLATIONS)
    get_filename_component(_name "${TORVANE_QT_TRANSLATIONS}" NAME)
    string(REGEX MATCH "^qt6-translations-([0-9.]+)-" _match "${_name}")
    torvane_source_versions("${TORVANE_QT_TRANSLATIONS}" _translation_sources)
    if(NOT _match OR NOT CMAKE_MATCH_1 VERSION_EQUAL Qt6_VERSION OR NOT _translation_sources
       OR NOT IS_DIRECTORY "${TORVANE_QT_TRANSLATIONS}/licenses")
      message(FATAL_ERROR "${TORVANE_QT_TRANSLATIONS} is no build of Qt ${Qt6_VERSION}'s catalogues "
        "(cmake/build-qt6-translations-mingw.sh): it needs translations/, licenses/ and source/*.dsc")
    endif()
    set(_qt_translations "${TORVANE_QT_TRANSLATIONS}/translations")
    install(DIRECTORY "${TORVANE_QT_TRANSLATIONS}/licenses/" DESTINATION licenses/Qt-translations)
    list(APPEND TORVANE_SOURCE_VERSIONS ${_translation_sources})
  else()
    message(WARNING "Qt's own catalogues (${_qt_catalogues}) are left out: ${TORVANE_QT_PREFIX} has none "
      "and TORVANE_QT_TRANSLATIONS names no build of cmake/build-qt6-translations-mingw.sh. Qt's buttons "
      "and file dialogs stay English in those languages.")
    string(APPEND TORVANE_QT_TRANSLATIONS_TEXT
      "Qt's own texts (buttons, file dialogs) are not translated in this build: their catalogues\n"
      "were left out, as their source package was not at hand.\n\n")
  endif()
endif()
if(_qt_translations)
  foreach(catalogue IN LISTS _qt_catalogues)
    if(NOT EXISTS "${_qt_translations}/${catalogue}")
      message(FATAL_ERROR "Qt's catalogue ${catalogue} is not in ${_qt_translations}")
    endif()
    install(FILES "${_qt_translations}/${catalogue}" DESTINATION translations)
  endforeach()
endif()
list(JOIN TORVANE_SOURCE_VERSIONS "\n" TORVANE_SOURCE_VERSIONS)
set(TORVANE_VERSION "${PROJECT_VERSION}")
configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in" "${CMAKE_BINARY_DIR}/README.txt" @ONLY)

install(TARGETS Torvane RUNTIME DESTINATION .)
install(FILES "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>" DESTINATION platforms)
install(FILES "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>" DESTINATION styles)
install(FILES "${CMAKE_BINARY_DIR}/README.txt" DESTINATION .)
if(EXISTS "${CMAKE_SOURCE_DIR}/LICENSE")
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
endif()
install(DIRECTORY "${TORVANE_QT_PREFIX}/licenses/" DESTINATION licenses/Qt)

torvane_install_copyright(/usr/share/doc/gcc-mingw-w64-base/copyright licenses/mingw-w64 gcc-runtime)
torvane_install_copyright(/usr/share/doc/mingw-w64-common/copyright licenses/mingw-w64 mingw-w64-runtime)

install(CODE "
  set(TORVANE_BUNDLE_ROOT \"\${CMAKE_INSTALL_PREFIX}\")
  if(DEFINED ENV{DESTDIR})
    set(TORVANE_BUNDLE_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  endif()
  set(TORVANE_BUNDLE_FILES Torvane.exe
    \"platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>\"
    \"styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>\"
    ${_tool_exes})
  set(TORVANE_BUNDLE_DIRS \"${TORVANE_QT_BIN}\" \"${_stdcxx_dir}\" \"${_winpthread_dir}\" ${_tool_bins})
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

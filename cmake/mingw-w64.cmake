# Cross-build for 64-bit Windows with Debian's mingw-w64 (posix threads);
# the programs run under wine.
# The compilers and the cross root are those Qt itself is built with.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-qt.cmake)
# ctest runs every test program through wine (dev.sh sets up a throwaway,
# headless prefix).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
if(TORVANE_WITH_QT)
  # Against the project's own Qt for mingw-w64 (cmake/build-qt-mingw.sh): its
  # prefix is searched like the cross root. The programs share Qt's C++
  # runtime DLLs; the tests find them through WINEPATH (dev.sh).
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
else()
  # The Qt-free build links the runtime statically, so its programs run under
  # wine without copying DLLs.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()

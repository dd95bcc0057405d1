// main() of the Qt-free test programs in the Windows build, run under wine.
// Once RUN_ALL_TESTS has returned, every result is printed and final; the
// program then ends at once. A test program under wine has been seen, now
// and then, to finish all its cases and never exit: the stage would wait for
// CTest's timeout and fail on a run whose every case passed.
#include <windows.h>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(rc));
  return rc;
}

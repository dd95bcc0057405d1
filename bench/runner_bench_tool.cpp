// The console tool of the runner's benchmark.
//   lines N       N lines of 64 bytes (with the line end) through stdio
//   latency N MS  N lines "t <steady clock in ns>", one every MS milliseconds
//   silent MS     "begin", silence for MS milliseconds, "end"
//   pieces N B    B bytes without a line end, in pieces of N bytes, each one
//                 once the reader has taken everything before it
//   trickle N B MS  B bytes in pieces of N bytes, one every MS milliseconds,
//                 then the line end and "t <steady clock in ns>" as it ends
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

long long Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "lines") == 0) {
    const unsigned long n = std::strtoul(argv[2], nullptr, 10);
    for (unsigned long i = 0; i < n; ++i) {
      std::printf("line %07lu abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVW\n", i);
    }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "latency") == 0) {
    const int n = std::atoi(argv[2]);
    const auto pause = std::chrono::milliseconds(std::atoi(argv[3]));
    for (int i = 0; i < n; ++i) {
      std::this_thread::sleep_for(pause);
      std::printf("t %lld\n", Now());
      std::fflush(stdout);
    }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "silent") == 0) {
    std::printf("begin\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    std::printf("end\n");
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "pieces") == 0) {
    const size_t piece = std::strtoul(argv[2], nullptr, 10);
    size_t left = std::strtoul(argv[3], nullptr, 10);
    char text[65536];
    std::memset(text, 'x', sizeof text);
    while (left > 0 && piece > 0 && piece <= sizeof text) {
      // Each piece a read of its own: wait until the pipe is empty.
      for (int waiting = 1; ioctl(1, FIONREAD, &waiting) == 0 && waiting > 0;) usleep(50);
      const size_t n = left < piece ? left : piece;
      if (write(1, text, n) != static_cast<ssize_t>(n)) return 1;
      left -= n;
    }
    return 0;
  }
  if (argc == 5 && std::strcmp(argv[1], "trickle") == 0) {
    const size_t piece = std::strtoul(argv[2], nullptr, 10);
    size_t left = std::strtoul(argv[3], nullptr, 10);
    const auto pause = std::chrono::milliseconds(std::atoi(argv[4]));
    char text[65536];
    std::memset(text, 'x', sizeof text);
    for (bool first = true; left > 0 && piece > 0 && piece <= sizeof text; first = false) {
      if (!first) std::this_thread::sleep_for(pause);
      const size_t n = left < piece ? left : piece;
      if (write(1, text, n) != static_cast<ssize_t>(n)) return 1;
      left -= n;
    }
    std::printf("\nt %lld\n", Now());
    return 0;
  }
  std::fprintf(stderr,
               "usage: runner_bench_tool lines N | latency N MS | silent MS | pieces N BYTES | trickle N BYTES MS\n");
  return 2;
}

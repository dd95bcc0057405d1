// The console tool of the runner's benchmark.
//   lines N       N lines of 64 bytes (with the line end) through stdio
//   latency N MS  N lines "t <steady clock in ns>", one every MS milliseconds
//   silent MS     "begin", silence for MS milliseconds, "end"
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
  std::fprintf(stderr, "usage: runner_bench_tool lines N | latency N MS | silent MS\n");
  return 2;
}

// Start-up: from exec to the main window shown (offscreen), and the peak
// resident memory (VmHWM) at that moment, of Torvane's start
// (ui_startup_torvane) against a minimal Qt Widgets program showing one empty
// window (ui_startup_empty). The two run alternately; medians are reported.
// For reference, the same minimal window holding one label (the first text of
// a process brings up the font machinery) runs alongside.
// Usage: bench_ui_startup [runs per side, default 20]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Load1() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

std::string OwnFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  std::string self(path, static_cast<size_t>(n));
  return self.substr(0, self.rfind('/') + 1);
}

struct Start {
  double ms;      // exec to the first frame shown
  double peakMb;  // VmHWM then
};

Start Launch(const std::string& program, const char* arg = nullptr) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  // Qt's warnings of a session without XDG_RUNTIME_DIR would fill the report.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg), nullptr};
  pid_t pid = 0;
  const long long begin = NowNs();
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "bench_ui_startup: cannot start %s\n", program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long shown = 0;
  long peakKb = 0;
  const size_t at = out.find("shown ");
  if (at == std::string::npos || std::sscanf(out.c_str() + at, "shown %lld %ld", &shown, &peakKb) != 2 ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_ui_startup: %s did not report its window (output: %s)\n", program.c_str(), out.c_str());
    std::exit(1);
  }
  return {static_cast<double>(shown - begin) / 1e6, static_cast<double>(peakKb) / 1024.0};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string torvane = OwnFolder() + "ui_startup_torvane";
  const std::string empty = OwnFolder() + "ui_startup_empty";

  std::printf(
      "Start-up (offscreen): Torvane's main window vs one empty Qt Widgets window, %d runs each, "
      "alternating (load %.2f)\n",
      runs, Load1());
  // One unmeasured start of each, so that both find their files cached.
  Launch(torvane);
  Launch(empty);
  std::vector<double> ourMs, emptyMs, ourMb, emptyMb, timeRatio, memRatio, labelMs, labelMb;
  for (int i = 0; i < runs; ++i) {
    Start a, b;
    if (i % 2 == 0) {
      a = Launch(torvane);
      b = Launch(empty);
    } else {
      b = Launch(empty);
      a = Launch(torvane);
    }
    const Start c = Launch(empty, "--label");
    labelMs.push_back(c.ms / b.ms);
    labelMb.push_back(c.peakMb / b.peakMb);
    ourMs.push_back(a.ms);
    emptyMs.push_back(b.ms);
    ourMb.push_back(a.peakMb);
    emptyMb.push_back(b.peakMb);
    timeRatio.push_back(a.ms / b.ms);
    memRatio.push_back(a.peakMb / b.peakMb);
  }
  std::printf("  %-28s %8.1f ms  %7.1f MB peak\n", "Torvane (main window)", Median(ourMs), Median(ourMb));
  std::printf("  %-28s %8.1f ms  %7.1f MB peak\n", "empty Qt Widgets window", Median(emptyMs), Median(emptyMb));
  std::printf("  %-28s %8.2fx  (target <= 1.2x)\n", "time, Torvane / empty", Median(timeRatio));
  std::printf("  %-28s %8.2fx  (target <= 1.15x)\n", "peak memory, Torvane / empty", Median(memRatio));
  std::printf("  %-28s %8.2fx time, %.2fx peak memory\n", "reference: one label / empty", Median(labelMs),
              Median(labelMb));
  std::printf("  load at end %.2f\n", Load1());
  return 0;
}

// Stands in for vcdimager and cdrecord in the hostile-name tests; the tests
// place it (or a copy) in folders of their own under the tools' names. Every
// run writes one record into the folder named by TORVANE_STRESS_RECORDS:
// the file "run-<pid>" holding, each ended by a NUL byte, the program file
// that runs (/proc/self/exe), its current folder, then every argument.
// With --scanbus it prints one recorder line whose address is
// TORVANE_STRESS_DEVICE (default 0,1,0); otherwise it prints "recorded".
// Then it prints TORVANE_STRESS_LINES lines (none when unset): see below.
// TORVANE_STRESS_HANG=scan makes a scan, =jobs every other run, sleep
// afterwards until killed (at most ten minutes).
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::_Exit(120);
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* records = std::getenv("TORVANE_STRESS_RECORDS");
  if (!records || !*records) {
    std::fputs("stress_recorder: TORVANE_STRESS_RECORDS is not set\n", stderr);
    return 3;
  }
  char exe[PATH_MAX] = "";
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) exe[n] = '\0';
  char cwd[PATH_MAX] = "";
  if (!getcwd(cwd, sizeof cwd)) std::strcpy(cwd, "?");

  std::string record;
  record.append(exe).push_back('\0');
  record.append(cwd).push_back('\0');
  bool scan = false;
  bool burn = false;
  for (int i = 1; i < argc; ++i) {
    record.append(argv[i]).push_back('\0');
    if (std::strcmp(argv[i], "--scanbus") == 0) scan = true;
    if (std::strncmp(argv[i], "cuefile=", 8) == 0) burn = true;
  }
  // Whole or not at all, for a reader that lists the folder.
  const std::string base = std::string(records) + "/run-" + std::to_string(getpid());
  FILE* file = std::fopen((base + ".partial").c_str(), "wb");
  if (!file) return 4;
  std::fwrite(record.data(), 1, record.size(), file);
  std::fclose(file);
  if (std::rename((base + ".partial").c_str(), base.c_str()) != 0) return 5;

  if (scan) {
    const char* device = std::getenv("TORVANE_STRESS_DEVICE");
    WriteAll(1, std::string("scsibus0:\n\t") + (device ? device : "0,1,0") +
                    "\t  1) 'STRESS  ' 'RECORDER        ' '1.00' Removable CD-ROM\n");
  } else {
    WriteAll(1, "recorded\n");
  }
  // A flood after the record: TORVANE_STRESS_LINES lines, progress lines as
  // cdrecord prints them for a burn (each begun by a carriage return, the
  // last one ended by a line end), "line <n>" otherwise.
  if (const char* lines = std::getenv("TORVANE_STRESS_LINES")) {
    const long count = std::atol(lines);
    std::string out;
    char line[96];
    for (long i = 0; i < count; ++i) {
      if (burn) std::snprintf(line, sizeof line, "\rTrack 01: %7ld of %7ld MB written.", i + 1, count);
      else std::snprintf(line, sizeof line, "line %07ld\n", i);
      out += line;
      if (out.size() >= 65536) {
        WriteAll(1, out);
        out.clear();
      }
    }
    if (burn) out += "\n";
    WriteAll(1, out);
  }
  if (const char* hang = std::getenv("TORVANE_STRESS_HANG")) {
    if (std::strcmp(hang, scan ? "scan" : "jobs") == 0) {
      alarm(600);
      for (;;) pause();
    }
  }
  return 0;
}

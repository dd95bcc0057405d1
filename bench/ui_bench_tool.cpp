// The console tool of the windows' benchmark. The benchmark links it into a
// folder of its own under the names of the recorder and the image maker, and
// starts it through the windows, so what it does comes from the environment:
// UI_BENCH_PLAN holds one of
//   progress N          N recorder progress lines as fast as it can, each
//                       beginning with a carriage return, then a line end
//   lines N             N image-maker lines as fast as it can
//   paced N MS FILE     N progress lines "i of 9999", one every MS ms, each
//                       written on its own; the CLOCK_MONOTONIC time (ns) just
//                       before each write goes to FILE, one line each
//   silent MS           "begin", silence for MS ms, "end"
//   trickle P B MS FILE one line of B bytes "x" in pieces of P bytes, one
//                       every MS ms, then its line end; the CLOCK_MONOTONIC
//                       time (ns) of the tool's end goes to FILE
// With "--scanbus" among its arguments it lists one recorder instead.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void SleepMs(long ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

bool WriteAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, size);
    if (n < 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Output in large writes, as a tool printing through a full stdio buffer.
class Out {
 public:
  void Append(const char* text, size_t size) {
    buffer_.append(text, size);
    if (buffer_.size() >= (64u << 10)) Flush();
  }
  bool Flush() {
    const bool ok = WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
  }

 private:
  std::string buffer_;
};

int ProgressLine(char* out, size_t size, long done, long total) {
  return std::snprintf(out, size, "\rTrack 01: %4ld of %4ld MB written (fifo 100%%) [buf  99%%]  4.0x.", done, total);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scanbus") == 0) {
      const char scan[] =
          "scsibus0:\n"
          "\t0,1,0\t  1) 'BENCH   ' 'RECORDER        ' '1.00' Removable CD-ROM\n";
      return WriteAll(scan, sizeof scan - 1) ? 0 : 1;
    }
  }

  const char* plan = std::getenv("UI_BENCH_PLAN");
  if (plan == nullptr) plan = "";
  char kind[16] = {};
  long n = 0;
  long ms = 0;
  char file[4096] = {};
  const int fields = std::sscanf(plan, "%15s %ld %ld %4095s", kind, &n, &ms, file);
  char line[256];

  if (fields >= 2 && std::strcmp(kind, "progress") == 0) {
    Out out;
    for (long i = 0; i < n; ++i) {
      const int size = ProgressLine(line, sizeof line, i * 650 / n, 650);
      out.Append(line, static_cast<size_t>(size));
    }
    out.Append("\n", 1);
    return out.Flush() ? 0 : 1;
  }
  if (fields >= 2 && std::strcmp(kind, "lines") == 0) {
    Out out;
    for (long i = 0; i < n; ++i) {
      const int size =
          std::snprintf(line, sizeof line, "INFO: scanning mpeg sequence item #%ld for scanpoints...\n", i);
      out.Append(line, static_cast<size_t>(size));
    }
    return out.Flush() ? 0 : 1;
  }
  if (fields == 4 && std::strcmp(kind, "paced") == 0) {
    std::vector<long long> times;
    times.reserve(static_cast<size_t>(n));
    for (long i = 1; i <= n; ++i) {
      SleepMs(ms);
      const int size = ProgressLine(line, sizeof line, i, 9999);
      times.push_back(NowNs());
      if (!WriteAll(line, static_cast<size_t>(size))) return 1;
    }
    WriteAll("\n", 1);
    FILE* f = std::fopen(file, "w");
    if (f == nullptr) return 1;
    for (const long long t : times) std::fprintf(f, "%lld\n", t);
    return std::fclose(f) == 0 ? 0 : 1;
  }
  long piece = 0;
  long bytes = 0;
  if (std::sscanf(plan, "trickle %ld %ld %ld %4095s", &piece, &bytes, &ms, file) == 4 && piece > 0) {
    const std::string text(static_cast<size_t>(piece), 'x');
    for (long left = bytes; left > 0; left -= piece) {
      if (left != bytes) SleepMs(ms);
      if (!WriteAll(text.data(), static_cast<size_t>(std::min(left, piece)))) return 1;
    }
    if (!WriteAll("\n", 1)) return 1;
    FILE* f = std::fopen(file, "w");
    if (f == nullptr) return 1;
    std::fprintf(f, "%lld\n", NowNs());
    return std::fclose(f) == 0 ? 0 : 1;
  }
  if (fields >= 2 && std::strcmp(kind, "silent") == 0) {
    WriteAll("begin\n", 6);
    SleepMs(n);
    WriteAll("end\n", 4);
    return 0;
  }
  std::fprintf(stderr, "ui_bench_tool: unknown plan \"%s\"\n", plan);
  return 2;
}

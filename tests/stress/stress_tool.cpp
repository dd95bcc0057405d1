// A console tool for the stress tests. Each argument is one action, done in
// order:
//   tag:TEXT       nothing (marks the process, found by its command line)
//   pidto:DIR      create the empty file DIR/<own process id>
//   out:TEXT       print TEXT (escape \n)
//   lines:BYTES    print the line flood of flood_text.h until at least BYTES
//                  bytes are out, then its tail without a line end
//   endless:BYTES  print BYTES bytes of the flood without any line end
//   pieces:N       from now on print `endless` in pieces of N bytes, each one
//                  once the reader has taken everything before it (so that
//                  every piece is a read of its own)
//   flood          print the line flood for ever
//   fork           start a child that sleeps until killed (it keeps the
//                  output pipe open)
//   sleep:MS       sleep
//   hang           sleep until killed
//   exit:N         end with exit code N
// Whatever it starts gives up by itself after ten minutes.
#include <errno.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "flood_text.h"

namespace {

std::string pending;   // output not yet written
size_t pieceSize = 0;  // 0: as fast as the pipe takes it

void Flush() {
  size_t done = 0;
  while (done < pending.size()) {
    const ssize_t n = write(1, pending.data() + done, pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(120);
    done += static_cast<size_t>(n);
  }
  pending.clear();
}

void Put(std::string_view bytes) {
  pending.append(bytes);
  if (pending.size() >= size_t{64} * 1024) Flush();
}

// Waits until the reader has taken everything from the pipe.
void AwaitEmptyPipe() {
  for (;;) {
    int waiting = 0;
    if (ioctl(1, FIONREAD, &waiting) != 0 || waiting <= 0) return;
    timespec t{0, 50000};
    nanosleep(&t, nullptr);
  }
}

void SleepUntilKilled() {
  for (;;) pause();
}

bool StartsWith(const char* arg, const char* prefix, const char** rest) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(arg, prefix, n) != 0) return false;
  *rest = arg + n;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  alarm(600);  // the default action of SIGALRM ends the process
  pending.reserve(size_t{128} * 1024);
  std::string line;
  std::string scratch;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* rest = nullptr;
    if (StartsWith(arg, "tag:", &rest)) {
    } else if (StartsWith(arg, "pidto:", &rest)) {
      const std::string file = std::string(rest) + "/" + std::to_string(getpid());
      FILE* f = std::fopen(file.c_str(), "w");
      if (!f) return 121;
      std::fclose(f);
    } else if (StartsWith(arg, "out:", &rest)) {
      std::string text;
      for (const char* p = rest; *p; ++p) {
        if (p[0] == '\\' && p[1] == 'n') {
          text += '\n';
          ++p;
        } else {
          text += *p;
        }
      }
      Put(text);
      Flush();
    } else if (StartsWith(arg, "lines:", &rest)) {
      const uint64_t bytes = std::strtoull(rest, nullptr, 10);
      uint64_t out = 0;
      for (uint64_t k = 0; out < bytes; ++k) {
        stress::LineBytes(k, line, scratch);
        Put(line);
        out += line.size();
      }
      Put(stress::kFloodTail);
      Flush();
    } else if (StartsWith(arg, "endless:", &rest)) {
      const uint64_t bytes = std::strtoull(rest, nullptr, 10);
      const size_t chunk = pieceSize > 0 ? pieceSize : size_t{64} * 1024;
      for (uint64_t k = 0; k < bytes; ++k) {
        pending += stress::EndlessByte(k);
        if (pending.size() >= chunk) {
          Flush();
          if (pieceSize > 0) AwaitEmptyPipe();
        }
      }
      Flush();
    } else if (StartsWith(arg, "pieces:", &rest)) {
      pieceSize = std::strtoull(rest, nullptr, 10);
    } else if (std::strcmp(arg, "flood") == 0) {
      for (uint64_t k = 0;; ++k) {
        stress::LineBytes(k, line, scratch);
        Put(line);
      }
    } else if (std::strcmp(arg, "fork") == 0) {
      Flush();
      const pid_t child = fork();
      if (child < 0) return 122;
      if (child == 0) {
        alarm(600);  // a pending alarm is not inherited
        SleepUntilKilled();
      }
    } else if (StartsWith(arg, "sleep:", &rest)) {
      Flush();
      const long ms = std::atol(rest);
      timespec t{ms / 1000, (ms % 1000) * 1000000L};
      while (nanosleep(&t, &t) != 0 && errno == EINTR) {
      }
    } else if (std::strcmp(arg, "hang") == 0) {
      Flush();
      SleepUntilKilled();
    } else if (StartsWith(arg, "exit:", &rest)) {
      Flush();
      return std::atoi(rest);
    } else {
      Flush();
      std::string message = std::string("stress_tool: unknown action ") + arg + "\n";
      if (write(2, message.data(), message.size()) < 0) return 124;
      return 123;
    }
  }
  Flush();
  return 0;
}

// A stand-in for the console tools in the runner's tests. Each argument is
// one action, done in order:
//   out:TEXT  err:TEXT   write TEXT to stdout / stderr and flush; TEXT knows
//                        the escapes of tool_escapes.h: \n \r \t \0 \\ and \xHH
//   ack:DIR              where `wait` looks for its files
//   wait                 wait until DIR/<n> exists, n = 1, 2, ... per wait
//   touch:PATH           create the file PATH
//   sleep:MS             sleep
//   lines:N              N lines of 64 bytes ("line 0000000 ..."), one flush
//   flood                lines without end
//   trickle:N:K:MS       K pieces of N letters without a line end, each
//                        written and flushed MS milliseconds after the last
//   hang                 sleep until killed (gives up after ten minutes)
//   pid                  print "pid <own process id>"
//   pidfile:PATH         write the own process id into the file PATH
//   fork                 start a child that prints "child <pid>" and hangs;
//                        go on once it has printed
//   cwd                  print the current folder
//   env:NAME             print the value of the environment variable NAME
//   args                 print each further argument as "[arg]" and stop
//   fds                  print "fds:" and the open descriptors below 1024 (POSIX)
//   stdin                print "stdin: open pipe" when fd 0 is a pipe that is
//                        open, empty and not at its end (POSIX)
//   closeout             close stdout and stderr (the output pipe's last ends)
//   exit:N  abort  signal:N
//   crash                write through a null pointer (Windows: an unhandled
//                        access violation)
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../tool_escapes.h"

namespace {

void Write(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

void Hang() {
  for (int i = 0; i < 600; ++i) std::this_thread::sleep_for(std::chrono::seconds(1));
  std::exit(98);
}

void Line(unsigned long i) {
  // 63 characters and the line end. Written without printf, which costs much
  // more than the write itself with mingw-w64's C runtime.
  char line[] = "line 0000000 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVW\n";
  for (int digit = 11; digit >= 5; --digit, i /= 10) line[digit] = static_cast<char>('0' + i % 10);
  std::fwrite(line, 1, sizeof line - 1, stdout);
}

long ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

bool StartsWith(const char* arg, const char* prefix, const char** rest) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(arg, prefix, n) != 0) return false;
  *rest = arg + n;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string ackDir;
  int waits = 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* rest = nullptr;
    if (StartsWith(arg, "out:", &rest)) {
      Write(stdout, tool::Unescape(rest));
    } else if (StartsWith(arg, "err:", &rest)) {
      Write(stderr, tool::Unescape(rest));
    } else if (StartsWith(arg, "ack:", &rest)) {
      ackDir = rest;
    } else if (std::strcmp(arg, "wait") == 0) {
      const std::filesystem::path file = std::filesystem::path(ackDir) / std::to_string(++waits);
      for (int tries = 0; !std::filesystem::exists(file); ++tries) {
        if (tries > 60000) return 97;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    } else if (StartsWith(arg, "touch:", &rest)) {
      std::ofstream(rest).put('x');
    } else if (StartsWith(arg, "sleep:", &rest)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(rest)));
    } else if (StartsWith(arg, "lines:", &rest)) {
      const unsigned long n = std::strtoul(rest, nullptr, 10);
      for (unsigned long k = 0; k < n; ++k) Line(k);
      std::fflush(stdout);
    } else if (StartsWith(arg, "trickle:", &rest)) {
      char* at = nullptr;
      const unsigned long size = std::strtoul(rest, &at, 10);
      const unsigned long count = std::strtoul(at + (*at == ':'), &at, 10);
      const long pause = std::strtol(at + (*at == ':'), nullptr, 10);
      for (unsigned long k = 0; k < count; ++k) {
        if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        Write(stdout, std::string(size, static_cast<char>('a' + k % 26)));
      }
    } else if (std::strcmp(arg, "flood") == 0) {
      for (unsigned long k = 0;; ++k) Line(k);
    } else if (std::strcmp(arg, "hang") == 0) {
      Hang();
    } else if (std::strcmp(arg, "pid") == 0) {
      std::printf("pid %ld\n", ProcessId());
      std::fflush(stdout);
    } else if (StartsWith(arg, "pidfile:", &rest)) {
      // Whole or not at all, for a reader that waits for the file.
      const std::string partial = std::string(rest) + ".partial";
      std::ofstream(partial) << ProcessId() << "\n";
      std::filesystem::rename(partial, rest);
    } else if (std::strcmp(arg, "fork") == 0) {
      // Goes on once the child has printed its line.
#ifdef _WIN32
      const std::string ready =
          (std::filesystem::temp_directory_path() / ("runner_tool_child_" + std::to_string(ProcessId()))).string();
      const std::string readyArg = "childready:" + ready;
      const intptr_t child = _spawnl(_P_NOWAIT, argv[0], argv[0], readyArg.c_str(), "hang", nullptr);
      if (child == -1) return 96;
      std::error_code error;
      while (!std::filesystem::exists(ready, error)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The child may still hold the file open for a moment.
      for (int tries = 0; !std::filesystem::remove(ready, error) && tries < 1000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
#else
      std::fflush(stdout);
      int ready[2];
      if (pipe(ready) != 0) return 96;
      const pid_t child = fork();
      if (child < 0) return 96;
      if (child == 0) {
        close(ready[0]);
        std::printf("child %ld\n", static_cast<long>(getpid()));
        std::fflush(stdout);
        close(ready[1]);
        Hang();
      }
      close(ready[1]);
      char byte;
      while (read(ready[0], &byte, 1) < 0 && errno == EINTR) {
      }
      close(ready[0]);
#endif
    } else if (StartsWith(arg, "childready:", &rest)) {
      std::printf("child %ld\n", ProcessId());
      std::fflush(stdout);
      std::ofstream(rest).put('x');
    } else if (std::strcmp(arg, "cwd") == 0) {
      Write(stdout, std::filesystem::current_path().string() + "\n");
    } else if (StartsWith(arg, "env:", &rest)) {
      const char* value = std::getenv(rest);
      Write(stdout, std::string(value ? value : "(unset)") + "\n");
    } else if (std::strcmp(arg, "args") == 0) {
      for (int k = i + 1; k < argc; ++k) std::printf("[%s]\n", argv[k]);
      std::fflush(stdout);
      break;
    } else if (std::strcmp(arg, "fds") == 0) {
#ifndef _WIN32
      std::string list = "fds:";
      for (int fd = 0; fd < 1024; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) list += " " + std::to_string(fd);
      }
      Write(stdout, list + "\n");
#endif
    } else if (std::strcmp(arg, "stdin") == 0) {
#ifndef _WIN32
      struct stat st;
      pollfd p = {0, POLLIN, 0};
      const bool pipe = fstat(0, &st) == 0 && S_ISFIFO(st.st_mode);
      const bool quiet = poll(&p, 1, 0) == 0;
      Write(stdout, std::string("stdin: ") + (pipe && quiet ? "open pipe" : "something else") + "\n");
#endif
    } else if (std::strcmp(arg, "closeout") == 0) {
      std::fclose(stdout);
      std::fclose(stderr);
    } else if (StartsWith(arg, "exit:", &rest)) {
      std::fflush(nullptr);
      return std::atoi(rest);
    } else if (std::strcmp(arg, "abort") == 0) {
      std::abort();
    } else if (std::strcmp(arg, "crash") == 0) {
      std::fflush(nullptr);
      volatile int* volatile nowhere = nullptr;
      *nowhere = 1;  // NOLINT(clang-analyzer-core.NullDereference): the crash this tool is asked for
    } else if (StartsWith(arg, "signal:", &rest)) {
#ifndef _WIN32
      std::fflush(nullptr);
      signal(std::atoi(rest), SIG_DFL);
      raise(std::atoi(rest));
#endif
    } else {
      std::fprintf(stderr, "runner_tool: unknown action %s\n", arg);
      return 95;
    }
  }
  return 0;
}

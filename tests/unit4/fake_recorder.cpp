// Stands in for cdrecord in the burn window's tests. The tests place it (under
// the recorder's name) in a folder of their own and write a plan there for
// each kind of run: <folder>/scan.plan for --scanbus, burn.plan for cuefile=,
// erase.plan for blank=. Each run first appends its arguments, current
// folder and process id to <folder>/<kind>.calls, then follows its plan line
// by line:
//   out TEXT    write TEXT to standard output (\t \r \n \\ escapes, no line end added)
//   err TEXT    the same to standard error
//   wait NAME   wait until the file <folder>/NAME exists
//   touch NAME  create the file <folder>/NAME
//   fork        start a child that sleeps until killed; its id goes to <kind>.child
//   hang        sleep until killed
//   exit N      end with exit code N
// Without a plan, or at its end, the run ends with exit code 0.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string Folder(const char* argv0) {
  std::string path = argv0;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  const char* env = std::getenv("TORVANE_FAKE_RECORDER_DIR");
  return env ? std::string(env) + "/" : std::string("./");
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::_Exit(120);
    done += static_cast<size_t>(n);
  }
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

void SleepForever() {
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = Folder(argv[0]);
  std::string kind = "other";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scanbus") == 0) kind = "scan";
    else if (std::strncmp(argv[i], "blank=", 6) == 0) kind = "erase";
    else if (std::strncmp(argv[i], "cuefile=", 8) == 0) kind = "burn";
  }

  char cwd[PATH_MAX] = "";
  if (!::getcwd(cwd, sizeof cwd)) std::strcpy(cwd, "?");
  std::string record = "pid=" + std::to_string(::getpid()) + "\ncwd=" + cwd + "\n";
  for (int i = 1; i < argc; ++i) record += std::string("arg=") + argv[i] + "\n";
  record += "end\n";
  const int calls = ::open((folder + kind + ".calls").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (calls >= 0) {
    WriteAll(calls, record);
    ::close(calls);
  }

  std::ifstream plan(folder + kind + ".plan");
  std::string line;
  while (std::getline(plan, line)) {
    const size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (word == "out") {
      WriteAll(1, Unescape(rest));
    } else if (word == "err") {
      WriteAll(2, Unescape(rest));
    } else if (word == "wait") {
      while (!Exists(folder + rest)) ::usleep(10000);
    } else if (word == "touch") {
      const int fd = ::open((folder + rest).c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) ::close(fd);
    } else if (word == "fork") {
      const pid_t child = ::fork();
      if (child == 0) SleepForever();
      std::ofstream(folder + kind + ".child") << child << "\n";
    } else if (word == "hang") {
      SleepForever();
    } else if (word == "exit") {
      return std::atoi(rest.c_str());
    }
  }
  return 0;
}

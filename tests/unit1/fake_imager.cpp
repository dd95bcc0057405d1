// Stands in for vcdimager in the main window's tests. The tests copy it into a
// temporary folder under the tool's name, next to a file "script", and put
// that folder first in PATH. It records its arguments, current folder and
// process id in that folder, then follows the script, one command a line:
//   out TEXT    write TEXT to standard output (\n, \r, \\, \xHH escapes), flush
//   err TEXT    the same on standard error
//   await NAME  wait until the file NAME exists in the folder
//   hang        wait until killed (gives up after two minutes)
//   sleep MS    wait MS milliseconds
//   create      write a few bytes to the file named by the last argument
//               (without a leading "file:", which ffmpeg reads as its
//               plain-file protocol)
//   exit N      end with exit code N
// Without "exit" it ends with 0 after the last command.
// Started as "ffmpeg -version" it records nothing and prints the file
// "version" of its folder, or the first line of Debian 12's ffmpeg.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

std::string OwnFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      if (c == 'x' && i + 2 < text.size()) {
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
        continue;
      }
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) std::exit(70);
    done += static_cast<size_t>(n);
  }
}

void Record(const std::string& folder, int argc, char** argv) {
  {
    std::ofstream args(folder + "/argv.tmp", std::ios::binary);
    for (int i = 1; i < argc; ++i) args << argv[i] << '\0';
  }
  char cwd[4096];
  {
    std::ofstream out(folder + "/cwd.tmp", std::ios::binary);
    if (getcwd(cwd, sizeof cwd) != nullptr) out << cwd;
  }
  {
    std::ofstream out(folder + "/pid.tmp", std::ios::binary);
    out << getpid();
  }
  // The process id comes last: once it is there, so is the rest.
  std::rename((folder + "/argv.tmp").c_str(), (folder + "/argv").c_str());
  std::rename((folder + "/cwd.tmp").c_str(), (folder + "/cwd").c_str());
  std::rename((folder + "/pid.tmp").c_str(), (folder + "/pid").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = OwnFolder();
  if (argc == 2 && std::string(argv[1]) == "-version") {
    std::ifstream version(folder + "/version");
    std::string text = "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\n";
    if (version) text.assign(std::istreambuf_iterator<char>(version), std::istreambuf_iterator<char>());
    WriteAll(1, text);
    return 0;
  }
  Record(folder, argc, argv);

  std::ifstream script(folder + "/script");
  std::string line;
  while (std::getline(script, line)) {
    const size_t blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (command == "out") {
      WriteAll(1, Unescape(rest));
    } else if (command == "err") {
      WriteAll(2, Unescape(rest));
    } else if (command == "await") {
      const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
      while (!Exists(folder + "/" + rest)) {  // NOLINT(performance-inefficient-string-concatenation): a test tool
        if (std::chrono::steady_clock::now() > end) return 71;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else if (command == "sleep") {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(rest.c_str())));
    } else if (command == "create") {
      std::string target = argv[argc - 1];
      if (target.rfind("file:", 0) == 0) target.erase(0, 5);
      std::ofstream(target, std::ios::binary) << "partial";
    } else if (command == "hang") {
      std::this_thread::sleep_for(std::chrono::minutes(2));
      return 72;
    } else if (command == "exit") {
      return std::atoi(rest.c_str());
    }
  }
  return 0;
}

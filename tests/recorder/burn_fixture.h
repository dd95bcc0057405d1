#pragma once
// What the burn tests share: a VCD 2.0 image made by Debian's ffmpeg and
// vcdimager from two small clips, running a tool with the emulated recorder
// preloaded, and reading back what the recorder kept (its disc, its log and
// the sectors written). Qt-free, so that the window tests use it too.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace burntest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A finished run of a tool: its exit code (-1 when it was killed or did not
// end in time) and what it printed on both outputs.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// Runs argv[0] (a path) with `env` added to this process's environment, in
// `folder`; kills it after `timeoutSeconds`.
inline ToolRun RunTool(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                       const fs::path& folder, int timeoutSeconds = 60) {
  ToolRun run;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));  // NOLINT: execv's signature
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buffer[4096];
  for (;;) {
    pollfd p{pipeFds[0], POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// One track as a .cue file gives it: its flags and the positions of its
// indexes in the .bin, in sectors.
struct CueTrack {
  int number = 0;
  std::string mode;
  bool copyPermitted = false;  // FLAGS DCP
  std::map<int, int32_t> indexes;
};

inline std::vector<CueTrack> ReadCue(const fs::path& cue) {
  std::vector<CueTrack> tracks;
  std::istringstream text(ReadFile(cue));
  std::string word;
  while (text >> word) {
    if (word == "TRACK") {
      CueTrack t;
      text >> t.number >> t.mode;
      tracks.push_back(t);
    } else if (word == "FLAGS" && !tracks.empty()) {
      std::string flags;
      std::getline(text, flags);
      tracks.back().copyPermitted = flags.find("DCP") != std::string::npos;
    } else if (word == "INDEX" && !tracks.empty()) {
      int index = 0;
      std::string msf;
      text >> index >> msf;
      const int m = std::stoi(msf.substr(0, 2)), s = std::stoi(msf.substr(3, 2)), f = std::stoi(msf.substr(6, 2));
      tracks.back().indexes[index] = (m * 60 + s) * 75 + f;
    }
  }
  return tracks;
}

// A VCD 2.0 image of two clips: a test pattern with a 1 kHz tone for 2 s,
// another pattern with a 2 kHz tone for 12 s. The second track is long
// enough for several progress lines of the recorder.
struct VcdImage {
  fs::path folder;
  fs::path cue;
  fs::path bin;
  std::string error;  // what went wrong making it
};

inline VcdImage MakeVcdImage(const fs::path& folder) {
  VcdImage image{folder, folder / "disc.cue", folder / "disc.bin", {}};
  fs::create_directories(folder);
  const struct {
    const char* name;
    const char* pattern;
    const char* tone;
  } clips[] = {
      {"one.mpg", "testsrc=size=352x288:rate=25:duration=2", "sine=frequency=1000:duration=2"},
      {"two.mpg", "smptebars=size=352x288:rate=25:duration=12", "sine=frequency=2000:duration=12"},
  };
  for (const auto& clip : clips) {
    const ToolRun made = RunTool({"/usr/bin/ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", clip.pattern,
                                  "-f", "lavfi", "-i", clip.tone, "-target", "pal-vcd", clip.name},
                                 {}, folder, 120);
    if (made.exitCode != 0) {
      image.error = "ffmpeg: " + made.output;
      return image;
    }
  }
  const ToolRun made =
      RunTool({"/usr/bin/vcdimager", "-t", "vcd2", "-c", "disc.cue", "-b", "disc.bin", "one.mpg", "two.mpg"}, {},
              folder, 120);
  if (made.exitCode != 0) image.error = "vcdimager: " + made.output;
  return image;
}

// The disc that the recorder keeps in its state file.
struct DiscTrack {
  int number = 0;
  int32_t start = 0;
  int control = 0;
  int dataForm = 0;
};
struct Disc {
  std::string media;
  std::string state;
  int32_t capacity = 0;
  int32_t leadOut = 0;
  std::vector<DiscTrack> tracks;
};

inline Disc ReadDisc(const fs::path& stateFile) {
  Disc disc;
  std::istringstream text(ReadFile(stateFile));
  std::string key;
  while (text >> key) {
    if (key == "media") text >> disc.media;
    else if (key == "state") text >> disc.state;
    else if (key == "capacity") text >> disc.capacity;
    else if (key == "leadout") text >> disc.leadOut;
    else if (key == "track") {
      DiscTrack t;
      text >> t.number >> t.start >> t.control >> t.dataForm;
      disc.tracks.push_back(t);
    } else {
      std::string rest;
      std::getline(text, rest);
    }
  }
  return disc;
}

// The lines of the recorder's log that begin (after the process id) with `what`.
inline std::vector<std::string> LogLines(const fs::path& log, const std::string& what) {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(log));
  std::string line;
  while (std::getline(text, line)) {
    const size_t close = line.find("] ");
    if (close != std::string::npos && line.compare(close + 2, what.size(), what) == 0)
      lines.push_back(line.substr(close + 2));
  }
  return lines;
}

// The recorder's settings for one test: its disc and where it keeps it, its
// log and the sectors written, all in `folder`; `disc` adds the variables
// that choose the disc.
inline std::map<std::string, std::string> RecorderEnv(const fs::path& folder,
                                                      const std::map<std::string, std::string>& disc = {}) {
  std::map<std::string, std::string> env{
      {"LD_PRELOAD", TEST_RECORDER_LIBRARY},
      {"TEST_RECORDER_STATE", (folder / "disc.state").string()},
      {"TEST_RECORDER_LOG", (folder / "recorder.log").string()},
      {"TEST_RECORDER_SECTORS", (folder / "sectors.raw").string()},
  };
  for (const auto& [name, value] : disc) env[name] = value;
  return env;
}

constexpr size_t kRawSector = 2352;
constexpr int32_t kPause = 150;  // the pause before track 1: LBA -150 to -1

}  // namespace burntest

#pragma once
// Shared pieces of the runner's tests: the helper tool, temporary folders,
// waiting for a condition, and looking at processes and descriptors.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "cmdline.h"
#include "lookup.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <sstream>

#include "../procfs.h"
#endif

namespace runner_test {

// The helper tool lies beside the test program.
inline std::string ToolPath() { return runner::SystemLookupContext().programDir + "runner_tool" TORVANE_EXE_SUFFIX; }

// The command line that runs the helper tool with `actions`.
inline std::string Tool(const std::string& actions) { return runner::QuoteProgram(ToolPath()) + " " + actions; }

// Waits until `done` holds, up to a generous limit; true when it holds.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class TempDir {
 public:
  TempDir() {
    const auto base = std::filesystem::temp_directory_path();
    for (unsigned n = 0;; ++n) {
      path_ = base / ("torvane-runner-" + std::to_string(std::random_device{}()) + "-" + std::to_string(n));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    Set(value.c_str());
  }
  ~ScopedEnv() { Set(had_ ? old_.c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) {
#ifdef _WIN32
    _putenv_s(name_, value ? value : "");
#else
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
#endif
  }
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Changes the current folder for the life of the object.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCurrentDir() { std::filesystem::current_path(old_); }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::filesystem::path old_;
};

// The number after `prefix` in a line such as "pid 1234"; 0 when none.
inline long NumberAfter(const std::string& line, const std::string& prefix) {
  if (line.rfind(prefix, 0) != 0) return 0;
  return std::atol(line.c_str() + prefix.size());
}

#ifdef _WIN32
inline bool ProcessAlive(long pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!process) return false;
  const bool alive = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return alive;
}

// The tool, which on Windows stands for its job object.
inline bool GroupGone(long group) {
  return group > 0 && WaitUntil([group] { return !ProcessAlive(group); });
}
#else
// Reads the state and the group of a process from /proc; false when it is gone.
inline bool ProcessState(const std::string& pid, char& state, long& group) {
  std::string text;
  if (!procfs::Read("/proc/" + pid + "/stat", text)) return false;
  const size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 > text.size()) return false;
  std::istringstream fields(text.substr(close + 2));
  long parent = 0;
  fields >> state >> parent >> group;
  return static_cast<bool>(fields);
}

// Zombies count as dead.
inline bool ProcessAlive(long pid) {
  char state = 0;
  long group = 0;
  return ProcessState(std::to_string(pid), state, group) && state != 'Z' && state != 'X';
}

// Processes of the group `group` that are still alive.
inline int LiveMembersOfGroup(long group) {
  int count = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return -1;
  while (dirent* entry = readdir(proc)) {
    if (std::atol(entry->d_name) <= 0) continue;
    char state = 0;
    long member = 0;
    if (ProcessState(entry->d_name, state, member) && member == group && state != 'Z' && state != 'X') ++count;
  }
  closedir(proc);
  return count;
}

// Waits for the tool's group to end. A group that outlives the wait is
// killed, so that a failing test leaves nothing running (while the group has
// a member, its number is no other process's).
inline bool GroupGone(long group) {
  if (group <= 0) return false;
  if (WaitUntil([group] { return LiveMembersOfGroup(group) == 0; })) return true;
  kill(static_cast<pid_t>(-group), SIGKILL);
  return false;
}

inline int OpenDescriptorCount() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count - 1;  // the listing's own descriptor
}

inline int ThreadCount() {
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}
#endif

}  // namespace runner_test

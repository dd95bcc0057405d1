#pragma once
// What the stress tests share: waiting with the event loop running, and a
// look at this process (descriptors, threads, peak memory) and at the
// processes of the tools through /proc.

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../procfs.h"
#include "cmdline.h"

namespace stress {

// Generous: the suite runs under the sanitizers on a loaded machine too.
inline constexpr std::chrono::seconds kWatchdog{60};

// Runs the event loop until `done` holds; false when it still does not hold
// after `limit`.
inline bool ProcessUntil(const std::function<bool()>& done, std::chrono::seconds limit = kWatchdog) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  }
}

// Waits without the event loop.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = kWatchdog) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The command line that runs `program` with `args` as they are (each action
// of the stress tool is one word without blanks or quotes).
inline QString CommandLine(const std::string& program, const std::string& args) {
  return QString::fromStdString(runner::QuoteProgram(program) + " " + args);
}

// --- This process --------------------------------------------------------------

inline int EntriesOf(const char* folder) {
  int count = 0;
  DIR* dir = opendir(folder);
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}

inline int OpenDescriptorCount() { return EntriesOf("/proc/self/fd") - 1; }  // less the listing's own

// The threads of this process, less those of Qt's thread pools: painting
// hands work to them, and they end by themselves only after half a minute
// without work.
inline int ThreadCount() {
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string name;
    if (!procfs::Read(std::string("/proc/self/task/") + entry->d_name + "/comm", name)) continue;  // ended
    if (name != "Thread (pooled)\n") ++count;
  }
  closedir(dir);
  return count;
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when missing.
inline long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// Starts the peak (VmHWM) afresh where the system allows it.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// --- Other processes ---------------------------------------------------------------

struct ProcessInfo {
  long pid = 0;
  char state = 0;
  long parent = 0;
  long group = 0;
};

inline bool ReadProcess(long pid, ProcessInfo& info) {
  std::string text;
  if (!procfs::Read("/proc/" + std::to_string(pid) + "/stat", text)) return false;
  const size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 > text.size()) return false;
  std::istringstream fields(text.substr(close + 2));
  info.pid = pid;
  fields >> info.state >> info.parent >> info.group;
  return static_cast<bool>(fields);
}

inline std::vector<ProcessInfo> AllProcesses() {
  std::vector<ProcessInfo> all;
  DIR* proc = opendir("/proc");
  if (!proc) return all;
  while (dirent* entry = readdir(proc)) {
    const long pid = std::atol(entry->d_name);
    ProcessInfo info;
    if (pid > 0 && ReadProcess(pid, info)) all.push_back(info);
  }
  closedir(proc);
  return all;
}

inline bool IsDead(char state) { return state == 'Z' || state == 'X'; }

// The processes alive now (zombies are not) whose command line holds `tag`.
inline std::vector<long> LiveProcessesTagged(const std::string& tag) {
  std::vector<long> found;
  for (const ProcessInfo& p : AllProcesses()) {
    if (IsDead(p.state)) continue;
    std::string text;
    if (!procfs::Read("/proc/" + std::to_string(p.pid) + "/cmdline", text)) continue;  // ended meanwhile
    if (text.find(tag) != std::string::npos) found.push_back(p.pid);
  }
  return found;
}

// Children of this process that have ended and are not reaped.
inline std::vector<long> OurZombies() {
  std::vector<long> found;
  const long self = getpid();
  for (const ProcessInfo& p : AllProcesses()) {
    if (p.parent == self && p.state == 'Z') found.push_back(p.pid);
  }
  return found;
}

enum class GroupState {
  Gone,             // kill(-group, 0) finds no process
  ReapedElsewhere,  // only ended processes left, waiting for a parent that is not us
  Alive,            // a process of the group still runs
  OurZombie,        // an ended process of the group waits for us to reap it
};

inline GroupState StateOfGroup(long group) {
  if (kill(static_cast<pid_t>(-group), 0) == -1 && errno == ESRCH) return GroupState::Gone;
  GroupState state = GroupState::ReapedElsewhere;
  const long self = getpid();
  for (const ProcessInfo& p : AllProcesses()) {
    if (p.group != group) continue;
    if (!IsDead(p.state)) return GroupState::Alive;
    if (p.parent == self) state = GroupState::OurZombie;
  }
  // Nothing found in /proc: gone between the two looks.
  return state;
}

// Waits, within one `limit` for them all, until the groups are gone, and
// tells the state of each. An ended member that another parent (an orphan's
// new parent) has not reaped yet counts as gone once the wait is over; a live
// member or a zombie of ours does not. A group with a live member is killed
// then, so that a failing test leaves nothing running (while the group has a
// member, its number is no other process's).
inline std::vector<GroupState> WaitForGroupsEnd(const std::vector<long>& groups,
                                                std::chrono::seconds limit = kWatchdog) {
  const auto gone = [](long group) { return kill(static_cast<pid_t>(-group), 0) == -1 && errno == ESRCH; };
  WaitUntil([&] { return std::all_of(groups.begin(), groups.end(), gone); }, limit);
  std::vector<GroupState> states;
  states.reserve(groups.size());
  for (const long group : groups) {
    states.push_back(StateOfGroup(group));
    if (states.back() == GroupState::Alive) kill(static_cast<pid_t>(-group), SIGKILL);
  }
  return states;
}

// Waits until no process alive holds `tag` in its command line; false when
// some still do after `limit`, or sooner, once their number has not fallen
// for `stall`: a killed process ends within moments, one that a kill missed
// never does.
inline bool WaitUntilNoneTagged(const std::string& tag, std::chrono::seconds limit = kWatchdog,
                                std::chrono::seconds stall = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  size_t fewest = LiveProcessesTagged(tag).size();
  auto lastFall = std::chrono::steady_clock::now();
  while (fewest > 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline || now - lastFall > stall) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const size_t live = LiveProcessesTagged(tag).size();
    if (live < fewest) {
      fewest = live;
      lastFall = std::chrono::steady_clock::now();
    }
  }
  return true;
}

// Kills the processes alive whose command line holds `tag`; how many.
inline size_t KillTagged(const std::string& tag) {
  const std::vector<long> left = LiveProcessesTagged(tag);
  for (const long pid : left) kill(static_cast<pid_t>(pid), SIGKILL);
  return left.size();
}

}  // namespace stress

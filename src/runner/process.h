#pragma once
// The platform layer: start one tool, read its merged output, end it and
// everything it started. Plain C++, no Qt. One implementation file per
// platform beside this header (process.posix.cpp, process.windows.cpp).

#include <cstdint>
#include <memory>
#include <string>

namespace runner {

// The system's code for a process that is still running; reported for a job
// that was stopped.
inline constexpr uint32_t kStillActive = 259;

enum class StartFailure {
  None,
  Process,  // no such program, not a program, no access, exec failed
  Pipe,     // the pipes could not be created
};

struct SpawnRequest {
  std::string commandLine;  // the whole line; its first word names the program
  std::string workingDir;   // the tool's current folder; empty: inherit ours
};

class Process {
 public:
  Process();
  ~Process();  // kills the tool's group if it still runs; never blocks for long
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Resolves the program (see lookup.h) and starts it in a group of its own,
  // hidden, with stdout and stderr on one pipe and stdin on a pipe that stays
  // open. The tool gets no other handle or descriptor of ours.
  StartFailure Start(const SpawnRequest& request);

  enum class ReadResult {
    Data,         // bytes were appended to the buffer
    Ended,        // the tool has ended and everything it wrote has been read
    Interrupted,  // Interrupt() was called
  };
  // Waits for output, the tool's end or Interrupt(), then appends everything
  // that is waiting in the pipe to `buffer`.
  ReadResult Read(std::string& buffer);

  // Thread-safe; makes a waiting or the next Read return Interrupted.
  void Interrupt();

  // Kills the tool and every process it started (its process group / job).
  void KillAll();

  // Reaps the tool: its exit code, 128 + signal when a signal ended it (POSIX).
  // Call after Read returned Ended, or after KillAll.
  uint32_t Wait();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace runner

#pragma once
// The platform layer: start one tool, read its merged output, end it and
// everything it started. Plain C++, no Qt. One implementation file per
// platform beside this header (process.posix.cpp, process.windows.cpp).
//
// Threads: Start, Read, KillAll and Wait are called by the job's worker
// thread, in that order, WatchEnd by a second thread of the job; Interrupt and KillAll may also be called from any
// other thread at any time, even before Start or while Start runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace runner {

// The system's code for a process that is still running; reported for a job
// that was stopped.
inline constexpr uint32_t kStillActive = 259;

enum class StartFailure {
  None,
  Process,      // no such program, not a program, no access, exec failed, the
                // working folder cannot be entered
  Pipe,         // the pipes (or the other handles of the job) could not be created
  Argument,     // Windows: a character of the command line cannot reach the tool
                // unchanged in the system's code page (FailureMessage names it)
  Unsupported,  // the system lacks what the runner needs to run and watch a
                // tool (FailureMessage names it); found before anything started
};

struct SpawnRequest {
  std::string commandLine;  // the whole line; its first word names the program
  std::string workingDir;   // the tool's current folder; empty: inherit ours
};

// The encoding of a SpawnRequest's texts: UTF-8 on Windows (the layer hands
// the system UTF-16), else the system's own bytes, passed on unchanged.
bool SpawnTextIsUtf8();

class Process {
 public:
  Process();
  ~Process();  // kills the tool's group if it still runs; never blocks for long
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Checks first that the system offers what watching a tool needs (POSIX:
  // pidfd_open), and fails with Unsupported before anything starts when it
  // does not. Then resolves the program (see lookup.h) and starts it in a
  // group of its own, hidden, with stdout and stderr on one pipe and stdin on
  // a pipe that stays open and receives nothing. The tool inherits the
  // environment; it gets no other handle or descriptor of ours. Called at
  // most once.
  StartFailure Start(const SpawnRequest& request);
  // After a failed Start: what exactly failed (UTF-8, in English), or empty
  // when the failure's kind says all.
  const std::string& FailureMessage() const;
  // After a failed Start of kind Argument or Unsupported: the part of the
  // message that a translated text puts in its place (UTF-8): the character
  // as UnpassableCharacterName names it, or the system's error text.
  const std::string& FailureSubject() const;

  enum class ReadResult {
    Data,         // bytes were appended to the buffer
    Ended,        // the tool has ended and everything it wrote has been read;
                  // nothing was appended by this call
    Interrupted,  // Interrupt() was called; nothing was appended
    TimedOut,     // nothing came within the time asked for; nothing was appended
  };
  // Waits (without a timeout, without polling) for output, the tool's end or
  // Interrupt(), then appends everything that is waiting in the pipe to
  // `buffer`, up to a cap of a few MiB per call so that a flood cannot hold
  // back delivery. When the tool's end is seen, everything it left running is
  // killed (as by KillAll), and what the pipe holds at that moment, which
  // includes all the tool wrote, is returned as Data before Ended; anything
  // written after that moment is not read. So a job ends soon after its tool,
  // whatever the tool left behind. Once Interrupted, every later call is
  // Interrupted. With timeoutMs >= 0, gives up after that many milliseconds
  // without output or end (TimedOut).
  ReadResult Read(std::string& buffer, int timeoutMs = -1);

  // Waits until the tool has ended or Interrupt() was called; at the tool's
  // end does what Read does when it sees it (kills what the tool left running,
  // notes what the pipe holds as the last of the tool's output). Lets the end
  // be seen at once while no Read is waiting, e.g. while lines are handled.
  // Called after a successful Start, on a thread of its own, once.
  void WatchEnd();

  // Thread-safe; makes a waiting or the next Read return Interrupted.
  void Interrupt();

  // Thread-safe: kills the tool and every process it started (its process
  // group / job). Does nothing before the tool started or after Wait.
  void KillAll();

  // Reaps the tool: its exit code, 128 + signal when a signal ended it
  // (POSIX); nothing when its status cannot be learnt (it was reaped by
  // someone else, or the system would not tell). Call after Read returned
  // Ended, or after KillAll. Once the tool has been reaped, later calls
  // return the same.
  std::optional<uint32_t> Wait();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace runner

#pragma once
// One run of a tool, the policy shared by every platform: start the process,
// read, cut into lines, hand each read's lines over and wait until they are
// handled, and report the end exactly once. Plain C++, no Qt; TDosCommand puts
// the hand-over on the UI thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "outputtype.h"
#include "childprocess.h"

namespace runner {

// The lines of one read, in order, in one buffer.
struct LineBatch {
  struct Line {
    uint32_t offset;
    uint32_t length;
    TOutputType type;
  };
  std::string text;
  std::vector<Line> lines;

  std::string_view TextOf(const Line& line) const { return std::string_view(text).substr(line.offset, line.length); }
  void Clear() {
    text.clear();
    lines.clear();
  }
};

// The exit code reported after a failed start (it has no meaning there).
inline constexpr uint32_t kNoExitCode = 0xFFFFFFFFu;
// The exit code reported for a tool that ended by itself when its status could
// not be learnt: never 0, so the end counts as a failure.
inline constexpr uint32_t kUnknownExitCode = 0xFFFFFFFFu;

// How a job ended. The kind, not the code, tells a stop or a failed start
// from a tool's own end: on Windows a tool may end with 259 or 0xFFFFFFFF.
struct JobEnd {
  TJobEnd kind = jeEndedByItself;
  //  - jeEndedByItself: the tool's exit code (128 + signal on POSIX), or
  //    kUnknownExitCode when it could not be learnt;
  //  - jeStopped: kStillActive;
  //  - jeFailedToStart: kNoExitCode.
  uint32_t exitCode = 0;
  StartFailure failure = StartFailure::None;  // set for jeFailedToStart
  std::string message;                        // UTF-8; what exactly failed, when there is more to say
  std::string subject;                        // UTF-8; see Process::FailureSubject
};

class JobHost {
 public:
  virtual ~JobHost() = default;
  // Called on the worker thread; returns once the lines have been handled
  // (or the host no longer wants them).
  virtual void Deliver(const LineBatch& batch) = 0;
  // Called exactly once, on the worker thread, after the last Deliver:
  //  - the tool ended by itself: jeEndedByItself and its exit code;
  //  - the job was stopped before the tool's end was seen: jeStopped;
  //  - the start failed: jeFailedToStart and the failure; nothing was
  //    delivered.
  virtual void Terminated(const JobEnd& end) = 0;
};

// How long new text of an unfinished line is held back at first before it is
// delivered without its line end (a prompt, a line of dots); each further
// such delivery of the same line waits twice as long as the one before.
inline constexpr std::chrono::milliseconds kHeldAtFirst{50};

class Job {
 public:
  // `heldAtFirst`: see kHeldAtFirst (tests shorten it).
  explicit Job(SpawnRequest request, std::chrono::milliseconds heldAtFirst = kHeldAtFirst);
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // Runs the whole job on the calling (worker) thread: start, then read, cut
  // and Deliver each read's lines until the tool ends or the job is stopped;
  // then the unfinished line once more (if any), kill what is left of the
  // tool's group, reap the tool and report Terminated. When the tool ends,
  // what it left running is killed at once and only what the pipe held then
  // is still delivered (see Process::Read), so a child that writes on cannot
  // hold the job. Call once.
  void Run(JobHost& host);

  // Any thread, any time (also before or during Run), returns at once: stop
  // reading, kill the tool and its group; the job then ends with exit code
  // jeStopped. Output not yet read is lost. Before Run, Run starts
  // nothing and only reports Terminated.
  void Stop();

 private:
  SpawnRequest request_;
  std::chrono::milliseconds heldAtFirst_;
  Process process_;
  std::atomic<bool> stopped_{false};
};

}  // namespace runner

#pragma once
// One run of a tool, the policy shared by every platform: start the process,
// read, cut into lines, hand each read's lines over and wait until they are
// handled, and report the end exactly once. Plain C++, no Qt; TDosCommand puts
// the hand-over on the UI thread.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "outputtype.h"
#include "process.h"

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
  void Clear() { text.clear(); lines.clear(); }
};

class JobHost {
 public:
  virtual ~JobHost() = default;
  // Called on the worker thread; returns once the lines have been handled
  // (or the host no longer wants them).
  virtual void Deliver(const LineBatch& batch) = 0;
  // Called once, on the worker thread, after the last Deliver.
  virtual void Terminated(uint32_t exitCode, StartFailure failure) = 0;
};

class Job {
 public:
  explicit Job(SpawnRequest request);
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // Runs the whole job on the calling (worker) thread.
  void Run(JobHost& host);

  // Any thread, returns at once: stop reading, kill the tool and its group;
  // the job then ends with exit code kStillActive. Undelivered output is lost.
  void Stop();

 private:
  SpawnRequest request_;
  Process process_;
  std::atomic<bool> stopped_{false};
};

}  // namespace runner

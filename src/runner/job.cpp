#include "job.h"

#include <utility>

#include "linecutter.h"

namespace runner {

Job::Job(SpawnRequest request) : request_(std::move(request)) {}

void Job::Stop() {
  stopped_.store(true);
  process_.Interrupt();
  process_.KillAll();
}

void Job::Run(JobHost& host) {
  if (stopped_.load()) {
    host.Terminated({jeStopped, kStillActive, StartFailure::None, {}});
    return;
  }
  if (const StartFailure failure = process_.Start(request_); failure != StartFailure::None) {
    host.Terminated({jeFailedToStart, kNoExitCode, failure, process_.FailureMessage()});
    return;
  }

  LineCutter cutter;
  LineBatch batch;
  std::string bytes;
  auto collect = [&batch](std::string_view line, TOutputType type) {
    batch.lines.push_back({static_cast<uint32_t>(batch.text.size()), static_cast<uint32_t>(line.size()), type});
    batch.text.append(line);
  };

  bool endedByItself = false;
  while (!stopped_.load()) {
    bytes.clear();
    const Process::ReadResult result = process_.Read(bytes);
    if (result == Process::ReadResult::Interrupted) break;
    if (!bytes.empty()) {
      batch.Clear();
      cutter.Feed(bytes, collect);
      if (!batch.lines.empty()) host.Deliver(batch);
    }
    if (result == Process::ReadResult::Ended) {
      endedByItself = true;
      break;
    }
  }

  batch.Clear();
  cutter.Finish(collect);
  if (!batch.lines.empty()) host.Deliver(batch);

  // A tool that has ended may leave children behind in its group; they go too.
  process_.KillAll();
  const std::optional<uint32_t> code = process_.Wait();
  if (!endedByItself) {
    host.Terminated({jeStopped, kStillActive, StartFailure::None, {}});
  } else {
    // A tool whose status cannot be learnt did not succeed as far as anyone
    // can tell.
    host.Terminated({jeEndedByItself, code.value_or(kUnknownExitCode), StartFailure::None, {}});
  }
}

}  // namespace runner

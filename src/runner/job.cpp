#include "job.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "linecutter.h"

namespace runner {

Job::Job(SpawnRequest request, std::chrono::milliseconds heldAtFirst)
    : request_(std::move(request)), heldAtFirst_(heldAtFirst) {}

void Job::Stop() {
  stopped_.store(true);
  process_.Interrupt();
  process_.KillAll();
}

void Job::Run(JobHost& host) {
  if (stopped_.load()) {
    host.Terminated({jeStopped, kStillActive, StartFailure::None, {}, {}});
    return;
  }
  if (const StartFailure failure = process_.Start(request_); failure != StartFailure::None) {
    host.Terminated({jeFailedToStart, kNoExitCode, failure, process_.FailureMessage(), process_.FailureSubject()});
    return;
  }

  LineCutter cutter;
  LineBatch batch;
  std::string bytes;
  auto collect = [&batch](std::string_view line, TOutputType type) {
    batch.lines.push_back({static_cast<uint32_t>(batch.text.size()), static_cast<uint32_t>(line.size()), type});
    batch.text.append(line);
  };

  // The tool's end is watched also while the lines of a read are handled,
  // which may take long: what the tool left running goes at once, and only
  // what the pipe held at the end is still read. Without that thread the end
  // is seen at the next read.
  std::thread watcher;
  try {
    watcher = std::thread([this] { process_.WatchEnd(); });
  } catch (const std::system_error&) {
  }

  // Text of an unfinished line that the cutter holds back is delivered once
  // it has waited heldAtFirst_, so that a prompt or a line of dots shows soon;
  // each further timed delivery of the same line waits twice as long, so a
  // long line trickled out slowly is not handed over again with every piece.
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> heldSince;
  bool endedByItself = false;
  while (!stopped_.load()) {
    bytes.clear();
    int timeoutMs = -1;
    if (heldSince) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*heldSince + cutter.HoldTime(heldAtFirst_) - Clock::now());
      timeoutMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
    }
    const Process::ReadResult result = process_.Read(bytes, timeoutMs);
    if (result == Process::ReadResult::Interrupted) break;
    batch.Clear();
    if (!bytes.empty()) cutter.Feed(bytes, collect);
    if (!cutter.HasHeldText()) {
      heldSince.reset();
    } else if (!heldSince) {
      heldSince = Clock::now();
    } else if (Clock::now() - *heldSince >= cutter.HoldTime(heldAtFirst_)) {
      cutter.TimedFlush(collect);
      heldSince.reset();
    }
    if (!batch.lines.empty()) host.Deliver(batch);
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
  if (watcher.joinable()) {
    process_.Interrupt();  // the watcher may still wait for a stopped tool's end
    watcher.join();
  }
  const std::optional<uint32_t> code = process_.Wait();
  if (!endedByItself) {
    host.Terminated({jeStopped, kStillActive, StartFailure::None, {}, {}});
  } else {
    // A tool whose status cannot be learnt did not succeed as far as anyone
    // can tell.
    host.Terminated({jeEndedByItself, code.value_or(kUnknownExitCode), StartFailure::None, {}, {}});
  }
}

}  // namespace runner

// The command runner component. Each job runs on a worker thread of its own
// (runner::Job); the worker hands each read's lines to the UI thread in one
// posted event and waits until the handlers have seen them, then reads on.
// A read can hold tens of thousands of lines: the UI thread hands them to the
// handler for a few milliseconds at a time and posts the rest of the read
// behind whatever else waits (painting, input, timers), so that a tool
// flooding its output cannot freeze the window.
//
// Lifetime: a job's state (Shared) is held by its worker thread, by the
// events in flight and by the runner. The runner's Owner record is how the
// workers reach the runner; it is cleared, under its mutex, when the runner
// is destroyed, so that nothing is posted to a destroyed runner. A destroyed
// runner also abandons its jobs: their workers stop waiting, kill their
// tools and end on their own.
#include "TDosCommand.h"

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "faults.h"
#include "guarded.h"
#include "job.h"

namespace {

QEvent::Type LinesEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// How long the handler gets lines in one turn of the event loop; the clock is
// looked at every kSliceCheck lines.
constexpr std::chrono::milliseconds kDeliverySlice{10};
constexpr size_t kSliceCheck = 16;

TStartFailureEvent& StartFailureHandler() {
  static TStartFailureEvent handler;
  return handler;
}

QEvent::Type EndEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool IsAscii(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  uint64_t bits = 0;
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    bits |= word;
  }
  for (; p != end; ++p) bits |= static_cast<unsigned char>(*p);
  return (bits & 0x8080808080808080ull) == 0;
}

// Decodes one line from the system's 8-bit encoding. Plain ASCII, by far the
// most common, is widened into `line`'s own buffer without an allocation.
void Decode(std::string_view bytes, QString& line) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (IsAscii(bytes)) {
    line = QLatin1String(bytes.data(), size);
  } else {
    line = QString::fromLocal8Bit(bytes.data(), size);
  }
}

QByteArray ToSystem(const QString& text) { return runner::SpawnTextIsUtf8() ? text.toUtf8() : text.toLocal8Bit(); }

}  // namespace

struct TDosCommand::Owner {
  runner::Mutex mutex;  // posting against destruction
  // Null once the runner is destroyed. Written on the UI thread only, so
  // the UI thread may also read it without the mutex (RunnerGone).
  TDosCommand* runner TORVANE_GUARDED_BY(mutex) = nullptr;

  // UI thread only: no other thread writes `runner`.
  bool RunnerGone() const TORVANE_NO_THREAD_SAFETY_ANALYSIS { return runner == nullptr; }
};

struct TDosCommand::Shared final : runner::JobHost, std::enable_shared_from_this<Shared> {
  Shared(runner::SpawnRequest request, TNewLineEvent newLine, TTerminateEvent terminated, std::shared_ptr<Owner> by)
      : job(std::move(request)),
        onNewLine(std::move(newLine)),
        onTerminated(std::move(terminated)),
        owner(std::move(by)) {}

  runner::Job job;
  const TNewLineEvent onNewLine;
  const TTerminateEvent onTerminated;
  const std::shared_ptr<Owner> owner;

  runner::Mutex mutex;
  std::condition_variable wake;
  bool handled TORVANE_GUARDED_BY(mutex) = false;    // the lines handed over last have been seen
  bool abandoned TORVANE_GUARDED_BY(mutex) = false;  // the runner is gone: hand nothing over any more

  // Worker thread.
  void Deliver(const runner::LineBatch& batch) override;
  void Terminated(const runner::JobEnd& end) override;

  // UI thread (from the runner's destructor).
  void Abandon() {
    {
      runner::MutexLock lock(mutex);
      abandoned = true;
    }
    wake.notify_all();
  }

  void MarkHandled() {
    {
      runner::MutexLock lock(mutex);
      handled = true;
    }
    wake.notify_all();
  }

  bool Abandoned() {
    runner::MutexLock lock(mutex);
    return abandoned;
  }

  // Posts to the runner unless it is gone; takes the event either way.
  bool Post(QEvent* event) {
    {
      runner::MutexLock lock(owner->mutex);
      if (owner->runner) {
        QCoreApplication::postEvent(owner->runner, event);
        return true;
      }
    }
    delete event;
    return false;
  }
};

class TDosCommand::JobEvent : public QEvent {
 public:
  JobEvent(Type type, std::shared_ptr<Shared> of) : QEvent(type), job(std::move(of)) {}
  // Handled, or dropped with a destroyed runner: the worker reads on. Not
  // when the rest of the read went on in another event.
  ~JobEvent() override {
    if (type() == LinesEventType() && !handedOn) job->MarkHandled();
  }

  const std::shared_ptr<Shared> job;
  const runner::LineBatch* batch = nullptr;
  size_t next = 0;        // the batch's first line still to be delivered
  bool handedOn = false;  // the lines from `next` on went to another event
  runner::JobEnd end;
};

void TDosCommand::Shared::Deliver(const runner::LineBatch& batch) {
  {
    runner::MutexLock lock(mutex);
    if (abandoned) return;
    handled = false;
  }
  auto* event = new JobEvent(LinesEventType(), shared_from_this());
  event->batch = &batch;
  if (!Post(event)) return;
  runner::MutexLock lock(mutex);
  while (!handled && !abandoned) lock.Wait(wake);
}

void TDosCommand::Shared::Terminated(const runner::JobEnd& end) {
  if (Abandoned()) return;
  auto* event = new JobEvent(EndEventType(), shared_from_this());
  event->end = end;
  Post(event);
}

TDosCommand::TDosCommand(QObject* owner) : QObject(owner), owner_(std::make_shared<Owner>()) {
  runner::MutexLock lock(owner_->mutex);
  owner_->runner = this;
}

TDosCommand::~TDosCommand() {
  {
    runner::MutexLock lock(owner_->mutex);
    owner_->runner = nullptr;
  }
  for (const std::weak_ptr<Shared>& weak : jobs_) {
    if (const std::shared_ptr<Shared> job = weak.lock()) {
      job->Abandon();
      job->job.Stop();
    }
  }
  // QObject's destructor then drops the events still queued for this runner.
}

void TDosCommand::Execute() {
  if (CommandLine.isEmpty()) return;
  if (current_) {
    current_->job.Stop();
    current_.reset();
  }

  runner::SpawnRequest request{ToSystem(CommandLine).toStdString(), ToSystem(CurrentDirectory).toStdString()};
  auto job = std::make_shared<Shared>(std::move(request), OnNewLine, OnTerminated, owner_);
  std::erase_if(jobs_, [](const std::weak_ptr<Shared>& weak) { return weak.expired(); });
  jobs_.push_back(job);
  current_ = job;
  try {
    if (runner::faults::ThreadStartFails()) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    std::thread([job] { job->job.Run(*job); }).detach();
  } catch (const std::system_error& error) {
    // No thread for the job: it ends as a start that failed, and the box's
    // details say why.
    job->Terminated({jeFailedToStart,
                     runner::kNoExitCode,
                     runner::StartFailure::Process,
                     "No thread could be created to run the tool: " + error.code().message() + ".",
                     {}});
  }
}

void TDosCommand::Stop() {
  if (current_) current_->job.Stop();
}

bool TDosCommand::IsRunning() const { return current_ != nullptr; }

void TDosCommand::customEvent(QEvent* event) {
  if (event->type() == LinesEventType()) {
    DeliverLines(static_cast<JobEvent&>(*event));
  } else if (event->type() == EndEventType()) {
    ReportEnd(static_cast<JobEvent&>(*event));
  } else {
    QObject::customEvent(event);
  }
}

void TDosCommand::DeliverLines(JobEvent& event) {
  // Held here: a handler may destroy this runner or start another job.
  const std::shared_ptr<Shared> job = event.job;
  const std::shared_ptr<Owner> owner = owner_;
  if (!job->onNewLine) return;
  const runner::LineBatch& batch = *event.batch;
  const size_t first = event.next;
  const auto deadline = std::chrono::steady_clock::now() + kDeliverySlice;
  QString line;
  for (size_t i = first; i < batch.lines.size(); ++i) {
    if (i != first && (i - first) % kSliceCheck == 0 && std::chrono::steady_clock::now() >= deadline) {
      // The rest of the read after what else waits; the worker keeps
      // waiting until its last line has been handled.
      auto* rest = new JobEvent(LinesEventType(), job);
      rest->batch = event.batch;
      rest->next = i;
      event.handedOn = true;
      QCoreApplication::postEvent(this, rest);
      return;
    }
    const runner::LineBatch::Line& each = batch.lines[i];
    Decode(batch.TextOf(each), line);
    try {
      job->onNewLine(this, line, each.type);
    } catch (...) {
      // An error escaping a handler is dropped; the job goes on.
    }
    if (owner->RunnerGone()) return;  // destroyed by the handler: touch nothing more
  }
}

QString StartFailureText(runner::StartFailure failure, const std::string& subject, const std::string& message) {
  const QString named = QString::fromStdString(subject);
  switch (failure) {
    case runner::StartFailure::None:
      break;
    case runner::StartFailure::Process:
      return QCoreApplication::translate("TDosCommand", "A required Program doesn't exist.");
    case runner::StartFailure::Pipe:
      return QCoreApplication::translate("TDosCommand", "The pipes to a required program could not be created.");
    case runner::StartFailure::Argument:
      if (subject.empty()) return QString::fromStdString(message);
      //: %1 names the character and its code point, e.g. "ệ" (U+1EC7)
      return QCoreApplication::translate("TDosCommand",
                                         "The character %1 cannot be passed to the program in this system's code "
                                         "page, so the program was not started")
          .arg(named);
    case runner::StartFailure::Unsupported:
      if (subject.empty()) return QString::fromStdString(message);
      //: %1 is the system's error text
      return QCoreApplication::translate("TDosCommand",
                                         "Tools cannot be run on this system: pidfd_open is not available (%1). It is "
                                         "needed to see a tool's end; it came with Linux 5.3, and a sandbox such as "
                                         "a container's seccomp profile must allow it. No tool was started.")
          .arg(named);
  }
  return QString();
}

void TDosCommand::ReportEnd(JobEvent& event) {
  const std::shared_ptr<Shared> job = event.job;
  if (current_ == job) current_.reset();
  std::erase_if(jobs_, [&job](const std::weak_ptr<Shared>& weak) {
    const std::shared_ptr<Shared> other = weak.lock();
    return !other || other == job;
  });

  try {
    if (job->onTerminated) job->onTerminated(this, event.end.exitCode, event.end.kind);
  } catch (...) {
    // Dropped, as for OnNewLine.
  }

  // After the terminated event, a start that failed goes to its handler; the
  // end's own text, when it has one, goes with it as the details, or is the
  // message itself where no general text would say what happened.
  if (event.end.failure == runner::StartFailure::None) return;
  try {
    const TStartFailureEvent handler = StartFailureHandler();  // a copy: the handler may replace itself
    if (!handler) return;
    const bool named =
        event.end.failure == runner::StartFailure::Process || event.end.failure == runner::StartFailure::Pipe;
    const TStartFailure failure{event.end.failure,
                                StartFailureText(event.end.failure, event.end.subject, event.end.message),
                                named ? QString::fromUtf8(event.end.message) : QString()};
    handler(this, failure);
  } catch (...) {
  }
}

TStartFailureEvent TDosCommand::SetOnStartFailure(TStartFailureEvent handler) {
  return std::exchange(StartFailureHandler(), std::move(handler));
}

// The platform layer on Windows.
//
// The program is resolved by FindProgram and passed to CreateProcessW as the
// application name, so the system never searches on its own (no current
// folder, no cutting of a path at a blank). The tool runs suspended until it
// sits in a job object that kills it and everything it starts when the job
// is stopped or closed. Its console is new and hidden; stdout and stderr share
// the write end of one pipe; stdin is a pipe that stays open until the end.
// Only those two handles are inherited.
//
// Output is read with overlapped I/O on a named pipe, so a read can wait on
// the data, the tool's end and an interrupt at once.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "cmdline.h"
#include "codepage.h"
#include "lookup.h"
#include "childprocess.h"

namespace runner {
namespace {

constexpr DWORD kPipeBufferSize = 64 * 1024;
constexpr DWORD kChunkSize = 64 * 1024;
// At most this much is taken by one Read, so that a flood cannot hold back
// delivery.
constexpr size_t kReadCap = 4 * 1024 * 1024;

// The exit code a tool gets when the job is stopped; callers report
// kStillActive for a stopped job in any case.
constexpr UINT kKilledExitCode = 1;

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = other.h_;
      other.h_ = nullptr;
    }
    return *this;
  }
  HANDLE get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void Reset(HANDLE h = nullptr) {
    if (h_) CloseHandle(h_);
    h_ = (h == INVALID_HANDLE_VALUE) ? nullptr : h;
  }

 private:
  HANDLE h_ = nullptr;
};

// A pipe name nobody else uses: our process id and a counter.
std::wstring NewPipeName() {
  static std::atomic<unsigned long> counter{0};
  wchar_t name[96];
  swprintf(name, sizeof name / sizeof name[0], L"\\\\.\\pipe\\torvane-%lu-%lu-%llu", GetCurrentProcessId(),
           counter.fetch_add(1) + 1, static_cast<unsigned long long>(GetTickCount64()));
  return name;
}

// Critical-error and missing-file boxes are never wanted: the tools run
// unattended, and the error mode is inherited by every process we start.
void QuietErrorModeOnce() {
  static std::once_flag once;
  std::call_once(once, [] { SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); });
}

}  // namespace

struct Process::Impl {
  Handle interrupt;                      // manual-reset: stays set once Interrupt() was called
  std::atomic<bool> interrupted{false};  // the same, without asking the system
  Handle readEvent;                      // manual-reset, for the overlapped read (ReadFile resets it)
  Handle pipe;                           // our read end (named pipe server, overlapped)
  Handle stdinWrite;                     // the tool's stdin; kept open until the end
  Handle process;
  Handle job;

  OVERLAPPED overlapped{};
  bool readPending = false;
  bool pipeClosed = false;  // every writer has closed the pipe
  bool exited = false;      // the tool's end has been seen
  size_t leftAtExit = 0;    // of what the pipe held then, still to be taken
  bool ended = false;       // the tool has ended and its output was taken
  std::vector<char> chunk = std::vector<char>(kChunkSize);

  std::mutex killMutex;        // job and process against KillAll from another thread
  bool killRequested = false;  // under killMutex; a tool put into its job later is not resumed
  std::string failureMessage;
  std::string failureSubject;  // the character that cannot pass, named

  // Kills the tool and everything in its job now; before Start has put the
  // tool into its job, makes Start kill it instead of resuming it. Any
  // thread. (Start sets the process and its job together, under the lock.)
  void Kill() {
    std::lock_guard<std::mutex> lock(killMutex);
    killRequested = true;
    if (job) TerminateJobObject(job.get(), kKilledExitCode);
    else if (process) TerminateProcess(process.get(), kKilledExitCode);
  }

  // Appends the result of a finished overlapped read. False: the pipe broke.
  bool FinishRead(std::string& buffer, BOOL waitForIt) {
    DWORD got = 0;
    const BOOL ok = GetOverlappedResult(pipe.get(), &overlapped, &got, waitForIt);
    if (!ok && GetLastError() == ERROR_IO_INCOMPLETE) return true;  // still pending
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    readPending = false;
    if (got > 0) buffer.append(chunk.data(), got);
    return ok || error == ERROR_OPERATION_ABORTED || error == ERROR_MORE_DATA;
  }

  // Starts an overlapped read into `chunk`. False: the pipe broke.
  bool StartRead(std::string& buffer) {
    overlapped = OVERLAPPED{};
    overlapped.hEvent = readEvent.get();
    readPending = true;
    if (ReadFile(pipe.get(), chunk.data(), kChunkSize, nullptr, &overlapped)) return FinishRead(buffer, TRUE);
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) return true;
    readPending = false;
    return error == ERROR_MORE_DATA;
  }

  // Cancels a pending read and keeps whatever it had already received.
  void CancelRead(std::string& buffer) {
    if (!readPending) return;
    CancelIoEx(pipe.get(), &overlapped);
    FinishRead(buffer, TRUE);
    readPending = false;
  }

  // Appends up to `limit` bytes of what is waiting in the pipe right now,
  // without waiting for more. False: the pipe broke.
  bool TakeWaiting(std::string& buffer, size_t limit) {
    size_t taken = 0;
    while (taken < limit) {
      DWORD available = 0;
      if (!PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &available, nullptr)) return false;
      if (available == 0) return true;
      const DWORD want = static_cast<DWORD>(std::min<size_t>(available, limit - taken));
      const size_t old = buffer.size();
      buffer.resize(old + want);
      OVERLAPPED ov{};
      ov.hEvent = readEvent.get();
      DWORD got = 0;
      BOOL ok = ReadFile(pipe.get(), buffer.data() + old, want, nullptr, &ov);
      if (!ok && GetLastError() == ERROR_IO_PENDING) ok = TRUE;
      if (ok) ok = GetOverlappedResult(pipe.get(), &ov, &got, TRUE);
      buffer.resize(old + got);
      taken += got;
      if (!ok) return false;
    }
    return true;
  }

  // The tool has ended. What is left of its job goes now, as on a stop: a
  // process that writes on could otherwise hold the job for ever. What the
  // pipe holds at this moment (everything the tool wrote before its end among
  // it) is still taken, in later calls of TakeLeft; nothing after it.
  void SeeEnd(std::string& buffer) {
    Kill();
    exited = true;
    CancelRead(buffer);  // keeps what the read had received
    DWORD available = 0;
    if (!pipeClosed && PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &available, nullptr)) leftAtExit = available;
  }

  // After the tool's end: takes up to kReadCap of what the pipe held then.
  void TakeLeft(std::string& buffer) {
    const size_t before = buffer.size();
    if (leftAtExit > 0 && !TakeWaiting(buffer, std::min(leftAtExit, kReadCap))) pipeClosed = true;
    const size_t taken = buffer.size() - before;
    leftAtExit = taken == 0 || pipeClosed ? 0 : leftAtExit - std::min(taken, leftAtExit);
  }
};

Process::Process() : impl_(std::make_unique<Impl>()) {
  impl_->interrupt.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  impl_->readEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

Process::~Process() {
  Impl& d = *impl_;
  d.Kill();
  // The kernel must not write into `chunk` once it is freed.
  if (d.readPending) {
    std::string rest;
    d.CancelRead(rest);
  }
}

bool SpawnTextIsUtf8() { return true; }

const std::string& Process::FailureMessage() const { return impl_->failureMessage; }

const std::string& Process::FailureSubject() const { return impl_->failureSubject; }

StartFailure Process::Start(const SpawnRequest& request) {
  Impl& d = *impl_;
  if (!d.interrupt || !d.readEvent) return StartFailure::Pipe;
  QuietErrorModeOnce();

  // The program: resolved here, never by the system's own search.
  const std::string& line = request.commandLine;
  const ProgramWord word = ReadProgramWord(line);
  if (word.text.empty()) return StartFailure::Process;
  const std::string program = FindProgram(word.text, SystemLookupContext());
  if (program.empty()) return StartFailure::Process;

  // The line as the tool sees it: its first word names the resolved program.
  std::string toolLine;
  if (word.text == program) {
    toolLine = line;
  } else {
    toolLine = QuoteProgram(program);
    toolLine.append(line, word.end, std::string::npos);
  }
  std::wstring wideProgram, wideLine, wideDir;
  if (!ToWide(program, wideProgram) || !ToWide(toolLine, wideLine) || !ToWide(request.workingDir, wideDir))
    return StartFailure::Process;
  // Most tools read this line in the system's code page; a character that
  // the system would turn into a look-alike could change their arguments.
  // ffmpeg.exe and ffprobe.exe read it as UTF-16 and take every character.
  const bool unicode = ReadsUtf16CommandLine(program);
  if (const auto bad = unicode ? std::nullopt : FindUnpassableCharacter(wideLine, GetACP())) {
    const std::wstring_view character = std::wstring_view(wideLine).substr(bad->index, bad->length);
    d.failureMessage = UnpassableCharacterMessage(character);
    d.failureSubject = UnpassableCharacterName(character);
    return StartFailure::Argument;
  }

  // Output: one named pipe, overlapped on our side; the tool writes to its
  // other end through both stdout and stderr.
  const std::wstring pipeName = NewPipeName();
  d.pipe.Reset(CreateNamedPipeW(pipeName.c_str(),
                                PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                kPipeBufferSize, kPipeBufferSize, 0, nullptr));
  if (!d.pipe) return StartFailure::Pipe;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle outputWrite(CreateFileW(pipeName.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, &inheritable, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!outputWrite) return StartFailure::Pipe;

  // Input: an anonymous pipe; only its read end goes to the tool.
  HANDLE inRead = nullptr, inWrite = nullptr;
  if (!CreatePipe(&inRead, &inWrite, &inheritable, 0)) return StartFailure::Pipe;
  Handle inputRead(inRead);
  d.stdinWrite.Reset(inWrite);
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);

  // The job object: stopping or closing it kills the whole tree; a crash ends
  // the crashing process without a dialog.
  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (!job) return StartFailure::Process;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
    return StartFailure::Process;

  // Only the two pipe ends are inherited.
  HANDLE inherited[2] = {inputRead.get(), outputWrite.get()};
  SIZE_T attrSize = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attrSize);
  std::vector<char> attrStorage(attrSize);
  auto* attrs = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attrStorage.data());
  if (!InitializeProcThreadAttributeList(attrs, 1, 0, &attrSize)) return StartFailure::Process;
  struct AttrGuard {
    LPPROC_THREAD_ATTRIBUTE_LIST list;
    ~AttrGuard() { DeleteProcThreadAttributeList(list); }
  } attrGuard{attrs};
  if (!UpdateProcThreadAttribute(attrs, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr,
                                 nullptr))
    return StartFailure::Process;

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = inputRead.get();
  startup.StartupInfo.hStdOutput = outputWrite.get();
  startup.StartupInfo.hStdError = outputWrite.get();
  startup.lpAttributeList = attrs;

  PROCESS_INFORMATION info{};
  const DWORD flags = CREATE_NEW_CONSOLE | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT;
  if (!CreateProcessW(wideProgram.c_str(), wideLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                      wideDir.empty() ? nullptr : wideDir.c_str(), &startup.StartupInfo, &info))
    return StartFailure::Process;
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  // Our copies of the tool's ends go at once, so its end breaks the pipe.
  outputWrite.Reset();
  inputRead.Reset();

  std::lock_guard<std::mutex> lock(d.killMutex);
  if (!AssignProcessToJobObject(job.get(), process.get())) {
    // A tool outside the job could not be stopped with its children.
    TerminateProcess(process.get(), kKilledExitCode);
    WaitForSingleObject(process.get(), INFINITE);
    return StartFailure::Process;
  }
  d.process = std::move(process);
  d.job = std::move(job);
  if (d.killRequested) TerminateJobObject(d.job.get(), kKilledExitCode);
  else ResumeThread(thread.get());
  return StartFailure::None;
}

Process::ReadResult Process::Read(std::string& buffer, int timeoutMs) {
  Impl& d = *impl_;
  const size_t start = buffer.size();
  // The time asked for is for the whole call, also when a wait ends in a
  // read that brought nothing and the wait begins again.
  const ULONGLONG deadline = timeoutMs < 0 ? 0 : GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    if (d.interrupted.load(std::memory_order_acquire)) return ReadResult::Interrupted;
    if (d.ended || !d.process) return ReadResult::Ended;
    // Looked at before every read: while the pipe never runs dry, a read
    // completes at once and the wait below, which would see the end, is
    // never reached.
    if (!d.exited && WaitForSingleObject(d.process.get(), 0) == WAIT_OBJECT_0) d.SeeEnd(buffer);
    if (d.exited) {
      d.TakeLeft(buffer);
      if (buffer.size() != start) return ReadResult::Data;
      d.ended = true;
      return ReadResult::Ended;
    }
    if (!d.pipeClosed && !d.readPending) {
      const size_t before = buffer.size();
      if (!d.StartRead(buffer)) {
        d.pipeClosed = true;
      } else if (!d.readPending) {
        if (!d.TakeWaiting(buffer, kReadCap)) d.pipeClosed = true;
        if (buffer.size() != before) return ReadResult::Data;
      }
      continue;
    }
    HANDLE waits[3] = {d.interrupt.get(), d.process.get(), d.readEvent.get()};
    const DWORD count = d.readPending ? 3 : 2;
    DWORD waitMs = INFINITE;
    if (timeoutMs >= 0) {
      const ULONGLONG now = GetTickCount64();
      waitMs = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    }
    const DWORD which = WaitForMultipleObjects(count, waits, FALSE, waitMs);
    if (which == WAIT_TIMEOUT) return ReadResult::TimedOut;
    if (which == WAIT_OBJECT_0) return ReadResult::Interrupted;
    if (which == WAIT_OBJECT_0 + 1) {
      d.SeeEnd(buffer);
      continue;
    }
    if (which == WAIT_OBJECT_0 + 2) {
      const size_t before = buffer.size();
      if (!d.FinishRead(buffer, FALSE)) d.pipeClosed = true;
      else if (!d.readPending && !d.TakeWaiting(buffer, kReadCap)) d.pipeClosed = true;
      if (buffer.size() != before) return ReadResult::Data;
      continue;
    }
    // The wait itself failed: treat the tool as gone rather than spin.
    d.ended = true;
    return ReadResult::Ended;
  }
}

void Process::WatchEnd() {
  Impl& d = *impl_;
  if (!d.process || !d.interrupt) return;
  HANDLE waits[2] = {d.interrupt.get(), d.process.get()};
  if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
  // What the tool left running goes at once; the reading worker sees the end
  // itself and takes what the pipe holds.
  d.Kill();
}

void Process::Interrupt() {
  impl_->interrupted.store(true, std::memory_order_release);
  if (impl_->interrupt) SetEvent(impl_->interrupt.get());
}

void Process::KillAll() { impl_->Kill(); }

std::optional<uint32_t> Process::Wait() {
  Impl& d = *impl_;
  if (!d.process) return std::nullopt;
  if (WaitForSingleObject(d.process.get(), INFINITE) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(d.process.get(), &code)) return std::nullopt;
  return code;
}

}  // namespace runner

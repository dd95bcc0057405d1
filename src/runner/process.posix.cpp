// Starting and watching a tool on Linux (glibc): fork and exec into a session
// of its own, ending with the thread that started it (PR_SET_PDEATHSIG), one pipe for stdout and stderr, one for stdin,
// and poll() on the output pipe, an eventfd for Interrupt and a pidfd for the tool's end. pidfd_open (Linux 5.3) is
// checked before anything starts.
#include "childprocess.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <system_error>
#include <vector>

#include "cmdline.h"
#include "faults.h"
#include "lookup.h"

#if !defined(__GLIBC__) || __GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 34)
#error "The POSIX runner needs glibc 2.34 or later (closefrom)"
#endif

extern char** environ;

namespace runner {
namespace {

// One Read takes what is waiting, but no more than this, so that delivery
// keeps pace with a tool that floods the pipe.
constexpr size_t kReadCap = size_t{4} << 20;
// The output pipe is enlarged to this (when the system allows), so that a
// chatty tool runs on while the lines of the last read are being handled.
constexpr int kPipeSize = 1 << 20;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Moves a descriptor of ours above 0, 1 and 2, so that placing the tool's
// ends onto 0, 1 and 2 never meets one of them in the way.
bool KeepAboveStdio(int& fd) {
  if (fd > 2) return true;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  fd = moved;
  return fd >= 0;
}

bool MakePipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) {
    ends[0] = ends[1] = -1;
    return false;
  }
  if (KeepAboveStdio(ends[0]) && KeepAboveStdio(ends[1])) return true;
  CloseFd(ends[0]);
  CloseFd(ends[1]);
  return false;
}

// pidfd_open(2), or the failure a test asks for.
int PidfdOpen(pid_t pid) {
  if (const int error = faults::PidfdOpenError(); error != 0) {
    errno = error;
    return -1;
  }
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Moves the tool's pidfd above 0, 1 and 2 (see KeepAboveStdio), or fails as
// a test asks; errno tells why it failed.
bool MovePidfdAboveStdio(int& fd) {
  if (const int error = faults::PidfdMoveError(); error != 0) {
    CloseFd(fd);
    errno = error;
    return false;
  }
  return KeepAboveStdio(fd);
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// A pidfd_open that failed with `error`: out of descriptors or memory is a
// failure of the job's handles; anything else means that this system does
// not let us watch a tool.
StartFailure PidfdFailure(int error, std::string& message, std::string& subject) {
  if (error == EMFILE || error == ENFILE || error == ENOMEM) {
    message = "pidfd_open: " + ErrorText(error) + ".";
    return StartFailure::Pipe;
  }
  // The window shows this text translated (TDosCommand), with `subject` in
  // place of the system's error text.
  subject = ErrorText(error);
  message = "Tools cannot be run on this system: pidfd_open is not available (" + subject +
            "). It is needed to see a tool's end; it came with Linux 5.3, and a sandbox such as a container's "
            "seccomp profile must allow it. No tool was started.";
  return StartFailure::Unsupported;
}

// Closes a descriptor at the end of its scope.
struct OwnedFd {
  int fd = -1;
  OwnedFd() = default;
  explicit OwnedFd(int d) : fd(d) {}
  ~OwnedFd() { CloseFd(fd); }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
};

std::optional<uint32_t> ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
  return std::nullopt;
}

// A process started with SIGCHLD ignored (some launchers and services do
// that, and children inherit it) has its children reaped by the system the
// moment they end: their status is lost, and their number is free for
// another process while we still mean to signal it. The tools' ends are
// ours to collect, so SIGCHLD goes back to its default before every start;
// a handler of someone else's stays, only without SA_NOCLDWAIT.
void CollectChildrenOurselves() {
  static std::mutex mutex;
  std::lock_guard<std::mutex> guard(mutex);
  struct sigaction current {};
  if (sigaction(SIGCHLD, nullptr, &current) != 0) return;
  const bool ignored = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
  if (!ignored && !(current.sa_flags & SA_NOCLDWAIT)) return;
  struct sigaction wanted = current;
  wanted.sa_flags &= ~SA_NOCLDWAIT;
  if (ignored) wanted.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &wanted, nullptr);
}

// What the child needs between fork and exec, made ready before the fork.
struct ChildSetup {
  const char* program;
  char* const* argv;
  const char* workingDir;  // nullptr: stay in ours
  int in;                  // the tool's stdin
  int out;                 // the tool's stdout and stderr
  int report;              // write end of the pipe that reports a failed exec (close-on-exec)
  pid_t parent;
};

// The child's side of a start, between fork and exec: only calls that are
// safe after a fork in a program with threads (no allocation, no locks).
// A failure is reported through `report` as an errno value; a successful
// exec closes it.
[[noreturn]] void BecomeTheTool(const ChildSetup& setup) {
  int report = setup.report;
  const auto fail = [&report](int error) {
    while (write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
  };
  if (setsid() < 0) fail(errno);
  // The tool is killed when the thread that started it ends: the job's worker
  // thread, which lives until the tool has been reaped; so the tool goes
  // with Torvane however Torvane ends (a crash, SIGKILL). The setting
  // survives the exec (not of a set-user-ID program).
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail(errno);
  // Torvane ended before the setting took: the tool is not run.
  if (getppid() != setup.parent) _exit(127);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) sigaction(signal, &byDefault, nullptr);  // the C library's own refuse
  }
  sigset_t none;
  sigemptyset(&none);
  pthread_sigmask(SIG_SETMASK, &none, nullptr);
  if (setup.workingDir != nullptr && chdir(setup.workingDir) != 0) fail(errno);
  if (dup2(setup.in, 0) < 0 || dup2(setup.out, 1) < 0 || dup2(setup.out, 2) < 0) fail(errno);
  // The report pipe moves to 3 (it still closes at the exec); every other
  // descriptor above the standard three goes.
  if (report != 3) {
    if (dup3(report, 3, O_CLOEXEC) < 0) fail(errno);
    report = 3;
  }
  closefrom(4);
  execve(setup.program, setup.argv, environ);
  fail(errno);
  _exit(127);  // not reached
}

}  // namespace

struct Process::Impl {
  int wake = -1;    // eventfd: Interrupt
  int out = -1;     // our end of the tool's stdout + stderr (non-blocking)
  int in = -1;      // our end of the tool's stdin, kept open, never written
  int exitFd = -1;  // pidfd: readable once the tool has ended
  // Taking from the pipe against seeing the tool's end: the reading worker
  // and the thread that watches for the end while lines are handed over.
  std::mutex readLock;
  bool outEnded = false;  // written by the reading worker only
  bool exited = false;    // the tool's end has been seen
  // Once the tool has ended: how much of what the pipe held then is still to
  // be taken. Whatever comes after that is not the tool's and is not read.
  size_t leftAtExit = 0;

  std::mutex lock;  // pid and reaped, against KillAll from other threads
  pid_t pid = -1;
  bool reaped = false;
  std::optional<uint32_t> exitCode;
  std::string failureMessage;  // what exactly failed, for pidfd_open
  std::string failureSubject;  // the system's error text of an unavailable pidfd_open

  ~Impl() {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (pid > 0 && !reaped) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        reaped = true;
      }
    }
    CloseFd(wake);
    CloseFd(out);
    CloseFd(in);
    CloseFd(exitFd);
  }

  // Appends what the pipe holds now, up to kReadCap; notes the pipe's end.
  // The pipe is asked how much it holds, so that the buffer grows by exactly
  // that much.
  size_t Drain(std::string& buffer) {
    size_t taken = 0;
    while (taken < kReadCap) {
      int waiting = 0;
      if (ioctl(out, FIONREAD, &waiting) != 0) waiting = 0;
      if (waiting <= 0 && taken > 0) break;  // all taken; an end shows at the next poll
      const size_t want = waiting > 0 ? std::min(static_cast<size_t>(waiting), kReadCap - taken) : 4096;
      const size_t before = buffer.size();
      buffer.resize(before + want);
      const ssize_t n = read(out, buffer.data() + before, want);
      buffer.resize(before + (n > 0 ? static_cast<size_t>(n) : 0));
      if (n > 0) {
        taken += static_cast<size_t>(n);
        continue;
      }
      if (n == 0) {
        outEnded = true;
        break;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN) outEnded = true;  // a broken pipe ends the output
      break;
    }
    return taken;
  }

  // The tool has ended (call with readLock held). What it left running goes
  // now, as on a stop: a process that writes on could otherwise hold the job
  // for ever. What the pipe holds at this moment (everything the tool wrote
  // before its end among it) is still taken; nothing after it.
  void SeeEnd(Process& process) {
    if (exited) return;
    exited = true;
    process.KillAll();
    int waiting = 0;
    if (outEnded || out < 0 || ioctl(out, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
    leftAtExit = static_cast<size_t>(waiting);
  }

  // After the tool's end: takes up to kReadCap of what the pipe held then.
  size_t TakeLeft(std::string& buffer) {
    size_t taken = 0;
    const size_t want = std::min(leftAtExit, kReadCap);
    while (taken < want) {
      const size_t before = buffer.size();
      buffer.resize(before + (want - taken));
      const ssize_t n = read(out, buffer.data() + before, want - taken);
      buffer.resize(before + (n > 0 ? static_cast<size_t>(n) : 0));
      if (n > 0) {
        taken += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the pipe holds less than it said, or broke: nothing more of the tool's
      }
    }
    leftAtExit = taken == 0 ? 0 : leftAtExit - taken;
    return taken;
  }
};

Process::Process() : impl_(std::make_unique<Impl>()) {
  impl_->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (impl_->wake >= 0 && !KeepAboveStdio(impl_->wake)) impl_->wake = -1;
}

Process::~Process() = default;

bool SpawnTextIsUtf8() { return false; }

const std::string& Process::FailureMessage() const { return impl_->failureMessage; }

const std::string& Process::FailureSubject() const { return impl_->failureSubject; }

StartFailure Process::Start(const SpawnRequest& request) {
  Impl& d = *impl_;
  if (d.wake < 0) return StartFailure::Pipe;
  // Whether the system lets us watch a tool is learnt before anything
  // starts, from a pidfd of our own process. That one stays open until the
  // tool's is opened, so that a descriptor is free for it then.
  OwnedFd probe(PidfdOpen(getpid()));
  if (probe.fd < 0) return PidfdFailure(errno, d.failureMessage, d.failureSubject);
  CollectChildrenOurselves();

  std::vector<std::string> args = SplitCommandLine(request.commandLine);
  if (args.empty()) return StartFailure::Process;
  std::string program = FindProgram(args[0], SystemLookupContext());
  if (program.empty()) return StartFailure::Process;
  if (program[0] != '/') {
    // A relative name with a folder: relative to our current folder, not to
    // the tool's working folder.
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return StartFailure::Process;
    program = std::string(cwd) + "/" + program;
  }

  int outPipe[2];
  int inPipe[2];
  if (!MakePipe(outPipe)) return StartFailure::Pipe;
  if (!MakePipe(inPipe)) {
    CloseFd(outPipe[0]);
    CloseFd(outPipe[1]);
    return StartFailure::Pipe;
  }
  d.out = outPipe[0];
  d.in = inPipe[1];
  int childOut = outPipe[1];
  int childIn = inPipe[0];
  struct ChildEnds {
    int& a;
    int& b;
    ~ChildEnds() {
      CloseFd(a);
      CloseFd(b);
    }
  } childEnds{childOut, childIn};
  fcntl(d.out, F_SETFL, O_NONBLOCK);
  fcntl(d.out, F_SETPIPE_SZ, kPipeSize);  // best effort

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int report[2];
  if (!MakePipe(report)) return StartFailure::Pipe;
  OwnedFd reportRead(report[0]);
  OwnedFd reportWrite(report[1]);
  const ChildSetup setup{program.c_str(),
                         argv.data(),
                         request.workingDir.empty() ? nullptr : request.workingDir.c_str(),
                         childIn,
                         childOut,
                         reportWrite.fd,
                         getpid()};

  pid_t pid = -1;
  {
    std::lock_guard<std::mutex> guard(d.lock);
    pid = fork();
    if (pid == 0) BecomeTheTool(setup);
    if (pid < 0) return StartFailure::Process;
    d.pid = pid;
  }
  // The exec closes the report pipe; before it, a failure writes its errno.
  CloseFd(reportWrite.fd);
  int childError = 0;
  ssize_t got;
  do {
    got = read(reportRead.fd, &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  if (got != 0) {
    // No such program, no access, not a program, or the working folder
    // cannot be entered: the child has ended; it is reaped here.
    std::lock_guard<std::mutex> guard(d.lock);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    d.reaped = true;
    return StartFailure::Process;
  }

  CloseFd(probe.fd);
  // The error of the call that failed, and its name.
  const char* failed = "pidfd_open";
  d.exitFd = PidfdOpen(pid);
  int error = errno;
  if (d.exitFd >= 0 && !MovePidfdAboveStdio(d.exitFd)) {
    failed = "fcntl(F_DUPFD_CLOEXEC) on the tool's pidfd";
    error = errno;
  }
  if (d.exitFd < 0) {
    // Without a pidfd the tool's end could not be seen while a child of it
    // holds the pipe open; a tool that cannot be watched is not run.
    d.exitFd = -1;
    KillAll();
    Wait();
    d.failureMessage = std::string(failed) + ": " + ErrorText(error) + "; the tool was stopped at once.";
    return StartFailure::Pipe;
  }
  return StartFailure::None;
}

Process::ReadResult Process::Read(std::string& buffer, int timeoutMs) {
  Impl& d = *impl_;
  for (;;) {
    bool exited;
    {
      std::lock_guard<std::mutex> guard(d.readLock);
      exited = d.exited;
    }
    pollfd fds[3];
    nfds_t count = 0;
    fds[count++] = {d.wake, POLLIN, 0};
    int outIndex = -1;
    int exitIndex = -1;
    if (!d.outEnded && !exited && d.out >= 0) {
      outIndex = static_cast<int>(count);
      fds[count++] = {d.out, POLLIN, 0};
    }
    if (!exited && d.exitFd >= 0) {
      exitIndex = static_cast<int>(count);
      fds[count++] = {d.exitFd, POLLIN, 0};
    }
    if (d.exitFd < 0) return ReadResult::Ended;  // never started
    // Once the tool has ended, only Interrupt is looked for.
    const int rc = poll(fds, count, exited ? 0 : std::max(timeoutMs, -1));
    if (rc < 0) {
      if (errno == EINTR) continue;
      return ReadResult::Interrupted;  // cannot wait any more; the job ends
    }
    if (fds[0].revents != 0) return ReadResult::Interrupted;
    std::lock_guard<std::mutex> guard(d.readLock);
    if (exitIndex >= 0 && fds[exitIndex].revents != 0) d.SeeEnd(*this);
    if (d.exited) return d.TakeLeft(buffer) > 0 ? ReadResult::Data : ReadResult::Ended;
    if (outIndex >= 0 && fds[outIndex].revents != 0 && d.Drain(buffer) > 0) return ReadResult::Data;
    if (rc == 0) return ReadResult::TimedOut;
  }
}

void Process::WatchEnd() {
  Impl& d = *impl_;
  if (d.exitFd < 0 || d.wake < 0) return;
  for (;;) {
    pollfd fds[2] = {{d.wake, POLLIN, 0}, {d.exitFd, POLLIN, 0}};
    const int rc = poll(fds, 2, -1);
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0 || fds[0].revents != 0) return;
    if (fds[1].revents != 0) {
      std::lock_guard<std::mutex> guard(d.readLock);
      d.SeeEnd(*this);
      return;
    }
  }
}

void Process::Interrupt() {
  if (impl_->wake >= 0) {
    const uint64_t one = 1;
    ssize_t written;
    do {
      written = write(impl_->wake, &one, sizeof one);
    } while (written < 0 && errno == EINTR);
  }
}

void Process::KillAll() {
  Impl& d = *impl_;
  std::lock_guard<std::mutex> guard(d.lock);
  // While the tool is not reaped its pid, and with it the number of its
  // group, cannot be taken by another process.
  if (d.pid > 0 && !d.reaped) {
    kill(-d.pid, SIGKILL);
    kill(d.pid, SIGKILL);  // in case it left its group
  }
}

std::optional<uint32_t> Process::Wait() {
  Impl& d = *impl_;
  pid_t pid;
  {
    std::lock_guard<std::mutex> guard(d.lock);
    if (d.pid <= 0 || d.reaped) return d.exitCode;
    pid = d.pid;
  }
  // Wait for the end without reaping, so that KillAll stays safe meanwhile.
  siginfo_t info{};
  int ended;
  do {
    ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  } while (ended < 0 && errno == EINTR);
  std::lock_guard<std::mutex> guard(d.lock);
  int status = 0;
  pid_t r = -1;
  if (ended == 0) {  // otherwise it is not ours to reap any more
    do {
      r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
  }
  d.exitCode = r == pid ? ExitCodeOf(status) : std::nullopt;
  d.reaped = true;
  return d.exitCode;
}

}  // namespace runner

// The runner's contract, end to end through runner::Job and the platform
// layer, driven by the helper tool.
#include "job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "faults.h"
#include "support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

namespace {

using namespace runner_test;
using runner::Job;
using runner::JobHost;
using runner::LineBatch;
using runner::SpawnRequest;
using runner::StartFailure;

struct Delivery {
  std::string text;
  TOutputType type;
  bool operator==(const Delivery&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivery& d) {
  out << (d.type == otEntireLine ? "Entire(\"" : "Beginning(\"");
  for (char c : d.text) {
    if (c == '\r') out << "\\r";
    else if (c == '\n') out << "\\n";
    else if (c == '\0') out << "\\0";
    else out << c;
  }
  return out << "\")";
}

Delivery E(std::string text) { return {std::move(text), otEntireLine}; }
Delivery B(std::string text) { return {std::move(text), otBeginningOfLine}; }

// Records what a job hands over. When an ack folder is set, the n-th Deliver
// creates the file <folder>/<n>, which the tool's n-th `wait` waits for: the
// tool's next write then surely lands in a read of its own.
class Recorder : public JobHost {
 public:
  void Deliver(const LineBatch& batch) override {
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      EXPECT_EQ(terminations_, 0) << "a delivery after the end";
      for (const auto& line : batch.lines) lines_.push_back({std::string(batch.TextOf(line)), line.type});
      ++deliveries_;
      if (!ackDir_.empty()) std::ofstream(ackDir_ + "/" + std::to_string(deliveries_)).put('x');
      hook = onDeliver_;
    }
    cv_.notify_all();
    if (hook) hook();
  }
  void Terminated(const runner::JobEnd& end) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++terminations_;
      exitCode_ = end.exitCode;
      kind_ = end.kind;
      failure_ = end.failure;
      message_ = end.message;
    }
    cv_.notify_all();
  }

  void SetAckDir(std::string dir) { ackDir_ = std::move(dir); }
  void OnDeliver(std::function<void()> hook) { onDeliver_ = std::move(hook); }

  // Waits until a delivered line satisfies `match`; returns its text.
  std::string WaitForLine(const std::function<bool(const std::string&)>& match) {
    std::unique_lock<std::mutex> lock(mutex_);
    std::string found;
    cv_.wait_for(lock, std::chrono::seconds(30), [&] {
      for (const auto& d : lines_) {
        if (d.type == otEntireLine && match(d.text)) {
          found = d.text;
          return true;
        }
      }
      return terminations_ > 0;
    });
    return found;
  }
  long WaitForNumber(const std::string& prefix) {
    return NumberAfter(WaitForLine([&](const std::string& l) { return l.rfind(prefix, 0) == 0; }), prefix);
  }

  std::vector<Delivery> lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  int deliveries() {
    std::lock_guard<std::mutex> lock(mutex_);
    return deliveries_;
  }
  int terminations() {
    std::lock_guard<std::mutex> lock(mutex_);
    return terminations_;
  }
  uint32_t exitCode() {
    std::lock_guard<std::mutex> lock(mutex_);
    return exitCode_;
  }
  TJobEnd kind() {
    std::lock_guard<std::mutex> lock(mutex_);
    return kind_;
  }
  StartFailure failure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
  }
  std::string message() {
    std::lock_guard<std::mutex> lock(mutex_);
    return message_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Delivery> lines_;
  int deliveries_ = 0;
  int terminations_ = 0;
  uint32_t exitCode_ = 0;
  TJobEnd kind_ = jeEndedByItself;
  StartFailure failure_ = StartFailure::None;
  std::string message_;
  std::string ackDir_;
  std::function<void()> onDeliver_;
};

// Every test checks that its jobs reported their end exactly once and left
// no child process unreaped and no descriptor open.
class JobTest : public ::testing::Test {
 protected:
#ifndef _WIN32
  void SetUp() override { descriptors_ = OpenDescriptorCount(); }
  void TearDown() override {
    int status;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "a child process of ours was left unreaped";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(OpenDescriptorCount(), descriptors_) << "descriptors leaked";
  }
  int descriptors_ = 0;
#endif

  // Runs a job on this thread until its end.
  static void RunJob(Recorder& recorder, const std::string& commandLine, const std::string& workingDir = {}) {
    Job job({commandLine, workingDir});
    job.Run(recorder);
    EXPECT_EQ(recorder.terminations(), 1);
  }
};

// ---------------------------------------------------------------------------
// Delivery: exact sequences

struct SequenceCase {
  const char* name;
  std::string actions;  // "wait" gets its ack folder from the test
  std::vector<Delivery> expected;
  uint32_t exitCode = 0;
};
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class Sequence : public JobTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Sequence, DeliversExactly) {
  const SequenceCase& c = GetParam();
  TempDir ack;
  Recorder recorder;
  recorder.SetAckDir(ack.str());
  RunJob(recorder, Tool(runner::QuoteArg("ack:" + ack.str()) + " " + c.actions));
  EXPECT_EQ(recorder.lines(), c.expected);
  EXPECT_EQ(recorder.exitCode(), c.exitCode);
  EXPECT_EQ(recorder.failure(), StartFailure::None);
}

INSTANTIATE_TEST_SUITE_P(
    Job, Sequence,
    ::testing::Values(
        SequenceCase{"WholeLines", R"(out:one\ntwo\n)", {E("one"), E("two")}},
        SequenceCase{"EmptyLinesAreDelivered", R"(out:\n\nx\n\n)", {E(""), E(""), E("x"), E("")}},
        SequenceCase{"EveryLineEnd",
                     R"(out:a\rb\nc\r\nd\r\re\n\rf\n)",
                     {E("a"), E("b"), E("c"), E("d"), E(""), E("e"), E(""), E("f")}},
        SequenceCase{"UnfinishedLineGrowsFromItsStart",
                     R"(out:abc wait out:def wait out:ghi\njk wait out:l\n)",
                     {B("abc"), B("abcdef"), E("abcdefghi"), B("jk"), E("jkl")}},
        SequenceCase{"CrLfSplitAcrossReads", R"(out:abc\r wait out:\nxyz\n)", {E("abc"), E("xyz")}},
        SequenceCase{"LfAfterSplitCrLfEndsItsOwnLine", R"(out:a\r wait out:\n\nb\n)", {E("a"), E(""), E("b")}},
        SequenceCase{"CrThenOtherTextAcrossReads", R"(out:a\r wait out:b\n)", {E("a"), E("b")}},
        SequenceCase{"NulBytesDropped", R"(out:a\0b\0\n\0c\r\0\nd\n)", {E("ab"), E("c"), E("d")}},
        SequenceCase{"NulBytesAcrossReads", R"(out:p\0 wait out:\0\0q\n)", {B("p"), E("pq")}},
        SequenceCase{"NoFinalLineEnd", R"(out:tail)", {B("tail"), B("tail")}},
        SequenceCase{"NoFinalLineEndAfterGrowth", R"(out:ab wait out:cd)", {B("ab"), B("abcd"), B("abcd")}},
        SequenceCase{"CrAtTheEnd", R"(out:x\r)", {E("x")}},
        SequenceCase{"StdoutAndStderrMergedInOrder",
                     R"(out:1\n err:2\n out:3\n err:4\n out:5\n)",
                     {E("1"), E("2"), E("3"), E("4"), E("5")}},
        SequenceCase{"StderrLineFinishedOnStdout", R"(err:ab wait out:cd\n)", {B("ab"), E("abcd")}},
        SequenceCase{"BytesPassUnchanged", R"(out:\xC3\xA9t\xE9\x01\n)", {E("\xC3\xA9t\xE9\x01")}},
        SequenceCase{"OutputBeforeExitCode", R"(out:last\n exit:7)", {E("last")}, 7}, SequenceCase{"NoOutput", "", {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(JobTest, LargeOutputArrivesWhole) {
  constexpr int kLines = 200000;
  Recorder recorder;
  RunJob(recorder, Tool("lines:" + std::to_string(kLines)));
  const auto lines = recorder.lines();
  int whole = 0;
  bool prefixesOk = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].type == otEntireLine) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "line %07d", whole);
      ASSERT_EQ(lines[i].text.substr(0, 12), expected) << "at delivery " << i;
      ASSERT_EQ(lines[i].text.size(), 63u);
      ++whole;
    } else {
      // A beginning is followed by more of the same line.
      prefixesOk = prefixesOk && i + 1 < lines.size() && lines[i + 1].text.rfind(lines[i].text, 0) == 0;
    }
  }
  EXPECT_EQ(whole, kLines);
  EXPECT_TRUE(prefixesOk);
  EXPECT_EQ(recorder.exitCode(), 0u);
}

// ---------------------------------------------------------------------------
// Exit codes

struct ExitCase {
  const char* name;
  std::string actions;
  uint32_t exitCode;
};
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitCode : public JobTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCode, IsReported) {
  Recorder recorder;
  RunJob(recorder, Tool(GetParam().actions));
  EXPECT_EQ(recorder.exitCode(), GetParam().exitCode);
  EXPECT_EQ(recorder.kind(), jeEndedByItself);
  EXPECT_EQ(recorder.failure(), StartFailure::None);
}

// The table lies outside the macro: a directive inside macro arguments is
// not portable.
const ExitCase kExitCases[] = {
    ExitCase{"Zero", "exit:0", 0},
    ExitCase{"Three", "exit:3", 3},
    ExitCase{"TwoFiftyFive", "exit:255", 255},
    // The end of the output is not the tool's end: it is waited for, not
    // killed.
    ExitCase{"WorksOnAfterClosingItsOutput", R"(out:bye\n closeout sleep:300 exit:5)", 5},
#ifndef _WIN32
    // The system keeps the low 8 bits.
    ExitCase{"MinusOne", "exit:-1", 255},
    ExitCase{"TwoFiftyNine", "exit:259", 3},
    ExitCase{"AbortIs128PlusSIGABRT", "abort", 128 + SIGABRT},
    ExitCase{"KillIs128PlusSIGKILL", "signal:9", 128 + 9},
    ExitCase{"TermIs128PlusSIGTERM", R"(out:x\n signal:15)", 128 + 15},
#else
    // The values a stop and a failed start report are codes of their own
    // here; the kind tells them apart.
    ExitCase{"MinusOne", "exit:-1", 0xFFFFFFFFu},
    ExitCase{"TwoFiftyNine", "exit:259", 259},
    // Without a dialog that would hold the job.
    ExitCase{"CrashIsTheExceptionCode", R"(out:x\n crash)", 0xC0000005u},
    ExitCase{"AbortIsThree", "abort", 3},
#endif
};
INSTANTIATE_TEST_SUITE_P(Job, ExitCode, ::testing::ValuesIn(kExitCases),
                         [](const auto& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------------------
// Stopping

TEST_F(JobTest, StopEndsANeverEndingTool) {
  Recorder recorder;
  Job job({Tool(R"(pid out:ready\n hang)"), {}});
  std::thread worker([&] { job.Run(recorder); });
  const long pid = recorder.WaitForNumber("pid ");
  ASSERT_FALSE(recorder.WaitForLine([](const std::string& l) { return l == "ready"; }).empty());
  job.Stop();
  worker.join();
  EXPECT_EQ(recorder.terminations(), 1);
  EXPECT_EQ(recorder.exitCode(), runner::kStillActive);
  EXPECT_EQ(recorder.kind(), jeStopped);
  EXPECT_TRUE(GroupGone(pid));
}

TEST_F(JobTest, StopInTheMiddleOfAFlood) {
  Recorder recorder;
  Job job({Tool("pid flood"), {}});
  std::thread worker([&] { job.Run(recorder); });
  const long pid = recorder.WaitForNumber("pid ");
  ASSERT_TRUE(WaitUntil([&] { return recorder.deliveries() >= 3; }));
  job.Stop();
  worker.join();
  EXPECT_EQ(recorder.terminations(), 1);
  EXPECT_EQ(recorder.exitCode(), runner::kStillActive);
  EXPECT_EQ(recorder.kind(), jeStopped);
  EXPECT_TRUE(GroupGone(pid));
}

TEST_F(JobTest, StopFromInsideADeliveryEndsAfterIt) {
  Recorder recorder;
  Job job({Tool(R"(out:a\nb\n flood)"), {}});
  recorder.OnDeliver([&] { job.Stop(); });
  job.Run(recorder);
  EXPECT_EQ(recorder.terminations(), 1);
  EXPECT_EQ(recorder.exitCode(), runner::kStillActive);
  EXPECT_EQ(recorder.kind(), jeStopped);
  // The read that was handed over, and at most the unfinished line once more.
  EXPECT_LE(recorder.deliveries(), 2);
  ASSERT_FALSE(recorder.lines().empty());
  EXPECT_EQ(recorder.lines().front(), E("a"));
}

TEST_F(JobTest, StopDeliversTheUnfinishedLineOnceMore) {
  TempDir ack;
  Recorder recorder;
  recorder.SetAckDir(ack.str());
  Job job({Tool(runner::QuoteArg("ack:" + ack.str()) + R"( out:partial hang)"), {}});
  std::thread worker([&] { job.Run(recorder); });
  ASSERT_TRUE(WaitUntil([&] { return recorder.deliveries() == 1; }));
  job.Stop();
  worker.join();
  EXPECT_EQ(recorder.lines(), (std::vector<Delivery>{B("partial"), B("partial")}));
  EXPECT_EQ(recorder.exitCode(), runner::kStillActive);
  EXPECT_EQ(recorder.kind(), jeStopped);
}

TEST_F(JobTest, StopBeforeRunStartsNothing) {
  TempDir dir;
  const auto marker = dir.path() / "started";
  Recorder recorder;
  Job job({Tool(runner::QuoteArg("touch:" + marker.string()) + R"( out:x\n)"), {}});
  job.Stop();
  job.Run(recorder);
  EXPECT_EQ(recorder.terminations(), 1);
  EXPECT_EQ(recorder.exitCode(), runner::kStillActive);
  EXPECT_EQ(recorder.kind(), jeStopped);
  EXPECT_EQ(recorder.failure(), StartFailure::None);
  EXPECT_TRUE(recorder.lines().empty());
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(JobTest, StopAfterTheEndChangesNothing) {
  Recorder recorder;
  Job job({Tool("exit:5"), {}});
  job.Run(recorder);
  job.Stop();
  EXPECT_EQ(recorder.terminations(), 1);
  EXPECT_EQ(recorder.exitCode(), 5u);
}

// ---------------------------------------------------------------------------
// A tool that starts a child which keeps running (as cdrecord does)

TEST_F(JobTest, ChildOfAToolThatEndsIsKilledAndDoesNotHoldTheJob) {
  Recorder recorder;
  // The child inherits the output pipe and keeps it open while it hangs.
  RunJob(recorder, Tool(R"(pid fork out:parent-done\n exit:4)"));
  EXPECT_EQ(recorder.exitCode(), 4u);
  const auto lines = recorder.lines();
  ASSERT_FALSE(lines.empty());
  const long pid = NumberAfter(lines.front().text, "pid ");
  EXPECT_GT(pid, 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), E("parent-done")), lines.end());
  EXPECT_TRUE(GroupGone(pid));
  long child = 0;
  for (const auto& line : lines) child = child ? child : NumberAfter(line.text, "child ");
  EXPECT_GT(child, 0);
  EXPECT_TRUE(WaitUntil([child] { return !ProcessAlive(child); }));
}

#ifndef _WIN32
// A tool that ends while processes it left behind flood the pipe: the job
// ends by itself, with everything the tool printed before its end, the
// tool's own exit code, and what it left behind ended as on a stop. Only the
// tool's lines are kept; the flood is counted. The host takes its time over
// each read, so that the two writers have the pipe full again whenever it is
// read. After the tool's last line no more comes than the pipe held. A
// writer in a session of its own escapes the kill of the tool's group and
// floods on: only what the pipe held at the tool's end is read.
class LeftBehind : public JobTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeftBehind, FloodingWritersDoNotHoldTheJob) {
  class Host : public JobHost {
   public:
    void Deliver(const LineBatch& batch) override {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& line : batch.lines) {
          if (batch.TextOf(line) == "y") {
            ++flooded_;
            if (!own_.empty() && own_.back() == "last") ++floodedAfterLast_;
          } else if (line.type == otEntireLine) {
            own_.emplace_back(batch.TextOf(line));
          }
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    void Terminated(const runner::JobEnd& end) override {
      std::lock_guard<std::mutex> lock(mutex_);
      end_ = end;
      ++ends_;
    }
    std::mutex mutex_;
    std::vector<std::string> own_;
    unsigned long flooded_ = 0;
    unsigned long floodedAfterLast_ = 0;
    runner::JobEnd end_;
    int ends_ = 0;
  } host;
  Job job({std::string(R"(sh -c "echo pid $$; echo before; )") + GetParam() + R"( sleep 0.3; echo last; exit 3")", {}});
  std::thread worker([&] { job.Run(host); });
  const bool ended = WaitUntil([&] {
    std::lock_guard<std::mutex> lock(host.mutex_);
    return host.ends_ > 0;
  });
  if (!ended) job.Stop();  // the job would run for ever
  worker.join();
  EXPECT_TRUE(ended) << "the job did not end after its tool had ended";
  EXPECT_EQ(host.ends_, 1);
  EXPECT_EQ(host.end_.kind, jeEndedByItself);
  EXPECT_EQ(host.end_.exitCode, 3u);
  ASSERT_EQ(host.own_.size(), 3u);
  const long pid = NumberAfter(host.own_[0], "pid ");
  EXPECT_GT(pid, 0);
  EXPECT_EQ(host.own_[1], "before");
  EXPECT_EQ(host.own_[2], "last");
  EXPECT_GT(host.flooded_, 0u) << "nothing was left behind to flood";
  // After "last" the reader may still finish the read it is in (up to 4 MiB)
  // and take what the pipe held at the tool's end (1 MiB at most), and the
  // tool takes a moment from "last" to its end: a few reads' worth, never the
  // endless flood. "y\n" is two bytes.
  EXPECT_LE(host.floodedAfterLast_, (16ul << 20) / 2) << "the reading went on long after the tool had ended";
  EXPECT_TRUE(GroupGone(pid));
}

INSTANTIATE_TEST_SUITE_P(Job, LeftBehind, ::testing::Values("yes & yes &", "setsid yes &"),
                         [](const auto& c) { return std::string(c.param[0] == 's' ? "OwnSession" : "SameGroup"); });

// What a tool left running goes as soon as the tool ends, also while the
// lines of a read are still being handled: the handler here holds the
// child's line until the child is gone (or ten seconds have passed).
TEST_F(JobTest, WhatAToolLeftRunningGoesAtItsEndWhileLinesAreHandled) {
  std::atomic<bool> goneWhileHandled{false};
  long child = 0;
  Recorder recorder;
  recorder.OnDeliver([&] {
    for (const Delivery& line : recorder.lines()) child = child ? child : NumberAfter(line.text, "child ");
    if (child > 0 && !goneWhileHandled) {
      goneWhileHandled = WaitUntil([&] { return !ProcessAlive(child); }, std::chrono::seconds(10));
    }
  });
  // The tool ends 0.2 s after its child printed its line.
  RunJob(recorder, Tool("fork sleep:200 exit:5"));
  EXPECT_EQ(recorder.exitCode(), 5u);
  EXPECT_GT(child, 0);
  EXPECT_TRUE(goneWhileHandled) << "the child lived on until the lines had been handled";
}
#endif

// New text of an unfinished line that has not doubled it is not delivered at
// once, but it is delivered while the tool is silent: the tool here writes the
// line's end only after that delivery.
TEST_F(JobTest, HeldTextOfAnUnfinishedLineIsDeliveredSoon) {
  TempDir dir;
  Recorder recorder;
  recorder.SetAckDir(dir.str());
  RunJob(recorder, Tool("ack:" + dir.str() + R"( out:abc wait out:d wait out:
)"));
  EXPECT_EQ(recorder.lines(), (std::vector<Delivery>{B("abc"), B("abcd"), E("abcd")}));
  EXPECT_EQ(recorder.exitCode(), 0u) << "the tool gave up waiting for the delivery of the held text";
}

// A long line trickled out piece by piece, fast or slow against the time held
// text may wait (shortened here to 5 ms): every delivery is the line so far,
// the whole line comes at its end, and all that was handed over stays within
// eight times the line's length. Delivering the line again whenever held text
// had waited its time cost its length per piece once the pieces came slower
// than that.
struct TrickleCase {
  const char* name;
  unsigned long piece;  // bytes
  unsigned long pieces;
  int pauseMs;  // between two pieces
};
void PrintTo(const TrickleCase& c, std::ostream* out) { *out << c.name; }

class Trickle : public JobTest, public ::testing::WithParamInterface<TrickleCase> {};

TEST_P(Trickle, CostsAFewTimesTheLinesLength) {
  const TrickleCase& c = GetParam();
  std::string line;
  for (unsigned long k = 0; k < c.pieces; ++k) line.append(c.piece, static_cast<char>('a' + k % 26));
  Recorder recorder;
  Job job({Tool("trickle:" + std::to_string(c.piece) + ":" + std::to_string(c.pieces) + ":" +
                std::to_string(c.pauseMs) + R"( out:
)"),
           {}},
          std::chrono::milliseconds(5));
  job.Run(recorder);
  EXPECT_EQ(recorder.terminations(), 1);
  EXPECT_EQ(recorder.exitCode(), 0u);
  const std::vector<Delivery> got = recorder.lines();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().type, otEntireLine);
  EXPECT_TRUE(got.back().text == line) << "the whole line did not come at its end";
  size_t handed = 0;
  size_t before = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    handed += got[i].text.size();
    if (i + 1 == got.size()) break;
    EXPECT_EQ(got[i].type, otBeginningOfLine) << "delivery " << i;
    EXPECT_TRUE(line.compare(0, got[i].text.size(), got[i].text) == 0) << "delivery " << i << " is not the line so far";
    EXPECT_GE(got[i].text.size(), before) << "delivery " << i << " is shorter than the one before";
    before = got[i].text.size();
  }
  EXPECT_LE(handed, 8 * line.size()) << got.size() << " deliveries for a line of " << line.size() << " bytes";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Job, Trickle,
    ::testing::Values(TrickleCase{"PagesSlowerThanTheWait",          4096, 120,  8},
                      TrickleCase{"PagesFasterThanTheWait",          4096, 120,  2},
                      TrickleCase{"PagesFarSlowerThanTheWait",       4096,  40, 30},
                      TrickleCase{"SmallPiecesSlowerThanTheWait",      64, 120,  8},
                      TrickleCase{"SingleBytesSlowerThanTheWait",       1, 120,  8},
                      TrickleCase{"LargePiecesSlowerThanTheWait", 65536,  16,  8},
                      TrickleCase{"PagesWithoutPause",               4096, 120,  0}),
    [](const auto& c) { return std::string(c.param.name); });
// clang-format on

#ifndef _WIN32
// However the program ends (killed, crashed), the tool it was running ends
// too. Here a child of the test stands for the program: it runs a job on a
// worker thread, as TDosCommand does, and dies while the tool hangs.
struct OwnerDeathCase {
  const char* name;
  int signal;
};
void PrintTo(const OwnerDeathCase& c, std::ostream* out) { *out << c.name; }

class OwnerDeath : public JobTest, public ::testing::WithParamInterface<OwnerDeathCase> {};

TEST_P(OwnerDeath, TheToolEndsWithTheProgram) {
  TempDir dir;
  const std::string pidFile = (dir.path() / "tool").string();
  const pid_t owner = fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    Recorder recorder;
    Job job({Tool(runner::QuoteArg("pidfile:" + pidFile) + " hang"), {}});
    std::thread worker([&] { job.Run(recorder); });
    for (;;) pause();
  }
  long tool = 0;
  EXPECT_TRUE(WaitUntil([&] {
    std::ifstream(pidFile) >> tool;
    return tool > 0;
  }));
  kill(owner, GetParam().signal);
  // (Under the sanitizers a SIGSEGV ends it with their report and an exit
  // code instead.)
  ASSERT_EQ(waitpid(owner, nullptr, 0), owner);
  ASSERT_GT(tool, 0);
  EXPECT_TRUE(WaitUntil([&] { return !ProcessAlive(tool); })) << "the tool outlived the program";
  if (ProcessAlive(tool)) kill(static_cast<pid_t>(tool), SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Job, OwnerDeath,
                         ::testing::Values(OwnerDeathCase{"Killed", SIGKILL}, OwnerDeathCase{"Crashed", SIGSEGV},
                                           OwnerDeathCase{"Aborted", SIGABRT}),
                         [](const auto& c) { return std::string(c.param.name); });

// The tool ends with the thread that started it, the job's worker, which
// lives until the job ends: other threads coming and going, the one that made
// the job among them, leave it running.
TEST_F(JobTest, TheToolOutlivesOtherThreadsOfTheProgram) {
  TempDir dir;
  const std::string pidFile = (dir.path() / "tool").string();
  std::unique_ptr<Job> job;
  std::thread maker([&] {
    job = std::make_unique<Job>(SpawnRequest{Tool(runner::QuoteArg("pidfile:" + pidFile) + " hang"), {}});
  });
  maker.join();
  Recorder recorder;
  std::thread worker([&] { job->Run(recorder); });
  long tool = 0;
  EXPECT_TRUE(WaitUntil([&] {
    std::ifstream(pidFile) >> tool;
    return tool > 0;
  }));
  for (int i = 0; i < 4; ++i) {
    Recorder other;
    std::thread([&] { RunJob(other, Tool(R"(out:x\n)")); }).join();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(ProcessAlive(tool));
  EXPECT_EQ(recorder.terminations(), 0);
  job->Stop();
  worker.join();
  EXPECT_EQ(recorder.kind(), jeStopped);
  EXPECT_FALSE(ProcessAlive(tool));
}
#endif

TEST_F(JobTest, StopKillsTheToolAndItsChild) {
  Recorder recorder;
  Job job({Tool("pid fork hang"), {}});
  std::thread worker([&] { job.Run(recorder); });
  const long pid = recorder.WaitForNumber("pid ");
  const long child = recorder.WaitForNumber("child ");
  EXPECT_GT(child, 0);
  job.Stop();
  worker.join();
  EXPECT_EQ(recorder.exitCode(), runner::kStillActive);
  EXPECT_EQ(recorder.kind(), jeStopped);
  EXPECT_TRUE(GroupGone(pid));
  EXPECT_TRUE(WaitUntil([child] { return !ProcessAlive(child); }));
}

// ---------------------------------------------------------------------------
// Failed starts, and a start after them

struct FailureCase {
  const char* name;
  std::function<std::string(const TempDir&)> commandLine;
  std::function<std::string(const TempDir&)> workingDir = nullptr;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedStart : public JobTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedStart, EndsAtOnceAndTheNextStartWorks) {
  TempDir dir;
  std::ofstream(dir.path() / "plain.txt") << "not a program\n";
  std::filesystem::create_directory(dir.path() / "folder");
#ifndef _WIN32
  std::ofstream(dir.path() / "script") << "echo planted\n";
  std::filesystem::permissions(dir.path() / "script", std::filesystem::perms::owner_all);
#else
  std::ofstream(dir.path() / "tool.bat") << "@echo planted\r\n";
  std::ofstream(dir.path() / "tool.cmd") << "@echo planted\r\n";
#endif
  const std::string workingDir = GetParam().workingDir ? GetParam().workingDir(dir) : std::string();

  Recorder failed;
  RunJob(failed, GetParam().commandLine(dir), workingDir);
  EXPECT_EQ(failed.failure(), StartFailure::Process);
  EXPECT_EQ(failed.kind(), jeFailedToStart);
  EXPECT_EQ(failed.exitCode(), runner::kNoExitCode);
  EXPECT_TRUE(failed.lines().empty());

  Recorder next;
  RunJob(next, Tool(R"(out:again\n)"));
  EXPECT_EQ(next.failure(), StartFailure::None);
  EXPECT_EQ(next.lines(), std::vector<Delivery>{E("again")});
}

const FailureCase kFailureCases[] = {
    FailureCase{"NoSuchProgram", [](const TempDir&) { return std::string("torvane-no-such-tool out:x"); }},
    FailureCase{"NoSuchPath", [](const TempDir& d) { return runner::QuoteProgram((d.path() / "missing").string()); }},
    FailureCase{"NotExecutable",
                [](const TempDir& d) { return runner::QuoteProgram((d.path() / "plain.txt").string()); }},
    FailureCase{"Folder", [](const TempDir& d) { return runner::QuoteProgram((d.path() / "folder").string()); }},
#ifndef _WIN32
    // Executable, but neither a binary nor a script with "#!": never
    // handed to a shell.
    FailureCase{"NotAProgram", [](const TempDir& d) { return runner::QuoteProgram((d.path() / "script").string()); }},
#else
    // cmd.exe would run them, splitting arguments by rules of its own.
    FailureCase{"BatchFile",
                [](const TempDir& d) { return runner::QuoteProgram((d.path() / "tool.bat").string()) + " x"; }},
    FailureCase{"CmdFile",
                [](const TempDir& d) { return runner::QuoteProgram((d.path() / "TOOL.CMD").string()) + " x"; }},
#endif
    FailureCase{"BlankCommandLine", [](const TempDir&) { return std::string(" \t "); }},
    FailureCase{"WorkingFolderMissing", [](const TempDir&) { return Tool(R"(out:x\n)"); },
                [](const TempDir& d) { return (d.path() / "gone").string(); }},
    FailureCase{"WorkingFolderIsAFile", [](const TempDir&) { return Tool(R"(out:x\n)"); },
                [](const TempDir& d) { return (d.path() / "plain.txt").string(); }},
};
INSTANTIATE_TEST_SUITE_P(Job, FailedStart, ::testing::ValuesIn(kFailureCases),
                         [](const auto& c) { return std::string(c.param.name); });

#ifndef _WIN32
// In a child process: allow only `spare` more descriptors, run a job, and
// exit with 0 when it ended as a pipe failure without lines.
[[noreturn]] void RunWithSpareDescriptors(int spare) {
  {
    // A whole job first: the sanitizers' runtime needs descriptors for its
    // first look at a type, which it would otherwise take in the job below.
    Recorder warmUp;
    Job job({Tool(R"(out:x\n)"), {}});
    job.Run(warmUp);
  }
  // The limit becomes the (spare + 1)-th free number: below it lie exactly
  // `spare` free ones.
  int limit = 0;
  for (int freeSeen = 0;; ++limit) {
    if (fcntl(limit, F_GETFD) != -1) continue;
    if (freeSeen == spare) break;
    ++freeSeen;
  }
  const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  setrlimit(RLIMIT_NOFILE, &rl);
  Recorder recorder;
  Job job({Tool(R"(out:x\n)"), {}});
  job.Run(recorder);
  const bool ok = recorder.terminations() == 1 && recorder.failure() == StartFailure::Pipe && recorder.lines().empty();
  std::_Exit(ok ? 0 : 1);
}

// Watches a program file for being opened, as starting it opens it.
class ExecWatch {
 public:
  explicit ExecWatch(const std::string& program) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, program.c_str(), IN_OPEN) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~ExecWatch() {
    if (fd_ >= 0) close(fd_);
  }
  ExecWatch(const ExecWatch&) = delete;
  ExecWatch& operator=(const ExecWatch&) = delete;
  bool Watching() const { return fd_ >= 0; }
  // The file was opened since the last call.
  bool Opened() {
    alignas(inotify_event) char events[4096];
    bool opened = false;
    while (read(fd_, events, sizeof events) > 0) opened = true;
    return opened;
  }

 private:
  int fd_;
};

// pidfd_open failing as the platform layer meets it, for the life of the
// object.
class PidfdOpenFails {
 public:
  explicit PidfdOpenFails(int error) { runner::faults::SetPidfdOpenError(error); }
  ~PidfdOpenFails() { runner::faults::SetPidfdOpenError(0); }
  PidfdOpenFails(const PidfdOpenFails&) = delete;
  PidfdOpenFails& operator=(const PidfdOpenFails&) = delete;
};

struct NoPidfdCase {
  const char* name;
  int error;             // what pidfd_open fails with
  StartFailure failure;  // how the start fails
};
void PrintTo(const NoPidfdCase& c, std::ostream* out) { *out << c.name; }

class NoPidfd : public JobTest, public ::testing::WithParamInterface<NoPidfdCase> {};

// Without pidfd_open (a kernel before 5.3, or a sandbox that forbids it) the
// runner cannot watch a tool: the start fails before anything is started,
// and the message names what is missing. Running out of descriptors is a
// pipe failure as before, also found before the start.
TEST_P(NoPidfd, FailsTheStartBeforeTheToolRuns) {
  TempDir dir;
  const std::string program = (dir.path() / "tool").string();
  std::filesystem::copy_file(ToolPath(), program);
  ExecWatch watch(program);
  ASSERT_TRUE(watch.Watching());
  {
    PidfdOpenFails fails(GetParam().error);
    Recorder recorder;
    RunJob(recorder, runner::QuoteProgram(program) + R"( out:x\n)");
    EXPECT_EQ(recorder.kind(), jeFailedToStart);
    EXPECT_EQ(recorder.failure(), GetParam().failure);
    EXPECT_EQ(recorder.exitCode(), runner::kNoExitCode);
    EXPECT_NE(recorder.message().find("pidfd_open"), std::string::npos) << recorder.message();
    EXPECT_NE(recorder.message().find(std::generic_category().message(GetParam().error)), std::string::npos)
        << recorder.message();
    EXPECT_TRUE(recorder.lines().empty());
  }
  EXPECT_FALSE(watch.Opened()) << "the tool was started";

  // The same start with pidfd_open, which the watch sees.
  Recorder next;
  RunJob(next, runner::QuoteProgram(program) + R"( out:x\n)");
  EXPECT_EQ(next.failure(), StartFailure::None);
  EXPECT_EQ(next.lines(), std::vector<Delivery>{E("x")});
  EXPECT_TRUE(watch.Opened());
}

INSTANTIATE_TEST_SUITE_P(Job, NoPidfd,
                         ::testing::Values(NoPidfdCase{"NotImplemented", ENOSYS, StartFailure::Unsupported},
                                           NoPidfdCase{"Forbidden", EPERM, StartFailure::Unsupported},
                                           NoPidfdCase{"OutOfDescriptors", EMFILE, StartFailure::Pipe},
                                           NoPidfdCase{"SystemOutOfDescriptors", ENFILE, StartFailure::Pipe},
                                           NoPidfdCase{"OutOfMemory", ENOMEM, StartFailure::Pipe}),
                         [](const auto& c) { return std::string(c.param.name); });

// pidfd_open of the tool succeeds and the next step fails: the message names
// that step and its own error, and the tool that had started is gone.
TEST_F(JobTest, AFailureAfterPidfdOpenNamesItsOwnError) {
  struct MoveFails {
    MoveFails() { runner::faults::SetPidfdMoveError(EMFILE); }
    ~MoveFails() { runner::faults::SetPidfdMoveError(0); }
  } fails;
  Recorder recorder;
  RunJob(recorder, Tool("hang"));
  EXPECT_EQ(recorder.kind(), jeFailedToStart);
  EXPECT_EQ(recorder.failure(), StartFailure::Pipe);
  EXPECT_EQ(recorder.message(), "fcntl(F_DUPFD_CLOEXEC) on the tool's pidfd: " +
                                    std::generic_category().message(EMFILE) + "; the tool was stopped at once.");
  EXPECT_TRUE(recorder.lines().empty());
}

class PipeFailure : public JobTest, public ::testing::WithParamInterface<int> {};

// The two pipes alone take four descriptors.
TEST_P(PipeFailure, IsReportedAsSuch) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunWithSpareDescriptors(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Job, PipeFailure, ::testing::Values(0, 1, 2, 3));

// In a child process, as if started with SIGCHLD ignored (some launchers and
// services leave it so, and it is inherited): the system would reap every
// tool at once, losing its status. Tools that fail must still be reported as
// failed, and tools that end at once must still be run and heard. Exits with
// 0 when all holds; otherwise says on stderr what did not.
[[noreturn]] void RunWithChildSignalIgnored() {
  struct Case {
    std::string actions;
    uint32_t exitCode;
    std::vector<Delivery> lines;
  };
  const std::vector<Case> cases = {
      {"exit:7", 7, {}},
      {R"(out:quick
)",
       0,
       {E("quick")}},
      {R"(out:bye
 exit:3)",
       3,
       {E("bye")}},
      {"signal:9", 128 + 9, {}},
  };
  bool ok = true;
  for (int round = 0; round < 10; ++round) {
    for (const Case& c : cases) {
      signal(SIGCHLD, SIG_IGN);  // each start as the first one of such a process
      Recorder recorder;
      Job job({Tool(c.actions), {}});
      job.Run(recorder);
      if (recorder.terminations() != 1 || recorder.kind() != jeEndedByItself ||
          recorder.failure() != StartFailure::None || recorder.exitCode() != c.exitCode ||
          recorder.lines() != c.lines) {
        std::fprintf(stderr, "%s: kind %d, failure %d, exit code %u, %zu lines\n", c.actions.c_str(),
                     static_cast<int>(recorder.kind()), static_cast<int>(recorder.failure()), recorder.exitCode(),
                     recorder.lines().size());
        ok = false;
      }
    }
  }
  std::_Exit(ok ? 0 : 1);
}

TEST_F(JobTest, ToolsEndsAreLearntWhenStartedWithChildSignalsIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunWithChildSignalIgnored(), ::testing::ExitedWithCode(0), "");
}

// SIGCHLD ignored after the tool started: its status is lost to the system's
// own reaping, and an end that cannot be known is a failure, never 0.
[[noreturn]] void LoseTheStatusWhileTheToolRuns() {
  Recorder recorder;
  recorder.OnDeliver([] { signal(SIGCHLD, SIG_IGN); });
  Job job({Tool(R"(out:ready
 sleep:300 exit:0)"),
           {}});
  job.Run(recorder);
  const bool ok = recorder.terminations() == 1 && recorder.kind() == jeEndedByItself &&
                  recorder.exitCode() == runner::kUnknownExitCode && recorder.exitCode() != 0;
  if (!ok) std::fprintf(stderr, "kind %d, exit code %u\n", static_cast<int>(recorder.kind()), recorder.exitCode());
  std::_Exit(ok ? 0 : 1);
}

TEST_F(JobTest, AnEndWhoseStatusIsLostIsAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoseTheStatusWhileTheToolRuns(), ::testing::ExitedWithCode(0), "");
}
#endif

// ---------------------------------------------------------------------------
// The tool's surroundings

TEST_F(JobTest, WorkingFolderIsTheTools) {
  TempDir dir;
  Recorder recorder;
  RunJob(recorder, Tool("cwd"), dir.str());
  ASSERT_EQ(recorder.lines().size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(recorder.lines()[0].text, dir.path()));
}

TEST_F(JobTest, CurrentFolderAndEnvironmentAreInherited) {
  TempDir dir;
  ScopedCurrentDir here(dir.path());
  ScopedEnv variable("TORVANE_RUNNER_TEST", "inherited value");
  Recorder recorder;
  RunJob(recorder, Tool("cwd env:TORVANE_RUNNER_TEST"));
  ASSERT_EQ(recorder.lines().size(), 2u);
  EXPECT_TRUE(std::filesystem::equivalent(recorder.lines()[0].text, dir.path()));
  EXPECT_EQ(recorder.lines()[1], E("inherited value"));
}

TEST_F(JobTest, ArgumentsReachTheToolWithoutAShell) {
  Recorder recorder;
  RunJob(recorder, Tool(R"x(args plain "with blank" a\"b "$(echo no)" ;ls `id` * "C:\dir with blank\\" tail\)x"));
  EXPECT_EQ(recorder.lines(),
            (std::vector<Delivery>{E("[plain]"), E("[with blank]"), E("[a\"b]"), E("[$(echo no)]"), E("[;ls]"),
                                   E("[`id`]"), E("[*]"), E("[C:\\dir with blank\\]"), E("[tail\\]")}));
}

#ifndef _WIN32
TEST_F(JobTest, ToolSeesOnlyItsThreeStandardDescriptors) {
  // A descriptor of ours without close-on-exec, as a library might leave one.
  const int stray = open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 3);
  Recorder recorder;
  RunJob(recorder, Tool("fds stdin"));
  close(stray);
  EXPECT_EQ(recorder.lines(), (std::vector<Delivery>{E("fds: 0 1 2"), E("stdin: open pipe")}));
}
#endif

// ---------------------------------------------------------------------------
// Program lookup through the real file system

class Lookup : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    Plant(dir_.path() / "torvane_planted");
  }
  static void Plant(const std::filesystem::path& where) {
    std::filesystem::create_directories(where.parent_path());
    std::filesystem::copy_file(ToolPath(), where.string() + TORVANE_EXE_SUFFIX);
  }
  std::vector<Delivery> Run(const std::string& commandLine, StartFailure expected) {
    Recorder recorder;
    RunJob(recorder, commandLine);
    EXPECT_EQ(recorder.failure(), expected) << commandLine;
    return recorder.lines();
  }
  TempDir dir_;
};

TEST_F(Lookup, ProgramInTheCurrentFolderIsNeverRun) {
  ScopedCurrentDir here(dir_.path());
#ifdef _WIN32
  const std::string relativeEntries = ".;;torvane-relative;";
#else
  const std::string relativeEntries = ".::torvane-relative:";
#endif
  ScopedEnv path("PATH", relativeEntries + (std::getenv("PATH") ? std::getenv("PATH") : ""));
  EXPECT_TRUE(Run(R"(torvane_planted out:planted\n)", StartFailure::Process).empty());
}

TEST_F(Lookup, ProgramFoundThroughPath) {
  // In a later entry: the ones before it hold no such program.
  TempDir earlier;
#ifdef _WIN32
  const char separator = ';';
#else
  const char separator = ':';
#endif
  ScopedEnv path("PATH", earlier.str() + separator + dir_.str());
  EXPECT_EQ(Run(R"(torvane_planted out:found\n)", StartFailure::None), std::vector<Delivery>{E("found")});
}

TEST_F(Lookup, FolderWithBlanks) {
  Plant(dir_.path() / "with blank" / "tool");
  const std::string program = (dir_.path() / "with blank" / "tool").string() + TORVANE_EXE_SUFFIX;
  EXPECT_EQ(Run(runner::QuoteProgram(program) + R"( out:blank\n)", StartFailure::None),
            std::vector<Delivery>{E("blank")});
}

TEST_F(Lookup, FirstWordIsNeverCutAtABlank) {
  Plant(dir_.path() / "my");
  ScopedEnv path("PATH", dir_.str());
  const std::string program = (dir_.path() / "my tool").string();
  EXPECT_TRUE(Run(runner::QuoteProgram(program) + R"( out:cut\n)", StartFailure::Process).empty());
  EXPECT_TRUE(Run(R"("my tool" out:cut\n)", StartFailure::Process).empty());
}

#ifndef _WIN32
TEST_F(Lookup, ExeNameFindsTheProgramWithoutIt) {
  ScopedEnv path("PATH", dir_.str());
  EXPECT_EQ(Run(R"(torvane_planted.exe out:exe\n)", StartFailure::None), std::vector<Delivery>{E("exe")});
}

TEST_F(Lookup, MissingProgramWithAFolderIsSearchedByItsFileName) {
  ScopedEnv path("PATH", dir_.str());
  const std::string program = (dir_.path() / "elsewhere" / "torvane_planted.exe").string();
  EXPECT_EQ(Run(runner::QuoteProgram(program) + R"( out:fallback\n)", StartFailure::None),
            std::vector<Delivery>{E("fallback")});
}

TEST_F(Lookup, RelativePathWithAFolderIsOursNotTheWorkingFolders) {
  ScopedCurrentDir here(dir_.path());
  TempDir elsewhere;
  Recorder recorder;
  RunJob(recorder, R"(./torvane_planted out:relative\n)", elsewhere.str());
  EXPECT_EQ(recorder.lines(), std::vector<Delivery>{E("relative")});
}
#endif

// ---------------------------------------------------------------------------
// Many jobs of every kind leave nothing behind (checked by the fixture).

TEST_F(JobTest, ManyJobsLeakNothing) {
  for (int round = 0; round < 10; ++round) {
    Recorder ok;
    RunJob(ok, Tool(R"(out:x\n exit:1)"));
    Recorder missing;
    RunJob(missing, "torvane-no-such-tool");
    Recorder stopped;
    Job job({Tool("fork hang"), {}});
    std::thread worker([&] { job.Run(stopped); });
    stopped.WaitForNumber("child ");
    job.Stop();
    worker.join();
    ASSERT_EQ(stopped.terminations(), 1);
  }
}

}  // namespace

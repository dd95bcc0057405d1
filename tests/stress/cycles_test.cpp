// A thousand jobs started, stopped, restarted while running and destroyed
// while running, on tools that flood their output, sleep, or fork a child.
// Afterwards the program holds no more descriptors and threads than before,
// no tool or child of a tool is left, and no ended tool waits to be reaped.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "flood_text.h"
#include "runner/TDosCommand.h"
#include "support.h"

namespace stress {
namespace {

constexpr int kCycles = 1000;

enum class Tool { Flood, Sleep, Fork };
enum class Op { RunToEnd, Stop, Restart, Destroy };
enum class Moment { AtOnce, AfterFirstLine, AfterSomeEvents };

const char* Name(Tool t) { return t == Tool::Flood ? "flood" : t == Tool::Sleep ? "sleep" : "fork"; }
const char* Name(Op o) {
  switch (o) {
    case Op::RunToEnd:
      return "run to its end";
    case Op::Stop:
      return "stop";
    case Op::Restart:
      return "start while running";
    case Op::Destroy:
      return "destroy while running";
  }
  return "?";
}
const char* Name(Moment m) {
  return m == Moment::AtOnce ? "at once" : m == Moment::AfterFirstLine ? "after the first line" : "after a few events";
}

// What the handlers of one job saw.
struct JobLog {
  int deliveries = 0;
  int entireLines = 0;
  int ends = 0;
  quint32 code = 0;
  bool deliveryAfterEnd = false;
  QString lastEntire;
  int callsAtDestruction = -1;  // for a job whose runner was destroyed
  int Calls() const { return deliveries + ends; }
};

void Attach(TDosCommand& runner, const std::shared_ptr<JobLog>& log) {
  runner.OnNewLine = [log](QObject*, const QString& line, TOutputType type) {
    if (log->ends > 0) log->deliveryAfterEnd = true;
    ++log->deliveries;
    if (type == otEntireLine) {
      ++log->entireLines;
      log->lastEntire = line;
    }
  };
  runner.OnTerminated = [log](QObject*, quint32 code, TJobEnd) {
    ++log->ends;
    log->code = code;
  };
}

// The entire lines of the finite flood ("lines:<kFiniteFlood>").
constexpr uint64_t kFiniteFlood = uint64_t{64} * 1024;
int FiniteFloodLines() {
  std::string bytes;
  std::string scratch;
  uint64_t out = 0;
  int lines = 0;
  for (uint64_t k = 0; out < kFiniteFlood; ++k, ++lines) {
    LineBytes(k, bytes, scratch);
    out += bytes.size();
  }
  return lines;
}

class Cycles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pids_.isValid());
    tag_ = "torvane-stress-" + std::to_string(std::random_device{}()) + "-" + std::to_string(getpid());
  }
  // Whatever tool of this test still runs (after a failure that ended the
  // test early, or a kill that missed) is killed, so that no failing run
  // leaves tools behind.
  void TearDown() override {
    const size_t killed = KillTagged(tag_);
    EXPECT_EQ(killed, 0u) << "processes of the tools still ran at the end; killed them";
  }

  // The tool's command line: marked with the tag, its id noted in pids_.
  QString Line(Tool tool, bool finite) const {
    std::string args = "tag:" + tag_ + " pidto:" + pids_.path().toStdString() + " ";
    switch (tool) {
      case Tool::Flood:
        args += finite ? "lines:" + std::to_string(kFiniteFlood) + " exit:0" : "flood";
        break;
      case Tool::Sleep:
        args += finite ? "sleep:10 out:woke\\n exit:0" : "out:sleeping\\n hang";
        break;
      case Tool::Fork:
        args += finite ? "fork out:forked\\n exit:3" : "fork out:forked\\n hang";
        break;
    }
    return CommandLine(STRESS_TOOL, args);
  }

  std::shared_ptr<JobLog> Start(TDosCommand& runner, Tool tool, bool finite) {
    auto log = std::make_shared<JobLog>();
    logs_.push_back(log);
    Attach(runner, log);
    runner.CommandLine = Line(tool, finite);
    runner.Execute();
    return log;
  }

  static bool Await(Moment moment, const JobLog& log) {
    switch (moment) {
      case Moment::AtOnce:
        return true;
      case Moment::AfterFirstLine:
        return ProcessUntil([&] { return log.deliveries > 0 || log.ends > 0; });
      case Moment::AfterSomeEvents:
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return true;
    }
    return false;
  }

  // One cycle; false when a wait ran past the watchdog (the failure is added).
  bool RunCycle(TDosCommand& runner, Tool tool, Op op, Moment moment) {
    switch (op) {
      case Op::RunToEnd: {
        const auto log = Start(runner, tool, true);
        if (!ProcessUntil([&] { return log->ends > 0; })) return false;
        const int lines = tool == Tool::Flood ? floodLines_ : 1;
        const quint32 code = tool == Tool::Fork ? 3 : 0;
        EXPECT_EQ(log->entireLines, lines);
        EXPECT_EQ(log->code, code);
        if (tool != Tool::Flood) {
          EXPECT_EQ(log->lastEntire, tool == Tool::Sleep ? "woke" : "forked");
        }
        break;
      }
      case Op::Stop: {
        const auto log = Start(runner, tool, false);
        if (!Await(moment, *log)) return false;
        runner.Stop();
        if (!ProcessUntil([&] { return log->ends > 0; })) return false;
        EXPECT_EQ(log->code, 259u);
        break;
      }
      case Op::Restart: {
        const auto first = Start(runner, tool, false);
        if (!Await(moment, *first)) return false;
        const Tool next = static_cast<Tool>((static_cast<int>(tool) + 1) % 3);
        const auto second = Start(runner, next, false);
        if (!Await(moment, *second)) return false;
        runner.Stop();
        if (!ProcessUntil([&] { return first->ends > 0 && second->ends > 0; })) return false;
        EXPECT_EQ(first->code, 259u);
        EXPECT_EQ(second->code, 259u);
        break;
      }
      case Op::Destroy: {
        auto* doomed = new TDosCommand(nullptr);
        const auto log = Start(*doomed, tool, false);
        if (!Await(moment, *log)) {
          delete doomed;
          return false;
        }
        log->callsAtDestruction = log->Calls();
        delete doomed;
        break;
      }
    }
    EXPECT_FALSE(runner.IsRunning());
    return true;
  }

  QTemporaryDir pids_;  // one empty file per tool started, named by its id
  std::string tag_;
  std::vector<std::shared_ptr<JobLog>> logs_;
  const int floodLines_ = FiniteFloodLines();
};

TEST_F(Cycles, StartStopRestartDestroyLeaveNothingBehind) {
  const int threadsAtStart = ThreadCount();
  TDosCommand runner(nullptr);
  // One cycle of every kind first, so that whatever the event loop and the
  // runtime open once is open before the count.
  for (int op = 0; op < 4; ++op) {
    for (int tool = 0; tool < 3; ++tool) {
      ASSERT_TRUE(RunCycle(runner, static_cast<Tool>(tool), static_cast<Op>(op), Moment::AfterFirstLine));
    }
  }
  // The workers of the warm-up's stopped and abandoned jobs end by themselves,
  // and with them their tools and the tools' children: a kill that misses
  // fails here, before the thousand cycles.
  ASSERT_TRUE(ProcessUntil([&] { return ThreadCount() <= threadsAtStart; }));
  ASSERT_TRUE(WaitUntilNoneTagged(tag_)) << "processes of the warm-up's tools still run";
  const int threadsBefore = ThreadCount();
  const int descriptorsBefore = OpenDescriptorCount();

  int peakThreads = 0;
  int peakDescriptors = 0;
  for (int i = 0; i < kCycles; ++i) {
    const Tool tool = static_cast<Tool>(i % 3);
    const Op op = static_cast<Op>((i / 3) % 4);
    const Moment moment = static_cast<Moment>((i / 12) % 3);
    ASSERT_TRUE(RunCycle(runner, tool, op, moment))
        << "cycle " << i << " (" << Name(op) << ", " << Name(tool) << " tool, " << Name(moment)
        << ") did not end within " << kWatchdog.count() << " s";
    if (HasFailure()) {
      FAIL() << "cycle " << i << " (" << Name(op) << ", " << Name(tool) << " tool, " << Name(moment) << ")";
    }
    peakThreads = std::max(peakThreads, ThreadCount());
    peakDescriptors = std::max(peakDescriptors, OpenDescriptorCount());
  }

  // The workers of stopped and abandoned jobs end by themselves.
  EXPECT_TRUE(ProcessUntil([&] { return ThreadCount() <= threadsBefore; }))
      << ThreadCount() << " threads, " << threadsBefore << " before";
  EXPECT_TRUE(WaitUntil([&] { return OpenDescriptorCount() <= descriptorsBefore; }))
      << OpenDescriptorCount() << " descriptors, " << descriptorsBefore << " before";
  EXPECT_LE(ThreadCount(), threadsBefore);

  // What is still queued would arrive now.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  int destroyed = 0;
  for (const auto& log : logs_) {
    EXPECT_FALSE(log->deliveryAfterEnd);
    if (log->callsAtDestruction >= 0) {
      ++destroyed;
      EXPECT_EQ(log->Calls(), log->callsAtDestruction) << "an event reached a destroyed runner's handler";
    } else {
      EXPECT_EQ(log->ends, 1);
    }
  }

  // No tool, no child of a tool, no unreaped tool.
  if (!WaitUntilNoneTagged(tag_)) {
    ADD_FAILURE() << "processes of the tools still run; killed " << KillTagged(tag_);
  }
  EXPECT_TRUE(OurZombies().empty()) << OurZombies().size() << " ended tools were never reaped";
  int status = 0;
  EXPECT_LE(waitpid(-1, &status, WNOHANG), 0) << "a child of ours had ended unreaped";

  const QStringList started = QDir(pids_.path()).entryList(QDir::Files);
  std::vector<long> groups;
  for (const QString& pid : started) groups.push_back(pid.toLong());
  const std::vector<GroupState> states = WaitForGroupsEnd(groups);
  int reapedElsewhere = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    const GroupState state = states[i];
    EXPECT_TRUE(state == GroupState::Gone || state == GroupState::ReapedElsewhere)
        << "group " << groups[i] << (state == GroupState::Alive ? " still ran (killed)" : " holds a zombie of ours");
    if (state == GroupState::ReapedElsewhere) ++reapedElsewhere;
  }
  // Every job but the destroyed ones and the stops that came before the
  // start saw its tool run; most of them noted their id.
  EXPECT_GT(started.size(), kCycles / 2);

  std::printf(
      "[ figures  ] %d cycles (+12 warm-up), %lld tools started, %d runners destroyed while running; "
      "threads %d before, %d at most, %d after; descriptors %d before, %d at most, %d after; "
      "%d groups left only ended members for another parent to reap\n",
      kCycles, static_cast<long long>(started.size()), destroyed, threadsBefore, peakThreads, ThreadCount(),
      descriptorsBefore, peakDescriptors, OpenDescriptorCount(), reapedElsewhere);
  RecordProperty("tools_started", static_cast<int>(started.size()));
  RecordProperty("peak_threads", peakThreads);
  RecordProperty("peak_descriptors", peakDescriptors);
}

}  // namespace
}  // namespace stress

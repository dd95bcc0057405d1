// Floods through the runner: 64 MiB of lines, and 16 MiB without any line
// end. Every byte the tool printed must be accounted for in what the handler
// received, in order; the program's peak memory is reported.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "flood_text.h"
#include "runner/TDosCommand.h"
#include "support.h"

namespace stress {
namespace {

constexpr uint64_t kLineFloodBytes = uint64_t{64} << 20;
// A flood may take long under the sanitizers on a loaded machine; the wait
// only guards against a hang.
constexpr std::chrono::seconds kFloodWatchdog{600};

double MiB(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

bool SameText(const QString& line, const std::string& text) {
  return line == QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

// Checks the line flood delivery by delivery against the lines the tool
// prints, keeping only the current line's expected text.
struct LineFloodCheck {
  explicit LineFloodCheck(uint64_t count) : lines(count) { ExpectLine(0); }

  void Delivery(const QString& line, TOutputType type) {
    ++deliveries;
    if (ends > 0) Fail("a delivery after the end");
    if (type == otEntireLine) {
      if (next >= lines) return Fail("an entire line after the last one");
      if (!SameText(line, expected)) return Fail("line " + std::to_string(next) + " differs");
      ExpectLine(++next);
      return;
    }
    ++beginnings;
    const qsizetype size = line.size();
    if (static_cast<size_t>(size) > expected.size() || line != QLatin1String(expected.data(), size)) {
      return Fail("the beginning of line " + std::to_string(next) + " is no prefix of it");
    }
    if (next == lines && static_cast<size_t>(size) == expected.size()) ++wholeTails;
  }

  void ExpectLine(uint64_t i) {
    if (i < lines) LineText(i, expected);
    else expected.assign(kFloodTail);
  }

  void Fail(const std::string& what) {
    if (firstFailure.empty()) firstFailure = what;
    ++failures;
  }

  const uint64_t lines;  // entire lines the tool prints before its tail
  uint64_t next = 0;     // the line expected next
  uint64_t deliveries = 0;
  uint64_t beginnings = 0;  // deliveries of unfinished lines
  uint64_t wholeTails = 0;  // deliveries of the whole tail
  uint64_t failures = 0;
  std::string firstFailure;
  int ends = 0;
  quint32 code = 0;
  std::string expected;  // the text of line `next` (or the tail)
};

TEST(Flood, SixtyFourMebibytesOfLines) {
  // The lines and bytes the tool prints, from the same recipe.
  uint64_t lines = 0;
  uint64_t bytes = 0;
  uint64_t nuls = 0;
  {
    std::string raw;
    std::string scratch;
    for (; bytes < kLineFloodBytes; ++lines) {
      LineBytes(lines, raw, scratch);
      bytes += raw.size();
      nuls += static_cast<uint64_t>(std::count(raw.begin(), raw.end(), '\0'));
    }
    bytes += kFloodTail.size();
  }

  ResetPeakMemory();
  const long rssBefore = StatusKiB("VmRSS");
  LineFloodCheck check(lines);
  TDosCommand runner(nullptr);
  runner.OnNewLine = [&](QObject*, const QString& line, TOutputType type) { check.Delivery(line, type); };
  runner.OnTerminated = [&](QObject*, quint32 code, TJobEnd) {
    ++check.ends;
    check.code = code;
  };
  runner.CommandLine = CommandLine(STRESS_TOOL, "lines:" + std::to_string(kLineFloodBytes));
  const auto started = std::chrono::steady_clock::now();
  runner.Execute();
  ASSERT_TRUE(ProcessUntil([&] { return check.ends > 0; }, kFloodWatchdog)) << "the flood did not end";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();

  EXPECT_EQ(check.failures, 0u) << check.firstFailure;
  EXPECT_EQ(check.ends, 1);
  EXPECT_EQ(check.code, 0u);
  EXPECT_EQ(check.next, lines) << "entire lines received";
  // The tail comes whole at least twice: after the read that ends it, and
  // once more before the end.
  EXPECT_GE(check.wholeTails, 2u);

  const long peak = StatusKiB("VmHWM");
  std::printf(
      "[ figures  ] line flood: %.1f MiB (%llu lines, %llu NUL bytes dropped) arrived whole in %.1f s; "
      "%llu deliveries, %llu of them beginnings of lines; peak memory %.1f MiB (%.1f MiB before)\n",
      MiB(bytes), static_cast<unsigned long long>(lines), static_cast<unsigned long long>(nuls), seconds,
      static_cast<unsigned long long>(check.deliveries), static_cast<unsigned long long>(check.beginnings),
      static_cast<double>(peak) / 1024.0, static_cast<double>(rssBefore) / 1024.0);
  RecordProperty("peak_memory_kib", static_cast<int>(peak));
}

// Several runners flooding at the same time: each handler gets its own
// tool's lines, whole and in order, and one end.
TEST(Flood, RunnersFloodingTogetherKeepTheirLinesApart) {
  constexpr int kRunners = 8;
  constexpr uint64_t kBytes = uint64_t{4} << 20;
  uint64_t lines = 0;
  {
    std::string raw;
    std::string scratch;
    for (uint64_t bytes = 0; bytes < kBytes; ++lines) {
      LineBytes(lines, raw, scratch);
      bytes += raw.size();
    }
  }
  std::vector<std::unique_ptr<LineFloodCheck>> checks;
  std::vector<std::unique_ptr<TDosCommand>> runners;
  for (int i = 0; i < kRunners; ++i) {
    checks.push_back(std::make_unique<LineFloodCheck>(lines));
    runners.push_back(std::make_unique<TDosCommand>(nullptr));
    LineFloodCheck& check = *checks.back();
    TDosCommand& runner = *runners.back();
    runner.OnNewLine = [&check, &runner](QObject* sender, const QString& line, TOutputType type) {
      if (sender != &runner) check.Fail("a line from another runner");
      check.Delivery(line, type);
    };
    runner.OnTerminated = [&check](QObject*, quint32 code, TJobEnd) {
      ++check.ends;
      check.code = code;
    };
    runner.CommandLine = CommandLine(STRESS_TOOL, "lines:" + std::to_string(kBytes));
  }
  for (auto& runner : runners) runner->Execute();
  ASSERT_TRUE(
      ProcessUntil([&] { return std::all_of(checks.begin(), checks.end(), [](const auto& c) { return c->ends > 0; }); },
                   kFloodWatchdog));
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  for (int i = 0; i < kRunners; ++i) {
    const LineFloodCheck& check = *checks[static_cast<size_t>(i)];
    EXPECT_EQ(check.failures, 0u) << "runner " << i << ": " << check.firstFailure;
    EXPECT_EQ(check.ends, 1) << "runner " << i;
    EXPECT_EQ(check.code, 0u) << "runner " << i;
    EXPECT_EQ(check.next, lines) << "runner " << i;
    EXPECT_GE(check.wholeTails, 2u) << "runner " << i;
  }
}

// An unfinished line comes again from its start after every read that
// extends it. Printed as fast as the pipe takes it, the reads are large; in
// small pieces, each one a read of its own, the text delivered grows with the
// square of the line's length.
struct EndlessRun {
  uint64_t deliveries = 0;
  uint64_t volume = 0;  // characters delivered in all
  double seconds = 0;
  long peakKiB = 0;
  long rssBeforeKiB = 0;
};

// Runs the tool printing `bytes` without a line end (in pieces of `piece`
// bytes, each a read of its own, when not 0) and checks every delivery.
EndlessRun RunEndless(uint64_t bytes, uint64_t piece) {
  const auto total = static_cast<qsizetype>(bytes);
  EndlessRun run;
  ResetPeakMemory();
  run.rssBeforeKiB = StatusKiB("VmRSS");
  uint64_t whole = 0;  // deliveries of all the bytes
  uint64_t entire = 0;
  qsizetype checked = 0;  // every byte below this has been compared
  qsizetype last = 0;
  int ends = 0;
  quint32 code = 0;
  std::string failure;
  auto fail = [&](const std::string& what) {
    if (failure.empty()) failure = what + " (delivery " + std::to_string(run.deliveries) + ")";
  };
  // Bytes [from, to) of a delivery against the known content.
  auto compare = [&](const QString& line, qsizetype from, qsizetype to) {
    const QChar* text = line.constData();
    for (qsizetype k = from; k < to; ++k) {
      if (text[k].unicode() != static_cast<unsigned char>(EndlessByte(static_cast<uint64_t>(k)))) {
        fail("byte " + std::to_string(k) + " differs");
        return;
      }
    }
  };

  TDosCommand runner(nullptr);
  runner.OnNewLine = [&](QObject*, const QString& line, TOutputType type) {
    ++run.deliveries;
    run.volume += static_cast<uint64_t>(line.size());
    if (ends > 0) fail("a delivery after the end");
    if (type != otBeginningOfLine) {
      ++entire;
      fail("an entire line");
    }
    const qsizetype size = line.size();
    if (size < last) fail("a delivery shorter than the one before");
    if (size > total) fail("more bytes than were printed");
    // Each delivery is the text from its start: its first bytes, the bytes
    // around the end of the one before, and every byte not seen before are
    // compared, so that each byte is compared a few times, not once per
    // delivery.
    compare(line, 0, std::min<qsizetype>(size, 64));
    compare(line, std::max<qsizetype>(0, std::min(checked, size) - 64), size);
    checked = std::max(checked, size);
    if (size == total) {
      ++whole;
      if (whole == 2) compare(line, 0, size);  // the one before the end, all of it
    }
    last = size;
  };
  runner.OnTerminated = [&](QObject*, quint32 c, TJobEnd) {
    ++ends;
    code = c;
  };
  std::string actions = "endless:" + std::to_string(bytes);
  if (piece > 0) actions = "pieces:" + std::to_string(piece) + " " + actions;
  runner.CommandLine = CommandLine(STRESS_TOOL, actions);
  const auto started = std::chrono::steady_clock::now();
  runner.Execute();
  const bool ended = ProcessUntil([&] { return ends > 0; }, kFloodWatchdog);
  EXPECT_TRUE(ended) << "the flood did not end";
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.peakKiB = StatusKiB("VmHWM");
  if (!ended) return run;

  EXPECT_EQ(failure, "");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(entire, 0u);
  EXPECT_EQ(last, total);
  // After the read that brought the last bytes, and once more before the end.
  EXPECT_EQ(whole, 2u);
  std::printf(
      "[ figures  ] %.1f MiB without a line end (%s) arrived whole in %.1f s: %llu deliveries of the line "
      "so far, %.1f MiB of text delivered in all; peak memory %.1f MiB (%.1f MiB before)\n",
      MiB(bytes), piece ? "in pieces" : "at once", run.seconds, static_cast<unsigned long long>(run.deliveries),
      MiB(run.volume), static_cast<double>(run.peakKiB) / 1024.0, static_cast<double>(run.rssBeforeKiB) / 1024.0);
  return run;
}

struct EndlessCase {
  const char* name;
  uint64_t bytes;
  uint64_t piece;
};
void PrintTo(const EndlessCase& c, std::ostream* out) { *out << c.name; }

class Endless : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(Endless, LineWithoutAnEndArrivesWhole) {
  const EndlessRun run = RunEndless(GetParam().bytes, GetParam().piece);
  RecordProperty("deliveries", static_cast<int>(run.deliveries));
  RecordProperty("peak_memory_kib", static_cast<int>(run.peakKiB));
}

INSTANTIATE_TEST_SUITE_P(Flood, Endless,
                         ::testing::Values(EndlessCase{"SixteenMebibytesAtOnce", uint64_t{16} << 20, 0},
                                           EndlessCase{"OneMebibyteIn4KiBPieces", uint64_t{1} << 20, 4096}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace stress

// The command runner against its baselines, in one run:
//  - throughput: a tool prints 2,000,000 lines of 64 bytes; lines per second
//    through TDosCommand to a handler that only counts, through QProcess
//    (readyRead, readLine, decoding each line) and through a plain read() loop
//    with memchr on the same kind of pipe (the raw limit);
//  - latency: from the tool's write of a line to the handler's call (median);
//  - idle: CPU time of this process while the tool stays silent for 5 s;
//  - a long line without an end, trickled out in 4 KiB pieces: the text
//    handed to the handler against the line's length (each read that extends
//    an unfinished line delivers it again from its start);
//  - the same line trickled out slowly (a piece every 60 ms, longer than held
//    text may wait at first): the text handed over, the CPU time of this
//    process, and how long after the tool's last write the job's end came.
#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lookup.h"
#include "runner/TDosCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr long kLines = 2000000;
constexpr int kRounds = 5;

std::string ToolPath() { return runner::SystemLookupContext().programDir + "runner_bench_tool" TORVANE_EXE_SUFFIX; }

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs a runner job to its end, in a local event loop.
void RunToEnd(TDosCommand& runner) {
  QEventLoop loop;
  const TTerminateEvent previous = runner.OnTerminated;
  runner.OnTerminated = [&](QObject* sender, quint32 code, TJobEnd how) {
    if (previous) previous(sender, code, how);
    loop.quit();
  };
  runner.Execute();
  loop.exec();
  runner.OnTerminated = previous;
}

double ThroughputRunner(long& counted) {
  TDosCommand runner(nullptr);
  long count = 0;
  runner.OnNewLine = [&count](QObject*, const QString&, TOutputType type) {
    if (type == otEntireLine) ++count;
  };
  runner.CommandLine = QString::fromStdString(ToolPath() + " lines " + std::to_string(kLines));
  const auto start = std::chrono::steady_clock::now();
  RunToEnd(runner);
  const double s = Seconds(std::chrono::steady_clock::now() - start);
  counted = count;
  return static_cast<double>(count) / s;
}

double ThroughputQProcess(long& counted) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  long count = 0;
  QObject::connect(&process, &QProcess::readyRead, [&] {
    while (process.canReadLine()) {
      const QByteArray line = process.readLine();
      const QString text = QString::fromLocal8Bit(line.constData(), line.size() - 1);
      if (!text.isNull()) ++count;
    }
  });
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  const auto start = std::chrono::steady_clock::now();
  process.start(QString::fromStdString(ToolPath()), {"lines", QString::number(kLines)});
  loop.exec();
  const double s = Seconds(std::chrono::steady_clock::now() - start);
  counted = count;
  return static_cast<double>(count) / s;
}

double ThroughputRaw(long& counted) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return 0;
  fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);  // as large as the runner's
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  const std::string tool = ToolPath();
  const std::string n = std::to_string(kLines);
  char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>("lines"), const_cast<char*>(n.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) != 0) return 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::vector<char> buffer(1 << 20);
  long count = 0;
  for (;;) {
    const ssize_t got = read(fds[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    const char* p = buffer.data();
    const char* end = p + got;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
      ++count;
      ++p;
    }
  }
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  const double s = Seconds(std::chrono::steady_clock::now() - start);
  counted = count;
  return static_cast<double>(count) / s;
}

double MedianLatencyMs(int lines, int pauseMs) {
  TDosCommand runner(nullptr);
  std::vector<double> latencies;
  latencies.reserve(static_cast<size_t>(lines));
  runner.OnNewLine = [&](QObject*, const QString& line, TOutputType type) {
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (type == otEntireLine && line.startsWith("t "))
      latencies.push_back(static_cast<double>(now - line.mid(2).toLongLong()) / 1e6);
  };
  runner.CommandLine =
      QString::fromStdString(ToolPath() + " latency " + std::to_string(lines) + " " + std::to_string(pauseMs));
  RunToEnd(runner);
  return latencies.empty() ? -1 : Median(latencies);
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6 +
         static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
}

double IdleCpuMs(int silentMs) {
  TDosCommand runner(nullptr);
  double begin = 0;
  double end = 0;
  runner.OnNewLine = [&](QObject*, const QString& line, TOutputType) {
    if (line == "begin") begin = CpuSeconds();
    if (line == "end") end = CpuSeconds();
  };
  runner.CommandLine = QString::fromStdString(ToolPath() + " silent " + std::to_string(silentMs));
  RunToEnd(runner);
  return (end - begin) * 1000;
}

// Characters delivered for a line of `bytes` printed in pieces of `piece`.
double UnfinishedLineCost(long bytes, long piece, long& deliveries) {
  TDosCommand runner(nullptr);
  double volume = 0;
  long count = 0;
  runner.OnNewLine = [&](QObject*, const QString& line, TOutputType) {
    volume += static_cast<double>(line.size());
    ++count;
  };
  runner.CommandLine =
      QString::fromStdString(ToolPath() + " pieces " + std::to_string(piece) + " " + std::to_string(bytes));
  RunToEnd(runner);
  deliveries = count;
  return volume / static_cast<double>(bytes);
}

// A line of `bytes` printed in pieces of `piece` every `pauseMs`: the text
// handed to the handler against the line's length, the deliveries, this
// process's CPU seconds over the job, and the seconds from the tool's last
// piece (its end) to the job's end.
struct TrickleCost {
  double cost = 0;
  long deliveries = 0;
  double cpuSeconds = 0;
  double endAfterTool = 0;
  double took = 0;
};

TrickleCost SlowTrickleCost(long bytes, long piece, int pauseMs) {
  TDosCommand runner(nullptr);
  TrickleCost result;
  double volume = 0;
  long long toolEnd = 0;
  runner.OnNewLine = [&](QObject*, const QString& line, TOutputType) {
    if (line.startsWith("t ")) {
      toolEnd = line.mid(2).toLongLong();
      return;
    }
    volume += static_cast<double>(line.size());
    ++result.deliveries;
  };
  runner.CommandLine = QString::fromStdString(ToolPath() + " trickle " + std::to_string(piece) + " " +
                                              std::to_string(bytes) + " " + std::to_string(pauseMs));
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  RunToEnd(runner);
  const auto end = std::chrono::steady_clock::now();
  result.took = Seconds(end - start);
  result.cpuSeconds = CpuSeconds() - cpu;
  result.endAfterTool =
      static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count() -
                          toolEnd) /
      1e9;
  result.cost = volume / static_cast<double>(bytes);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::printf("Command runner: %ld lines of 64 bytes, median of %d rounds\n", kLines, kRounds);
  std::vector<double> ours, qprocess, raw, ratioQ, ratioRaw;
  for (int round = 0; round < kRounds; ++round) {
    long a = 0, b = 0, c = 0;
    // Interleaved, so that a change in the machine's load hits all three.
    ours.push_back(ThroughputRunner(a));
    qprocess.push_back(ThroughputQProcess(b));
    raw.push_back(ThroughputRaw(c));
    ratioQ.push_back(ours.back() / qprocess.back());
    ratioRaw.push_back(ours.back() / raw.back());
    if (a != kLines || b != kLines || c != kLines) {
      std::printf("lines lost: runner %ld, QProcess %ld, raw %ld\n", a, b, c);
      return 1;
    }
  }
  std::printf("  %-34s %12.0f lines/s\n", "TDosCommand (counting handler)", Median(ours));
  std::printf("  %-34s %12.0f lines/s\n", "QProcess readyRead + readLine", Median(qprocess));
  std::printf("  %-34s %12.0f lines/s\n", "raw read() + memchr", Median(raw));
  std::printf("  %-34s %12.2fx  (target >= 1.5x)\n", "TDosCommand / QProcess", Median(ratioQ));
  std::printf("  %-34s %12.2fx  (target >= 0.5x)\n", "TDosCommand / raw", Median(ratioRaw));
  std::printf("  %-34s %12.3f ms  (target < 1 ms)\n", "median write-to-handler latency", MedianLatencyMs(200, 5));
  std::printf("  %-34s %12.1f ms  (target < 20 ms)\n", "CPU time while silent for 5 s", IdleCpuMs(5000));
  long deliveries = 0;
  const double cost = UnfinishedLineCost(1L << 20, 4096, deliveries);
  std::printf("  %-34s %12.1fx  (target <= 8x; %ld deliveries)\n", "1 MiB unfinished line in 4 KiB pieces", cost,
              deliveries);
  const TrickleCost slow = SlowTrickleCost(1L << 20, 4096, 60);
  std::printf("  %-34s %12.1fx  (target <= 8x; %ld deliveries)\n", "the same, a piece every 60 ms", slow.cost,
              slow.deliveries);
  std::printf("  %-34s %12.2f s   (CPU time of this process over the %.1f s job)\n", "", slow.cpuSeconds, slow.took);
  std::printf("  %-34s %12.3f s   (target: a few seconds)\n", "  job's end after the tool's", slow.endAfterTool);
  return 0;
}

// What a user feels of the two windows, measured through the real windows and
// the real command runner, with a stand-in tool (ui_bench_tool) linked into a
// folder of its own as "cdrecord" (the burn window's program folder) and as
// "vcdimager" (first on PATH):
//  1. log throughput: lines per second appended to the burn window's log by a
//     burn whose tool prints 20,000 and 200,000 progress lines (the progress
//     parser runs on each), against a bare QPlainTextEdit of the same size,
//     font and wrapping fed the same lines by a plain loop; and the cost per
//     line at 200,000 against 20,000;
//  2. progress latency: from the tool's write of a "written" line to the
//     progress bar's new value (QProgressBar::valueChanged);
//  3. responsiveness: the longest gap between two turns of the event loop (a
//     zero-delay timer) while a tool floods either window's log with 50,000
//     and with 200,000 lines, with the UI thread's CPU time in that gap (on a
//     loaded machine a gap can be a wait for a CPU) and, for comparison, the
//     longest single append of a bare QPlainTextEdit fed as many lines; once
//     in this process, round after round, and once with each measurement in
//     a freshly started process of its own (as a user's first flood);
//  4. idle cost: CPU time of this process while the tool of a running job
//     stays silent for 10 s (measured first, in a freshly started state).
// The sides of a ratio run interleaved, round by round, and the medians are
// reported. Usage: bench_ui [--rounds=N] [throughput] [latency] [grow] [flood] [fresh] [idle] [trickle]
// [trickle-before]
//  5. growth: a log that holds 1,000,000 short lines takes 1,000,000 more,
//     line by line and as the main window appends them (BatchedLog);
//  6. a long line trickled out: Make bin with a tool that prints a 1 MiB line
//     without a blank in 4 KiB pieces every 60 ms, from the tool's end to
//     "Finish", the program's CPU time and the longest time between two
//     ticks of a 10 ms timer (the event loop held), with
//     the main window's log as it is (LogLayout) and with Qt's own layout of
//     a plain QPlainTextEdit (as before LogLayout).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>
#include <time.h>

#include "Unit1.h"
#include "Unit4.h"
#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/LogLayout.h"

namespace {

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The smallest value that p of the values do not exceed.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Load1() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_ui: %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

// Runs the event loop until `condition` holds.
void WaitUntil(const std::function<bool()>& condition, const char* what, int timeoutMs = 120000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) Fail(std::string("timed out waiting for ") + what);
    QEventLoop loop;
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

void WaitExposed(QWidget* window) {
  WaitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, "a window shown");
}

// Runs one job of `runner`, started by `start` (a click), to the end of the
// window's own terminated handler. Returns the seconds from the click to
// then; `extra` sees the job's lines after the window's handler.
double RunJob(TDosCommand* runner, const std::function<void()>& start,
              const std::function<void(const QString&)>& extra = nullptr) {
  const TTerminateEvent realEnd = runner->OnTerminated;
  const TNewLineEvent realLine = runner->OnNewLine;
  QEventLoop loop;
  long long end = 0;
  quint32 exitCode = 0;
  runner->OnTerminated = [&](QObject* sender, quint32 code, TJobEnd how) {
    realEnd(sender, code, how);
    end = NowNs();
    exitCode = code;
    loop.quit();
  };
  if (extra) {
    runner->OnNewLine = [&](QObject* sender, const QString& line, TOutputType type) {
      realLine(sender, line, type);
      extra(line);
    };
  }
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
  watchdog.start(600000);
  const long long begin = NowNs();
  start();
  loop.exec();
  runner->OnTerminated = realEnd;
  runner->OnNewLine = realLine;
  if (end == 0) Fail("a job did not end (or did not start)");
  if (exitCode != 0) Fail("the stand-in tool failed with exit code " + std::to_string(exitCode));
  return static_cast<double>(end - begin) / 1e9;
}

class Bench {
 public:
  Bench() {
    if (!dir_.isValid()) Fail("no temporary folder");
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/ui_bench_tool");
    if (!QFile::exists(tool)) Fail("ui_bench_tool is missing next to bench_ui");
    // Never in the program folder: it is searched first for the real tools.
    for (const char* name : {"cdrecord", "vcdimager"}) {
      if (!QFile::link(tool, dir_.filePath(QLatin1String(name)))) Fail("cannot link the stand-in");
    }
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + qgetenv("PATH"));
    TForm4::SetProgramFolder(dir_.path() + QLatin1Char('/'));
    cue_ = dir_.filePath(QStringLiteral("disc.cue"));
    QFile cue(cue_);
    if (!cue.open(QIODevice::WriteOnly)) Fail("cannot write the cue sheet");
    cue.write("FILE \"disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
    cue.close();

    app::SetErrorPresenter([](const QString&, const QString& text) { Fail("message box: " + text.toStdString()); });
    app::SetDialogAnswerer([this](app::TFileDialog& dialog) {
      dialog.Files = QStringList{cue_};
      dialog.FileName = cue_;
      return true;
    });

    NewMainWindow();
  }

  ~Bench() {
    delete Form1;
    Form1 = nullptr;
    app::SetDialogAnswerer(nullptr);
    app::SetErrorPresenter(nullptr);
    TForm4::SetProgramFolder(QString());
  }

  QString FilePath(const QString& name) const { return dir_.filePath(name); }

  // A fresh main window with an empty log (the program never clears it), its
  // input list and output file filled in for Make bin.
  void NewMainWindow() {
    delete Form1;
    Form1 = new TForm1();
    Form1->show();
    WaitExposed(Form1);
    Form1->Edit1->setText(QLatin1Char('"') + dir_.filePath(QStringLiteral("clip.mpg")) + QLatin1Char('"'));
    Form1->Edit2->setText(dir_.filePath(QStringLiteral("disc.bin")));
  }

  static void Plan(const QByteArray& plan) { qputenv("UI_BENCH_PLAN", plan); }

  // Opens a burn window over the main window, as Burn the bin does (without
  // its modal loop), and waits for the scan to list the stand-in recorder.
  static TForm4* OpenBurnWindow() {
    auto* form = new TForm4(Form1);
    Form4 = form;
    form->show();
    WaitExposed(form);
    WaitUntil([form] { return !form->DosCommand1->IsRunning() && form->ComboBox1->currentIndex() == 0; },
              "the recorder scan");
    return form;
  }

  static void CloseBurnWindow(TForm4* form) {
    delete form;
    Form4 = nullptr;
    QCoreApplication::processEvents();
  }

 private:
  QTemporaryDir dir_;
  QString cue_;
};

QString LastLine(const QPlainTextEdit* log) { return log->document()->lastBlock().text(); }

// --- 1. Log throughput ------------------------------------------------------------

struct Throughput {
  double linesPerSecond;     // wall clock
  double linesPerCpuSecond;  // this process's CPU time (UI and runner threads)
  long lines;
};

Throughput BurnWindowThroughput(long toolLines) {
  Bench::Plan("progress " + QByteArray::number(static_cast<qlonglong>(toolLines)));
  TForm4* form = Bench::OpenBurnWindow();
  const double cpu = CpuMs();
  const double seconds = RunJob(form->DosCommand2, [form] { form->Button1->click(); });
  const double cpuSeconds = (CpuMs() - cpu) / 1e3;
  // The log was empty: every block is an appended line (the tool's lines, the
  // beginnings of lines cut by a read, the line before the first CR, Finish).
  const long appended = form->Memo1->blockCount();
  if (LastLine(form->Memo1) != QLatin1String("Finish") || appended < toolLines)
    Fail("the burn window's log misses lines");
  Bench::CloseBurnWindow(form);
  return {static_cast<double>(appended) / seconds, static_cast<double>(appended) / cpuSeconds, appended};
}

std::vector<QString> ProgressLines(long n) {
  std::vector<QString> lines;
  lines.reserve(static_cast<size_t>(n));
  char text[128];
  for (long i = 0; i < n; ++i) {
    std::snprintf(text, sizeof text, "Track 01: %4ld of %4ld MB written (fifo 100%%) [buf  99%%]  4.0x.", i * 650 / n,
                  650L);
    lines.push_back(QString::fromLatin1(text));
  }
  return lines;
}

// A bare log like the burn window's: the same size, font, wrapping and scroll
// bars, in a window of the same size, shown.
struct BareLog {
  BareLog() {
    const TForm4 model;
    window.setFont(model.font());
    window.resize(model.size());
    log = new QPlainTextEdit(&window);
    log->setFont(model.Memo1->font());
    log->setGeometry(model.Memo1->geometry());
    log->setVerticalScrollBarPolicy(model.Memo1->verticalScrollBarPolicy());
    log->setHorizontalScrollBarPolicy(model.Memo1->horizontalScrollBarPolicy());
    log->setLineWrapMode(model.Memo1->lineWrapMode());
    log->setWordWrapMode(model.Memo1->wordWrapMode());
    log->setTabChangesFocus(model.Memo1->tabChangesFocus());
    window.show();
    log->setFocus();
    WaitExposed(&window);
  }
  QWidget window;
  QPlainTextEdit* log;
};

Throughput BareThroughput(const std::vector<QString>& lines) {
  BareLog bare;
  const double cpu = CpuMs();
  const long long begin = NowNs();
  for (const QString& line : lines) bare.log->appendPlainText(line);
  QCoreApplication::processEvents();  // what the widget put off (layout, painting)
  const double seconds = static_cast<double>(NowNs() - begin) / 1e9;
  const double cpuSeconds = (CpuMs() - cpu) / 1e3;
  const double n = static_cast<double>(lines.size());
  return {n / seconds, n / cpuSeconds, static_cast<long>(lines.size())};
}

void MeasureThroughput(int rounds) {
  const long sizes[] = {20000, 200000};
  std::printf("\n1. Log throughput: burn window (DosCommand2, progress parser on) vs bare QPlainTextEdit\n");
  std::printf("   (progress lines as cdrecord prints them; median of %d interleaved rounds; load %.2f)\n", rounds,
              Load1());
  std::vector<double> form[2], bare[2], ratio[2], cpuRatio[2], formGrowth, bareGrowth, formCpuGrowth;
  std::vector<QString> lines[2] = {ProgressLines(sizes[0]), ProgressLines(sizes[1])};
  for (int round = 0; round < rounds; ++round) {
    for (int s = 0; s < 2; ++s) {
      // Alternate which side goes first.
      Throughput f, b;
      if (round % 2 == 0) {
        f = BurnWindowThroughput(sizes[s]);
        b = BareThroughput(lines[s]);
      } else {
        b = BareThroughput(lines[s]);
        f = BurnWindowThroughput(sizes[s]);
      }
      form[s].push_back(f.linesPerSecond);
      bare[s].push_back(b.linesPerSecond);
      ratio[s].push_back(f.linesPerSecond / b.linesPerSecond);
      cpuRatio[s].push_back(f.linesPerCpuSecond / b.linesPerCpuSecond);
      if (s == 0) formCpuGrowth.push_back(f.linesPerCpuSecond);
      else formCpuGrowth.back() /= f.linesPerCpuSecond;
    }
    formGrowth.push_back(form[0].back() / form[1].back());  // cost per line at 200k / at 20k
    bareGrowth.push_back(bare[0].back() / bare[1].back());
    std::fprintf(stderr, "   round %d: form %.0f / %.0f, bare %.0f / %.0f lines/s\n", round + 1, form[0].back(),
                 form[1].back(), bare[0].back(), bare[1].back());
  }
  for (int s = 0; s < 2; ++s) {
    std::printf("   %7ld lines: burn window %9.0f lines/s (%.2f us/line), bare %9.0f lines/s (%.2f us/line)\n",
                sizes[s], Median(form[s]), 1e6 / Median(form[s]), Median(bare[s]), 1e6 / Median(bare[s]));
    std::printf("   %7ld lines: burn window / bare %.2fx  (target >= 0.8x); per CPU second %.2fx\n", sizes[s],
                Median(ratio[s]), Median(cpuRatio[s]));
  }
  std::printf("   cost per line at 200,000 / at 20,000: burn window %.2fx (target <= 1.2x), bare %.2fx;\n",
              Median(formGrowth), Median(bareGrowth));
  std::printf("   in CPU time per line: burn window %.2fx\n", Median(formCpuGrowth));
}

// --- 2. Progress latency ----------------------------------------------------------

void MeasureLatency(Bench& bench, int lines, int pauseMs) {
  std::printf("\n2. Progress latency: tool's write of a \"written\" line -> progress bar's new value\n");
  std::printf("   (%d lines, one every %d ms; load %.2f)\n", lines, pauseMs, Load1());
  const QString times = bench.FilePath(QStringLiteral("times.txt"));
  QFile::remove(times);
  Bench::Plan("paced " + QByteArray::number(lines) + ' ' + QByteArray::number(pauseMs) + ' ' +
              QFile::encodeName(times));
  TForm4* form = Bench::OpenBurnWindow();
  std::vector<long long> seen(static_cast<size_t>(lines) + 1, 0);
  QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged, [&seen](int value) {
    const long long now = NowNs();
    if (value > 0 && static_cast<size_t>(value) < seen.size() && seen[static_cast<size_t>(value)] == 0)
      seen[static_cast<size_t>(value)] = now;
  });
  RunJob(form->DosCommand2, [form] { form->Button1->click(); });
  Bench::CloseBurnWindow(form);

  QFile file(times);
  if (!file.open(QIODevice::ReadOnly)) Fail("the stand-in wrote no times");
  const QList<QByteArray> written = file.readAll().split('\n');
  std::vector<double> latencies;
  int missed = 0;
  for (int i = 1; i <= lines; ++i) {
    const long long sent = i - 1 < written.size() ? written[i - 1].toLongLong() : 0;
    if (sent == 0 || seen[static_cast<size_t>(i)] == 0) {
      ++missed;
      continue;
    }
    latencies.push_back(static_cast<double>(seen[static_cast<size_t>(i)] - sent) / 1e6);
  }
  if (missed > 0) Fail(std::to_string(missed) + " progress lines never reached the bar");
  std::printf("   median %.3f ms (target < 2 ms), p99 %.3f ms (target < 10 ms), max %.3f ms\n", Median(latencies),
              Percentile(latencies, 0.99), Percentile(latencies, 1.0));
}

// --- 3. Responsiveness under a flood --------------------------------------------------

struct Gaps {
  double maxMs;     // the longest gap, wall clock
  double maxCpuMs;  // the UI thread's CPU time within that gap
  double busyMs;    // the longest CPU time of the UI thread between two turns
  double p99Ms;
  long turns;
  double seconds;
};

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// On a loaded machine a gap can be long because the UI thread waited for a
// CPU; its own CPU time within the gap tells the program's share.
Gaps EventLoopGaps(TDosCommand* runner, const std::function<void()>& start) {
  std::vector<double> gaps;
  gaps.reserve(1 << 20);
  long long last = 0;
  double lastCpu = 0, maxGap = 0, maxGapCpu = 0, maxCpu = 0;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const long long now = NowNs();
    const double cpu = ThreadCpuMs();
    if (last != 0) {
      const double gap = static_cast<double>(now - last) / 1e6;
      gaps.push_back(gap);
      if (gap > maxGap) {
        maxGap = gap;
        maxGapCpu = cpu - lastCpu;
      }
      maxCpu = std::max(maxCpu, cpu - lastCpu);
    }
    last = now;
    lastCpu = cpu;
  });
  tick.start();
  const double seconds = RunJob(runner, start);
  tick.stop();
  return {maxGap, maxGapCpu, maxCpu, Percentile(gaps, 0.99), static_cast<long>(gaps.size()), seconds};
}

// The widget's own share: the longest single appendPlainText of a bare log
// fed the same number of lines, with the event loop turning every 10 ms.
double BareLongestAppendCpuMs(long n) {
  BareLog bare;
  double longest = 0;
  long long sliceEnd = NowNs() + 10000000;
  char text[128];
  for (long i = 0; i < n; ++i) {
    std::snprintf(text, sizeof text, "Track 01: %4ld of %4ld MB written (fifo 100%%) [buf  99%%]  4.0x.", i * 650 / n,
                  650L);
    const QString line = QString::fromLatin1(text);
    const double cpu = ThreadCpuMs();
    bare.log->appendPlainText(line);
    longest = std::max(longest, ThreadCpuMs() - cpu);
    if (NowNs() >= sliceEnd) {
      QCoreApplication::processEvents();
      sliceEnd = NowNs() + 10000000;
    }
  }
  return longest;
}

// A log that already holds a million short lines takes a million more, as a
// flooding tool (`yes`) gives them: one appendPlainText per line against the
// main window's BatchedLog (a delivery's lines as one edit; a 4 MiB read of
// "y" lines is handed over in slices of 8192 lines here). Seconds of wall
// time, with the event loop turning after each slice.
double GrowLogSeconds(bool batched, long held, long added) {
  BareLog bare;
  app::BatchedLog log(bare.log);
  const QString y = QStringLiteral("y");
  {
    QStringList first;
    for (long i = 0; i < held; ++i) first.append(y);
    bare.log->appendPlainText(first.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
  }
  constexpr long kSlice = 8192;
  const long long begin = NowNs();
  for (long i = 0; i < added; ++i) {
    if (batched) log.Add(y);
    else bare.log->appendPlainText(y);
    if ((i + 1) % kSlice == 0) QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  const double seconds = static_cast<double>(NowNs() - begin) / 1e9;
  if (bare.log->blockCount() != held + added) Fail("the log misses lines");
  return seconds;
}

void MeasureGrowth() {
  const long n = 1000000;
  std::printf("\n5. A log holding %ld lines takes %ld more short lines\n", n, n);
  std::printf("   %-34s %8.2f s\n", "line by line (appendPlainText)", GrowLogSeconds(false, n, n));
  std::printf("   %-34s %8.2f s  (target < 5 s)\n", "one edit per delivery (BatchedLog)", GrowLogSeconds(true, n, n));
}

void MeasureFlood(Bench& bench, int rounds, long lines) {
  std::printf("\n3. Responsiveness: longest gap between two turns of the event loop (zero-delay timer)\n");
  std::printf("   while a tool prints %ld lines as fast as it can (%d rounds; load %.2f)\n", lines, rounds, Load1());
  std::vector<double> burnMax, makeMax, burnBusy, makeBusy, burnP99, makeP99, burnRate, makeRate, bareAppend;
  for (int round = 0; round < rounds; ++round) {
    Bench::Plan("progress " + QByteArray::number(static_cast<qlonglong>(lines)));
    TForm4* form = Bench::OpenBurnWindow();
    const Gaps burn = EventLoopGaps(form->DosCommand2, [form] { form->Button1->click(); });
    const long burnLines = form->Memo1->blockCount();
    Bench::CloseBurnWindow(form);

    Bench::Plan("lines " + QByteArray::number(static_cast<qlonglong>(lines)));
    bench.NewMainWindow();
    const Gaps make = EventLoopGaps(Form1->DosCommand1, [] { Form1->Button3->click(); });
    if (Form1->Memo1->blockCount() < lines || LastLine(Form1->Memo1) != QLatin1String("Finish"))
      Fail("the main window's log misses lines");

    bareAppend.push_back(BareLongestAppendCpuMs(lines));
    burnMax.push_back(burn.maxMs);
    burnBusy.push_back(burn.busyMs);
    burnP99.push_back(burn.p99Ms);
    burnRate.push_back(static_cast<double>(burnLines) / burn.seconds);
    makeMax.push_back(make.maxMs);
    makeBusy.push_back(make.busyMs);
    makeP99.push_back(make.p99Ms);
    makeRate.push_back(Form1->Memo1->blockCount() / make.seconds);
    std::fprintf(stderr,
                 "   round %d: burn window longest %.1f ms (%.1f ms on the CPU), busiest %.1f ms, %ld turns; "
                 "main window longest %.1f ms (%.1f ms on the CPU), busiest %.1f ms, %ld turns; "
                 "bare widget's longest append %.1f ms\n",
                 round + 1, burn.maxMs, burn.maxCpuMs, burn.busyMs, burn.turns, make.maxMs, make.maxCpuMs, make.busyMs,
                 make.turns, bareAppend.back());
  }
  auto report = [](const char* name, const std::vector<double>& longest, const std::vector<double>& busy,
                   const std::vector<double>& p99, const std::vector<double>& rate) {
    std::printf("   %-24s longest gap median %6.1f ms, worst %6.1f ms (target < 50 ms); p99 %.1f ms\n", name,
                Median(longest), *std::max_element(longest.begin(), longest.end()), Median(p99));
    std::printf("   %-24s longest CPU time between turns median %.1f ms, worst %.1f ms; %.0f lines/s\n", "",
                Median(busy), *std::max_element(busy.begin(), busy.end()), Median(rate));
  };
  report("burn window (burn):", burnMax, burnBusy, burnP99, burnRate);
  report("main window (Make bin):", makeMax, makeBusy, makeP99, makeRate);
  std::printf("   %-24s longest single appendPlainText median %.1f ms, worst %.1f ms (CPU)\n",
              "bare QPlainTextEdit:", Median(bareAppend), *std::max_element(bareAppend.begin(), bareAppend.end()));
}

// Each measurement in a process of its own, started for it: what the first
// flood of a session feels like. Later floods in one process meet a heap
// churned by the logs before them (see docs/benchmarks.md).
const char kFloodOnce[] = "flood-once";

// In the started process: one flood into one window (or the bare widget),
// printed as "gap <longest ms> <CPU ms in it> <busiest CPU ms>".
int FloodOnce(Bench& bench, long lines, const std::string& kind) {
  Gaps gaps{};
  if (kind == "burn") {
    Bench::Plan("progress " + QByteArray::number(static_cast<qlonglong>(lines)));
    TForm4* form = Bench::OpenBurnWindow();
    gaps = EventLoopGaps(form->DosCommand2, [form] { form->Button1->click(); });
    Bench::CloseBurnWindow(form);
  } else if (kind == "make") {
    Bench::Plan("lines " + QByteArray::number(static_cast<qlonglong>(lines)));
    bench.NewMainWindow();
    gaps = EventLoopGaps(Form1->DosCommand1, [] { Form1->Button3->click(); });
    if (Form1->Memo1->blockCount() < lines) Fail("the main window's log misses lines");
  } else if (kind == "bare") {
    const double longest = BareLongestAppendCpuMs(lines);
    gaps = {longest, longest, longest, 0, 0, 0};
  } else {
    Fail("unknown flood-once kind " + kind);
  }
  std::printf("gap %.3f %.3f %.3f\n", gaps.maxMs, gaps.maxCpuMs, gaps.busyMs);
  return 0;
}

void MeasureFreshFlood(int rounds, long lines) {
  std::printf("\n3b. Responsiveness in a freshly started program: the same, each round in a process of its own\n");
  std::printf("   while a tool prints %ld lines as fast as it can (%d rounds; load %.2f)\n", lines, rounds, Load1());
  const char* kinds[] = {"burn", "make", "bare"};
  std::vector<double> longest[3], busy[3];
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 3; ++k) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QCoreApplication::applicationFilePath(),
                  {QLatin1String(kFloodOnce), QString::number(lines), QLatin1String(kinds[k])});
      if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        Fail(std::string("the ") + kinds[k] + " flood in a process of its own failed");
      double maxMs = 0, cpuMs = 0, busyMs = 0;
      const QByteArray out = child.readAllStandardOutput();
      if (std::sscanf(out.constData(), "gap %lf %lf %lf", &maxMs, &cpuMs, &busyMs) != 3)
        Fail("no figures from a flood in a process of its own");
      longest[k].push_back(maxMs);
      busy[k].push_back(busyMs);
    }
    std::fprintf(stderr, "   round %d: burn window longest %.1f ms, main window longest %.1f ms, bare append %.1f ms\n",
                 round + 1, longest[0].back(), longest[1].back(), longest[2].back());
  }
  const char* names[] = {"burn window (burn):", "main window (Make bin):"};
  for (int k = 0; k < 2; ++k) {
    std::printf("   %-24s longest gap median %6.1f ms, worst %6.1f ms (target < 50 ms); busiest CPU %.1f ms\n",
                names[k], Median(longest[k]), *std::max_element(longest[k].begin(), longest[k].end()), Median(busy[k]));
  }
  std::printf("   %-24s longest single appendPlainText median %.1f ms, worst %.1f ms (CPU)\n",
              "bare QPlainTextEdit:", Median(longest[2]), *std::max_element(longest[2].begin(), longest[2].end()));
}

// --- 4. Idle cost ---------------------------------------------------------------------

double SilentCpuMs(TDosCommand* runner, const std::function<void()>& start) {
  double begin = -1, end = -1;
  RunJob(runner, start, [&](const QString& line) {
    if (line == QLatin1String("begin")) begin = CpuMs();
    if (line == QLatin1String("end")) end = CpuMs();
  });
  if (begin < 0 || end < 0) Fail("the silent tool's lines did not arrive");
  return end - begin;
}

void MeasureIdle(Bench& bench, int silentMs) {
  std::printf("\n4. Idle cost: CPU time of the program while the tool stays silent for %d s (load %.2f)\n",
              silentMs / 1000, Load1());
  Bench::Plan("silent " + QByteArray::number(silentMs));
  TForm4* form = Bench::OpenBurnWindow();
  const double burn = SilentCpuMs(form->DosCommand2, [form] { form->Button1->click(); });
  Bench::CloseBurnWindow(form);
  bench.NewMainWindow();
  const double make = SilentCpuMs(Form1->DosCommand1, [] { Form1->Button3->click(); });
  std::printf("   burn window (burn): %.1f ms; main window (Make bin): %.1f ms  (target < 20 ms)\n", burn, make);
}

// --- 6. A long line trickled out -------------------------------------------------------

struct Trickle {
  double finishAfterEndS;  // from the tool's end to "Finish" in the log
  double cpuS;             // this process's CPU time over the job
  double longestGapMs;     // the longest time between two ticks of a 10 ms timer
  double jobS;             // from Make bin to "Finish"
};

Trickle TrickleThroughMakeBin(Bench& bench, bool qtLayout, long bytes, long piece, int pauseMs) {
  const QString endFile = bench.FilePath(QStringLiteral("trickle-end.txt"));
  QFile::remove(endFile);
  Bench::Plan("trickle " + QByteArray::number(static_cast<qlonglong>(piece)) + ' ' +
              QByteArray::number(static_cast<qlonglong>(bytes)) + ' ' + QByteArray::number(pauseMs) + ' ' +
              QFile::encodeName(endFile));
  bench.NewMainWindow();
  if (qtLayout) {
    // The log as it was: a document laid out by Qt's QPlainTextDocumentLayout.
    auto* document = new QTextDocument(Form1->Memo1);
    document->setDefaultFont(Form1->Memo1->document()->defaultFont());
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    Form1->Memo1->setDocument(document);
  } else if (dynamic_cast<app::LogLayout*>(Form1->Memo1->document()->documentLayout()) == nullptr) {
    Fail("the main window's log is not laid out by LogLayout");
  }
  // A 10 ms timer shows how long the event loop was held (a zero-delay one
  // would keep the CPU busy itself).
  long long lastTick = 0;
  double longestGapMs = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(10);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const long long now = NowNs();
    if (lastTick != 0) longestGapMs = std::max(longestGapMs, static_cast<double>(now - lastTick) / 1e6);
    lastTick = now;
  });
  tick.start();
  const double cpu = CpuMs();
  const double jobS = RunJob(Form1->DosCommand1, [] { Form1->Button3->click(); });
  const long long finished = NowNs();
  const double cpuS = (CpuMs() - cpu) / 1e3;
  tick.stop();

  QFile file(endFile);
  if (!file.open(QIODevice::ReadOnly)) Fail("the trickling tool wrote no end time");
  const long long toolEnd = file.readAll().trimmed().toLongLong();
  // The whole line right before "Finish"; the blocks before it are its
  // beginnings as the runner delivered them (the last one can be all of its
  // text, read before its line end).
  const QTextDocument* log = Form1->Memo1->document();
  const QString line(bytes, QLatin1Char('x'));
  const QTextBlock last = log->lastBlock();
  if (last.text() != QLatin1String("Finish") || last.previous().text() != line)
    Fail("the log does not end with the whole line and Finish");
  for (QTextBlock block = last.previous().previous(); block.isValid(); block = block.previous()) {
    if (block.length() - 1 > bytes || !line.startsWith(block.text())) Fail("a line in the log is no beginning");
  }
  return {static_cast<double>(finished - toolEnd) / 1e9, cpuS, longestGapMs, jobS};
}

void MeasureTrickle(Bench& bench, int rounds, bool withBefore) {
  const long bytes = 1L << 20, piece = 4096;
  const int pauseMs = 60;
  std::printf("\n6. Make bin with a tool that trickles a 1 MiB line without a blank, 4 KiB every %d ms\n", pauseMs);
  std::printf("   (the tool runs about %.0f s; %d rounds; load %.2f)\n",
              (static_cast<double>(bytes) / static_cast<double>(piece) - 1) * pauseMs / 1e3, rounds, Load1());
  const char* names[] = {"log as it is (LogLayout):", "Qt's own layout (before):"};
  std::vector<double> after[2], cpu[2], gap[2];
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < (withBefore ? 2 : 1); ++k) {
      const int side = round % 2 == 0 || !withBefore ? k : 1 - k;
      const Trickle t = TrickleThroughMakeBin(bench, side == 1, bytes, piece, pauseMs);
      after[side].push_back(t.finishAfterEndS);
      cpu[side].push_back(t.cpuS);
      gap[side].push_back(t.longestGapMs);
      std::fprintf(stderr,
                   "   round %d, %s \"Finish\" %.2f s after the tool's end (%.1f s after Make bin), %.2f s CPU, "
                   "longest gap %.0f ms\n",
                   round + 1, names[side], t.finishAfterEndS, t.jobS, t.cpuS, t.longestGapMs);
    }
  }
  for (int k = 0; k < (withBefore ? 2 : 1); ++k) {
    std::printf("   %-26s \"Finish\" %7.2f s after the tool's end; %7.2f s CPU; longest gap %7.0f ms\n", names[k],
                Median(after[k]), Median(cpu[k]), Median(gap[k]));
  }
  std::printf("   (target: \"Finish\" within a few seconds of the tool's end, the window responsive)\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::ShowStartFailures();  // as the program does

  int rounds = 5;
  std::set<std::string> parts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
    else parts.insert(arg);
  }
  auto wanted = [&parts](const char* part) { return parts.empty() || parts.count(part) > 0; };

  Bench bench;
  if (argc == 4 && std::string(argv[1]) == kFloodOnce) return FloodOnce(bench, std::atol(argv[2]), argv[3]);
  std::printf("Torvane's windows (offscreen), load at start %.2f\n", Load1());
  std::fflush(stdout);
  // Idle first, in the state of a program just started: later parts leave the
  // process with logs of hundreds of thousands of lines and a churned heap.
  if (wanted("idle")) MeasureIdle(bench, 10000);
  std::fflush(stdout);
  if (wanted("throughput")) MeasureThroughput(rounds);
  std::fflush(stdout);
  if (wanted("latency")) MeasureLatency(bench, 2000, 3);
  std::fflush(stdout);
  if (wanted("grow")) MeasureGrowth();
  std::fflush(stdout);
  if (wanted("flood")) {
    MeasureFlood(bench, std::max(3, rounds / 2), 50000);
    std::fflush(stdout);
    MeasureFlood(bench, std::max(3, rounds / 2), 200000);
  }
  std::fflush(stdout);
  if (wanted("fresh")) {
    MeasureFreshFlood(std::max(3, rounds / 2), 200000);
    std::fflush(stdout);
    MeasureFreshFlood(std::max(3, rounds / 2), 600000);
  }
  std::fflush(stdout);
  // Qt's own layout side takes minutes: only with trickle-before.
  const bool trickleBefore = parts.count("trickle-before") > 0;
  if (wanted("trickle") || trickleBefore) MeasureTrickle(bench, std::min(rounds, 3), trickleBefore);
  std::printf("\nload at end %.2f\n", Load1());
  return 0;
}

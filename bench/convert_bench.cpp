// Converting a 1-minute 720p H.264/AAC clip for a VCD 2.0 disc: through the
// main window (Make bin, the question answered with Convert, the conversion
// with ffmpeg through the window's command runner) against plain ffmpeg with
// the very same arguments (the window's command line split as the runner
// splits it), alternating, round after round. Measured per run:
//  - wall time of the conversion (window: from the click on Convert to the
//    log's "Converted" line; the image made after it is not counted);
//  - ffmpeg's CPU use: user+sys time of the finished child over the wall
//    time (2.0 = both cores busy the whole time);
//  - window only: the longest gap between two turns of its event loop
//    during the conversion (a heartbeat timer, 1 ms unless --tick=MS), and
//    the CPU time of this process (the window, its runner and the
//    heartbeat) over the conversion's wall time.
// The clip is made once with ffmpeg (testsrc2 + sine) and kept in
// $TMPDIR/torvane-convert-bench/. Usage: bench_convert [--rounds=N] [--tick=MS] [--own-session]
// (--own-session starts plain ffmpeg in a session of its own, as the
// window's runner starts every tool; where the kernel groups processes by
// session for scheduling, that changes the CPU share it gets.)
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include "convert/ffmpeg.h"
#include "convert/image.h"
#include "convert/probe.h"
#include "convert/target.h"
#include "Unit1.h"
#include "cmdline.h"

extern char** environ;

namespace {

constexpr int kSeconds = 60;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_convert: %s\n", what.c_str());
  std::exit(1);
}

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double ChildrenCpu() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double Load1() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : NAN;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? NAN : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString Clip() {
  const QString folder = QDir::temp().filePath(QStringLiteral("torvane-convert-bench"));
  QString clip = folder + QStringLiteral("/clip720.mp4");
  if (QFileInfo::exists(clip)) return clip;
  QDir().mkpath(folder);
  std::printf("making the clip %s ...\n", qPrintable(clip));
  std::fflush(stdout);
  QProcess ffmpeg;
  ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
  const QString part = clip + QStringLiteral(".part.mp4");
  ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin", "-v",
                                          "error",    "-y",
                                          "-f",       "lavfi",
                                          "-i",       "testsrc2=size=1280x720:rate=30",
                                          "-f",       "lavfi",
                                          "-i",       "sine=frequency=440:sample_rate=48000",
                                          "-t",       QString::number(kSeconds),
                                          "-c:v",     "libx264",
                                          "-preset",  "veryfast",
                                          "-pix_fmt", "yuv420p",
                                          "-c:a",     "aac",
                                          part});
  if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0 || !QFile::rename(part, clip))
    Fail("ffmpeg could not make the clip");
  return clip;
}

convertjob::Probe ProbeOf(const QString& clip) {
  std::vector<std::string> words = runner::SplitCommandLine(convertjob::ProbeCommandLine(clip.toStdString()));
  QStringList args;
  for (size_t i = 1; i < words.size(); ++i) args << QString::fromStdString(words[i]);
  QProcess ffprobe;
  ffprobe.start(QStringLiteral("ffprobe"), args);
  if (!ffprobe.waitForFinished(60000)) Fail("ffprobe did not end");
  std::vector<std::string> lines;
  for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n')) lines.push_back(line.toStdString());
  return convertjob::ParseProbe(lines);
}

struct Run {
  double wall = 0;  // s
  double cpu = 0;   // user+sys of ffmpeg, s
  double gapMs = 0;
  double selfCpu = 0;  // this process, s
  double startMs = 0;  // window: from the click to ffmpeg's start (seen by the heartbeat)
  double endMs = 0;    // window: from ffmpeg's end (seen by the heartbeat) to the log's line
};

// The first child of this process that runs `name`, 0 when there is none.
pid_t ChildNamed(const QString& name) {
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& pid : children.readAll().split(' ')) {
      QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid)));
      if (!pid.isEmpty() && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toLatin1())
        return pid.toInt();
    }
  }
  return 0;
}

// True once the process has ended (a zombie not reaped yet included).
bool Ended(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const qsizetype paren = text.lastIndexOf(')');
  return paren < 0 || text.mid(paren + 2, 1) == "Z";
}

int tickMs = 1;
bool plainSession = false;  // --own-session: plain ffmpeg in a session of its own, as the runner starts tools

double SelfCpu() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Plain ffmpeg: the window's command line for the same file, split as the
// runner splits it, the program word replaced by ffmpeg's path; its
// progress output goes to /dev/null.
Run PlainFfmpeg(const std::vector<std::string>& words, const std::string& program) {
  std::vector<std::string> args = words;
  args[0] = program;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const long long start = NowNs();
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (plainSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ) != 0) Fail("cannot start ffmpeg");
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("plain ffmpeg failed");
  Run run;
  run.wall = static_cast<double>(NowNs() - start) / 1e9;
  run.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return run;
}

QString LastLine(QPlainTextEdit* log) { return log->document()->lastBlock().text(); }

// The window: Make bin, Convert, until "Converted"; then the image is made
// (not counted) and the round waits for "Finish".
Run ThroughTheWindow(const QString& clip, const QString& out) {
  auto* form = new TForm1();
  Form1 = form;
  form->show();
  form->Edit1->setText(QString::fromStdString(imagejob::InputList({clip.toStdString()})));
  form->Edit2->setText(out + QStringLiteral("/disc"));

  Run run;
  long long start = 0, converted = 0, last = 0, childEnd = 0;
  pid_t child = 0;
  double cpuBefore = 0, selfBefore = 0;
  bool converting = false;
  QTimer tick;  // the event loop's heartbeat
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(tickMs);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const long long now = NowNs();
    if (converting && last != 0) run.gapMs = std::max(run.gapMs, static_cast<double>(now - last) / 1e6);
    last = now;
    if (!converting) return;
    if (child == 0) {
      child = ChildNamed(QStringLiteral("ffmpeg"));
      if (child != 0) run.startMs = static_cast<double>(NowNs() - start) / 1e6;
    } else if (childEnd == 0 && Ended(child)) {
      childEnd = NowNs();
    }
  });
  tick.start();
  QTimer answer;  // clicks Convert in the question
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* question = qobject_cast<TConvertQuestion*>(QApplication::activeModalWidget());
    if (question == nullptr) return;
    answer.stop();
    cpuBefore = ChildrenCpu();
    selfBefore = SelfCpu();
    start = NowNs();
    last = start;
    converting = true;
    question->ConvertButton->click();
  });
  answer.start();
  QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, [&] {
    if (converting && LastLine(form->Memo1).startsWith(QStringLiteral("Converted "))) {
      converted = NowNs();
      converting = false;
      if (childEnd != 0) run.endMs = static_cast<double>(converted - childEnd) / 1e6;
      // ffmpeg has been reaped when its end is logged; the image tool has
      // not started yet.
      run.cpu = ChildrenCpu() - cpuBefore;
      run.selfCpu = SelfCpu() - selfBefore;
    }
  });

  // Waits in the event loop itself: no polling of its own beside the
  // heartbeat.
  QEventLoop loop;
  QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, &loop, [&] {
    if (LastLine(form->Memo1) == QStringLiteral("Finish")) loop.quit();
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { Fail("the window did not finish"); });
  guard.start(600000);
  form->Button3->click();
  loop.exec();
  if (converted == 0) Fail("the window converted nothing:\n" + form->Memo1->toPlainText().toStdString());
  run.wall = static_cast<double>(converted - start) / 1e9;
  delete form;
  Form1 = nullptr;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
    if (arg.rfind("--tick=", 0) == 0) tickMs = std::max(1, std::atoi(arg.c_str() + 7));
    if (arg == "--own-session") plainSession = true;
  }
  const std::string program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).toStdString();
  if (program.empty()) Fail("no ffmpeg on PATH");

  const QString clip = Clip();
  const convertjob::Probe probe = ProbeOf(clip);
  if (!probe.readable) Fail("ffprobe cannot read the clip");
  const convertjob::Target target = convertjob::TargetFor(imagejob::DiscFormat::Vcd2, convertjob::TvSystem::Ntsc);
  QTemporaryDir work;
  const QString plainOut = work.filePath(QStringLiteral("plain"));
  const QString windowOut = work.filePath(QStringLiteral("window"));
  QDir().mkpath(plainOut);
  const std::string plainPart = (plainOut + QStringLiteral("/clip720.vcd.mpg.part")).toStdString();
  const std::vector<std::string> words =
      runner::SplitCommandLine(convertjob::ConvertCommandLine(clip.toStdString(), plainPart, probe, target));
  std::printf("Converting a %d s 1280x720 30 frames/s H.264/AAC clip to VCD 2.0 NTSC, %d rounds, load at start %.2f\n",
              kSeconds, rounds, Load1());
  std::printf("plain%s:", plainSession ? " (in a session of its own)" : "");
  for (const std::string& w : words) std::printf(" %s", w.c_str());
  std::printf("\n");
  std::fflush(stdout);

  std::vector<double> plainWall, windowWall, plainCores, windowCores, gaps, ratios, self;
  for (int r = 0; r < rounds; ++r) {
    // Alternating which side goes first.
    Run plain, window;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == (r % 2 == 0)) {
        plain = PlainFfmpeg(words, program);
        QFile::remove(QString::fromStdString(plainPart));
      } else {
        QDir(windowOut).removeRecursively();
        QDir().mkpath(windowOut);
        window = ThroughTheWindow(clip, windowOut);
      }
    }
    plainWall.push_back(plain.wall);
    windowWall.push_back(window.wall);
    plainCores.push_back(plain.cpu / plain.wall);
    windowCores.push_back(window.cpu / window.wall);
    gaps.push_back(window.gapMs);
    ratios.push_back(window.wall / plain.wall);
    self.push_back(window.selfCpu / window.wall);
    std::printf(
        "round %d: plain %.2f s (%.2f cores), window %.2f s (%.2f cores, the window's process %.3f), ratio %.3f, "
        "longest event-loop gap %.1f ms, ffmpeg started %.0f ms after the click, its end logged %.0f ms after it, "
        "load %.2f\n",
        r + 1, plain.wall, plainCores.back(), window.wall, windowCores.back(), self.back(), ratios.back(), window.gapMs,
        window.startMs, window.endMs, Load1());
    std::fflush(stdout);
  }
  std::printf(
      "median: plain %.2f s, window %.2f s, ratio %.3f (target <= 1.1); ffmpeg's CPU: plain %.2f cores, window %.2f "
      "cores (2 = both cores), the window's process %.3f cores (heartbeat %d ms); longest event-loop gap: median %.1f "
      "ms, "
      "worst %.1f ms (target < 50 ms)\n",
      Median(plainWall), Median(windowWall), Median(ratios), Median(plainCores), Median(windowCores), Median(self),
      tickMs, Median(gaps), *std::max_element(gaps.begin(), gaps.end()));
  return 0;
}

// Make bin of a list that does not fit one disc, through the main window with
// the real tools (ffprobe, ffmpeg, vcdimager), the question accepted at once
// with its defaults (Split onto discs, an 80-minute disc):
//  1. what splitting costs: a 3- and a 12-minute 720p H.264/AAC clip
//     converted and imaged on one disc (the 80-minute disc, which it fits)
//     against the same clip converted and then cut onto two discs
//     (TForm1::SetDiscCapacity at 60% of its sectors): the wall time from
//     the click on Make bin to "Finish", the two alternating, round after
//     round, each in a fresh output folder; the median ratio, and where the
//     split's time goes (after the conversion: the scene search on the
//     converted file, then the cuts and the two images); with `film` (not run unless asked: some
//     minutes a round) a 90-minute 640x360 clip on one disc of 160 minutes
//     against two of the 80-minute disc, the split that a user gets;
//  2. the planning of a 2-hour film: from the click to the question (the
//     probes) and from the answer to the first conversion or cut (for a
//     ready film the scene search of the cut's window and its key frames; a
//     clip's scene search comes after its conversion, on the converted
//     file), for a ready 2-hour PAL VCD and for a 2-hour H.264 clip; the window is then
//     closed, which ends the job.
// The sources are made once with ffmpeg, cheaply (a minute encoded, then
// copied over and over without encoding again), and kept in
// $TMPDIR/torvane-discs-bench/.
//  3. with `menu`: what a menu and chapters cost: three 720p H.264/AAC
//     clips (1, 2 and 6 minutes) converted once for VCD 2.0, then Make bin
//     again (the conversions used again) with the question's Menu and
//     chapters every 5 minutes against without them: the wall time from the
//     click to "Finish", alternating, round after round.
// Usage: bench_discs [--rounds=N] [--verbose] [split] [plan] [film] [menu]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include "Unit1.h"
#include "app/Application.h"
#include "cmdline.h"
#include "convert/cuts.h"
#include "convert/image.h"
#include "widgets/ConvertQuestion.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_discs: %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double Seconds(long long from, long long to) { return static_cast<double>(to - from) / 1e9; }

double Cpu(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The user+sys time of this process's children that have ended (the tools).
double ChildrenCpu() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return Cpu(usage.ru_utime) + Cpu(usage.ru_stime);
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

bool verbose = false;  // --verbose: each run's log with the times of its lines

QString Folder() { return QDir::temp().filePath(QStringLiteral("torvane-discs-bench")); }

void Ffmpeg(const QStringList& args) {
  QProcess ffmpeg;
  ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
  ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-v", "error", "-y"} + args);
  if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
    Fail("ffmpeg could not make a source: " + args.join(' ').toStdString());
}

// The picture of a source: a test pattern, colour bars from `change`
// seconds on (a scene change), to `seconds`.
QStringList Picture(const QString& size, int change, int seconds) {
  return {"-f",
          "lavfi",
          "-i",
          QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(size).arg(change),
          "-f",
          "lavfi",
          "-i",
          QStringLiteral("smptebars=size=%1:rate=25:duration=%2").arg(size).arg(seconds - change),
          "-f",
          "lavfi",
          "-i",
          QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
          "-filter_complex",
          "[0:v][1:v]concat=n=2:v=1:a=0[v]",
          "-map",
          "[v]",
          "-map",
          "2:a"};
}

// A source made once: `make` writes it to the path given (a temporary
// name, renamed when it is whole).
QString Source(const QString& name, const std::function<void(const QString&)>& make) {
  QString path = Folder() + QLatin1Char('/') + name;
  if (QFileInfo::exists(path)) return path;
  QDir().mkpath(Folder());
  const QString part = Folder() + QStringLiteral("/part-") + name;
  const long long start = NowNs();
  make(part);
  if (!QFile::rename(part, path)) Fail("cannot rename " + part.toStdString());
  std::printf("made %s (%lld bytes) in %.1f s\n", qPrintable(path), static_cast<long long>(QFileInfo(path).size()),
              Seconds(start, NowNs()));
  std::fflush(stdout);
  return path;
}

// `minutes` minutes of a minute encoded once (a scene change at its half),
// copied over without encoding again.
QString LongSource(const QString& name, int minutes, const QString& size, const QStringList& codec) {
  return Source(name, [&](const QString& path) {
    const QString minute = Folder() + QStringLiteral("/minute-") + name;
    Ffmpeg(Picture(size, 30, 60) + codec + QStringList{minute});
    const QStringList copy = codec.contains(QStringLiteral("pal-vcd")) ? QStringList{"-target", "pal-vcd", "-c", "copy"}
                                                                       : QStringList{"-c", "copy"};
    Ffmpeg(QStringList{"-stream_loop", QString::number(minutes - 1), "-i", minute} + copy + QStringList{path});
    QFile::remove(minute);
  });
}

// The main window's log, line by line as it grows, with the time each line
// came.
class LogWatch {
 public:
  explicit LogWatch(QPlainTextEdit* log) : log_(log) {
    QObject::connect(log, &QPlainTextEdit::textChanged, &context_, [this] {
      const long long now = NowNs();
      const QTextDocument* doc = log_->document();
      for (int b = seen_; b < doc->blockCount(); ++b) {
        const QString line = doc->findBlockByNumber(b).text();
        if (line.isEmpty() && b == doc->blockCount() - 1) return;  // not written yet
        lines_.push_back(line);
        times_.push_back(now);
        seen_ = b + 1;
        if (onLine) onLine(line, now);
      }
    });
  }
  // The time the first line that starts with `prefix` came; 0 when none did.
  long long First(const QString& prefix) const {
    for (size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].startsWith(prefix)) return times_[i];
    return 0;
  }
  int Count(const QString& prefix) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const QString& l) { return l.startsWith(prefix); }));
  }
  std::string Text() const {
    QStringList all(lines_.begin(), lines_.end());
    return all.join('\n').toStdString();
  }
  // Every line with its time (s) after `from`.
  std::string Timed(long long from) const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
      char time[32];
      std::snprintf(time, sizeof time, "%8.3f ", static_cast<double>(times_[i] - from) / 1e9);
      text += time + lines_[i].toStdString() + '\n';
    }
    return text;
  }
  std::function<void(const QString&, long long)> onLine;

 private:
  QPlainTextEdit* log_;
  QObject context_;
  int seen_ = 0;
  std::vector<QString> lines_;
  std::vector<long long> times_;
};

// One Make bin through a fresh main window: `input` into `out`/disc, on a
// disc of `capacity` sectors (0: the 80-minute disc). The question is
// accepted as soon as it is shown (a 1 ms poll); the run ends at "Finish",
// or when `stop` says so of a line (then the window is closed).
struct Press {
  long long click = 0, asked = 0, answered = 0, end = 0;
  double cpu = 0;  // the tools' CPU time (s) from the click to the end
};

Press MakeBin(const QString& input, const QString& out, std::uint64_t capacity, LogWatch** watch,
              const std::function<bool(const QString&)>& stop, const std::function<void(QDialog*)>& answer = {}) {
  auto* form = new TForm1();
  Form1 = form;
  form->show();
  form->Edit1->setText(input.startsWith('"') ? input
                                             : QString::fromStdString(imagejob::InputList({input.toStdString()})));
  form->Edit2->setText(out + QStringLiteral("/disc"));
  form->Edit3->setText(QStringLiteral("BENCH"));
  if (capacity != 0) form->SetDiscCapacity(capacity);
  auto* log = new LogWatch(form->Memo1);
  *watch = log;

  Press press;
  QEventLoop loop;
  log->onLine = [&](const QString& line, long long now) {
    if (line == QStringLiteral("Finish") || (stop && stop(line))) {
      press.end = now;
      loop.quit();
    }
  };
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (question == nullptr || !question->isVisible()) return;
    press.asked = NowNs();
    poll.stop();
    if (answer) answer(question);
    press.answered = NowNs();
    question->accept();
  });
  poll.start();
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { Fail("Make bin did not end:\n" + log->Text()); });
  guard.start(900000);
  const double cpuBefore = ChildrenCpu();
  press.click = NowNs();
  form->Button3->click();
  loop.exec();
  press.cpu = ChildrenCpu() - cpuBefore;
  return press;
}

void CloseWindow(LogWatch* watch) {
  delete watch;
  delete Form1;
  Form1 = nullptr;
}

// The sectors of the disc time that the log gives ("(N sectors)").
std::uint64_t Sectors(const std::string& log) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral(R"(^Disc time: .* \((\d+) sectors\)$)"), QRegularExpression::MultilineOption)
          .match(QString::fromStdString(log));
  if (!m.hasMatch()) Fail("the log gives no disc time:\n" + log);
  return m.captured(1).toULongLong();
}

const QStringList kH264 = {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac"};

// With `film` the clip is longer than an 80-minute disc: one disc of twice
// that (SetDiscCapacity) against the 80-minute disc itself; otherwise the
// clip fits it, against a disc of 60% of the clip.
void SplitCost(int rounds, int minutes, const QString& size, bool film) {
  const QString clip = LongSource(QStringLiteral("clip%1-%2min.mp4").arg(size).arg(minutes), minutes, size, kH264);
  constexpr std::uint64_t k80 = 360000;
  std::uint64_t sectors = 0, oneDisc = 0, splitDisc = 0;
  if (film) {
    oneDisc = 2 * k80;
  } else {
    // Once on one disc, not counted: the clip's sectors, and the caches warm.
    QTemporaryDir out;
    LogWatch* watch = nullptr;
    MakeBin(clip, out.path(), 0, &watch, nullptr);
    sectors = Sectors(watch->Text());
    CloseWindow(watch);
    splitDisc = sectors * 6 / 10;
  }
  std::printf(
      "Make bin of a %d-minute %s 25 frames/s H.264/AAC clip converted for VCD: one disc (of %llu sectors) "
      "against two (of %llu), from the click to \"Finish\", %d rounds, load at start %.2f\n",
      minutes, qPrintable(size), static_cast<unsigned long long>(oneDisc == 0 ? k80 : oneDisc),
      static_cast<unsigned long long>(splitDisc == 0 ? k80 : splitDisc), rounds, Load1());
  std::fflush(stdout);
  std::vector<double> one, two, ratios, extra, cpuRatios;
  for (int r = 0; r < rounds; ++r) {
    double wall[2] = {0, 0}, conversion[2] = {0, 0}, rest[2] = {0, 0}, cpu[2] = {0, 0}, search = 0;
    for (int side = 0; side < 2; ++side) {
      const bool split = (side == 0) != (r % 2 == 0);
      QTemporaryDir out;
      LogWatch* watch = nullptr;
      const Press press = MakeBin(clip, out.path(), split ? splitDisc : oneDisc, &watch, nullptr);
      const int made = watch->Count(QStringLiteral("Made "));
      if (split && made != 2) Fail("the split made " + std::to_string(made) + " images:\n" + watch->Text());
      if (!split && watch->Count(QStringLiteral("Disc time: ")) != 1) Fail("no one disc:\n" + watch->Text());
      if (watch->Count(QStringLiteral("Failed")) != 0) Fail("a tool failed:\n" + watch->Text());
      const long long converting = watch->First(QStringLiteral("Converting "));
      const long long converted = watch->First(QStringLiteral("Converted "));
      if (converting == 0 || converted == 0) Fail("nothing converted:\n" + watch->Text());
      wall[split ? 1 : 0] = Seconds(press.click, press.end);
      cpu[split ? 1 : 0] = press.cpu;
      conversion[split ? 1 : 0] = Seconds(converting, converted);
      rest[split ? 1 : 0] = Seconds(converted, press.end);
      if (split)
        search = Seconds(watch->First(QStringLiteral("Looking for a scene change in ")),
                         watch->First(QStringLiteral("Cutting ")));
      if (verbose) std::printf("%s\n", watch->Timed(press.click).c_str());
      CloseWindow(watch);
    }
    one.push_back(wall[0]);
    two.push_back(wall[1]);
    ratios.push_back(wall[1] / wall[0]);
    extra.push_back(search);
    cpuRatios.push_back(cpu[1] / cpu[0]);
    std::printf(
        "round %d: one disc %.2f s, two discs %.2f s, ratio %.3f (the conversion %.2f and %.2f s; after it to "
        "\"Finish\" %.2f and %.2f s, of which the scene search %.2f s); the tools' CPU %.2f and %.2f s, ratio %.3f; "
        "load %.2f\n",
        r + 1, wall[0], wall[1], ratios.back(), conversion[0], conversion[1], rest[0], rest[1], search, cpu[0], cpu[1],
        cpuRatios.back(), Load1());
    std::fflush(stdout);
  }
  std::printf(
      "median for %d minutes: one disc %.2f s, two discs %.2f s, ratio %.3f (target <= 1.05); the scene search "
      "%.2f s; the tools' CPU time ratio %.3f\n",
      minutes, Median(one), Median(two), Median(ratios), Median(extra), Median(cpuRatios));
  std::fflush(stdout);
}

void Planning(int rounds) {
  const QString film = LongSource(QStringLiteral("film2h.mpg"), 120, QStringLiteral("352x288"), {"-target", "pal-vcd"});
  const QString clip = LongSource(QStringLiteral("clip2h.mp4"), 120, QStringLiteral("320x240"),
                                  {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
  struct Case {
    const char* what;
    QString source;
    QString first;  // the log's line that starts the first conversion or cut
  };
  const Case cases[] = {
      {"a ready 2-hour PAL VCD (1.3 GB)", film, QStringLiteral("Cutting ")},
      {"a 2-hour 320x240 H.264/AAC clip", clip, QStringLiteral("Converting ")},
  };
  // The key frames of the ready film, listed alone: ffprobe reads every
  // picture packet of the file (it decodes none).
  std::vector<double> keys;
  for (int r = 0; r < rounds; ++r) {
    const std::vector<std::string> words = runner::SplitCommandLine(cuts::KeyFramesCommandLine(film.toStdString()));
    QStringList args;
    for (size_t i = 1; i < words.size(); ++i) args << QString::fromStdString(words[i]);
    QProcess ffprobe;
    const long long start = NowNs();
    // The runner finds "ffprobe.exe" as ffprobe here.
    QString program = QString::fromStdString(words[0]);
    if (program.endsWith(QStringLiteral(".exe"))) program.chop(4);
    ffprobe.start(program, args);
    if (!ffprobe.waitForFinished(120000) || ffprobe.exitCode() != 0) Fail("ffprobe could not list the key frames");
    const QByteArray lines = ffprobe.readAllStandardOutput();
    keys.push_back(Seconds(start, NowNs()));
    if (lines.count('\n') < 100000) Fail("ffprobe listed too few packets");
  }
  std::printf("The planning of a 2-hour film split onto two 80-minute discs, %d rounds, load at start %.2f\n", rounds,
              Load1());
  for (const Case& c : cases) {
    std::vector<double> probes, search;
    for (int r = 0; r < rounds; ++r) {
      QTemporaryDir out;
      LogWatch* watch = nullptr;
      const Press press =
          MakeBin(c.source, out.path(), 0, &watch, [&](const QString& line) { return line.startsWith(c.first); });
      const long long first = watch->First(c.first);
      const bool searches = c.first.startsWith(QStringLiteral("Cutting"));
      if (press.asked == 0 || first == 0 ||
          (searches && watch->First(QStringLiteral("Looking for a scene change in ")) == 0))
        Fail("no question, scene search or cut:\n" + watch->Text());
      probes.push_back(Seconds(press.click, press.asked));
      search.push_back(Seconds(press.answered, first));
      const QByteArray what = c.first.trimmed().toLower().toUtf8();
      std::
          printf("%s, round %d: the question %.2f s after the click, the first %s %.2f s after the answer; load %.2f\n",
                 c.what, r + 1, probes.back(), what.constData(), search.back(), Load1());
      std::fflush(stdout);
      CloseWindow(watch);
    }
    std::printf("median for %s: the question %.2f s after the click, the first %s %.2f s after the answer\n", c.what,
                Median(probes), c.first.trimmed().toLower().toUtf8().constData(), Median(search));
  }
  std::printf("of the ready film's time to its first cut: its key frames listed (ffprobe alone) %.2f s\n",
              Median(keys));
}

void MenuCost(int rounds) {
  QStringList clips;
  for (const int minutes : {1, 2, 6})
    clips << LongSource(QStringLiteral("menu-clip-%1min.mp4").arg(minutes), minutes, QStringLiteral("1280x720"), kH264);
  QStringList quoted;
  for (const QString& clip : clips) quoted << QString::fromStdString(imagejob::InputList({clip.toStdString()}));
  const QString list = quoted.join(' ');
  QTemporaryDir out;
  const std::function<void(QDialog*)> withMenu = [](QDialog* dialog) {
    auto* question = qobject_cast<TConvertQuestion*>(dialog);
    if (question == nullptr || question->MenuBox == nullptr) Fail("the question offers no menu");
    question->MenuBox->setChecked(true);
    question->ChaptersBox->setCurrentIndex(1);
  };
  // Once, not counted: the conversions, used again from then on.
  LogWatch* watch = nullptr;
  MakeBin(list, out.path(), 0, &watch, nullptr);
  if (watch->Count(QStringLiteral("Converted ")) != 3) Fail("not converted:\n" + watch->Text());
  CloseWindow(watch);
  std::printf(
      "Make bin of three converted 720p clips (1, 2 and 6 minutes, used again) for VCD 2.0: with a menu and chapters "
      "every 5 minutes against without, from the click to \"Finish\", %d rounds, load at start %.2f\n",
      rounds, Load1());
  std::vector<double> plain, menu, extra;
  for (int r = 0; r < rounds; ++r) {
    double wall[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      const bool withExtras = (side == 0) != (r % 2 == 0);
      const Press press =
          MakeBin(list, out.path(), 0, &watch, nullptr, withExtras ? withMenu : std::function<void(QDialog*)>());
      if (watch->Count(QStringLiteral("Failed")) != 0 || watch->Count(QStringLiteral("Converting ")) != 0)
        Fail("a tool failed or a file was converted again:\n" + watch->Text());
      if (withExtras != (watch->Count(QStringLiteral("Making the menu of ")) == 1)) Fail("the menu:\n" + watch->Text());
      wall[withExtras ? 1 : 0] = Seconds(press.click, press.end);
      if (verbose) std::printf("%s\n", watch->Timed(press.click).c_str());
      CloseWindow(watch);
    }
    plain.push_back(wall[0]);
    menu.push_back(wall[1]);
    extra.push_back(wall[1] - wall[0]);
    std::printf("round %d: without %.2f s, with a menu and chapters %.2f s (+%.2f s); load %.2f\n", r + 1, wall[0],
                wall[1], extra.back(), Load1());
    std::fflush(stdout);
  }
  std::printf("median: without %.2f s, with a menu and chapters %.2f s, the menu's cost %.2f s\n", Median(plain),
              Median(menu), Median(extra));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::SetErrorPresenter([](const QString&, const QString& text) { Fail("message box: " + text.toStdString()); });
  int rounds = 3;
  std::set<std::string> parts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
    else if (arg == "--verbose") verbose = true;
    else parts.insert(arg);
  }
  if (parts.empty()) parts = {"split", "plan"};
  if (parts.count("split")) {
    for (const int minutes : {3, 12}) SplitCost(rounds, minutes, QStringLiteral("1280x720"), false);
  }
  if (parts.count("film")) SplitCost(rounds, 90, QStringLiteral("640x360"), true);
  if (parts.count("plan")) Planning(rounds);
  if (parts.count("menu")) MenuCost(rounds);
  app::SetErrorPresenter(nullptr);
  return 0;
}

// Make bin at full size with Debian's ffmpeg and vcdimager and the real
// 80-minute disc (no capacity set by the test): a 100-minute VCD film split
// onto two discs, each of which burns sector for sector onto an emulated
// 80-minute CD-R with wodim; and a long SVCD conversion fitted onto one
// disc. They cost minutes (the times are in docs/testing.md).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "burn_fixture.h"
#include "convert/burn.h"
#include "convert/disctime.h"
#include "form_fixture.h"
#include "makebin/MakeBin.h"
#include "media_support.h"
#include "runner/cmdline.h"

using namespace unit1;

namespace {

constexpr int kMinutes = 60000;  // ms
// The 80-minute disc: its lead-out after the pause.
constexpr qint64 kDisc80 = static_cast<qint64>(convertjob::kSectors80);

// The checksums of a file's pictures (decoded, in order) or of its sound's
// packets (as they are), taken in the background from the start; Sums
// waits for them.
class Checksums {
 public:
  Checksums(const QString& file, bool picture) : list_(file + (picture ? ".picture.md5" : ".sound.md5")) {
    const QStringList what =
        picture ? QStringList{"-map", "0:v", "-fps_mode", "passthrough"} : QStringList{"-map", "0:a", "-c:a", "copy"};
    tool_.setStandardOutputFile(list_);
    tool_.start(QStringLiteral("/usr/bin/ffmpeg"),
                QStringList{"-nostdin", "-v", "error", "-i", file} + what + QStringList{"-f", "framemd5", "-"});
  }
  QStringList Sums() {
    tool_.waitForFinished(900000);
    QFile out(list_);
    QStringList sums;
    if (!out.open(QIODevice::ReadOnly)) return sums;
    for (const QString& line : QString::fromUtf8(out.readAll()).split('\n')) {
      if (line.isEmpty() || line.startsWith('#')) continue;
      sums << line.section(',', -1).trimmed();
    }
    return sums;
  }

 private:
  QString list_;
  QProcess tool_;
};

class FullSizeTest : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    ASSERT_TRUE(work_.isValid());
    for (const char* folder : {"clips", "out", "rip1", "rip2", "burn"}) ASSERT_TRUE(QDir(work_.path()).mkdir(folder));
  }
  QString Path(const QString& name) const { return work_.filePath(name); }
  QStringList OutFiles() const { return QDir(Path("out")).entryList(QDir::Files); }
  bool Finished() { return !Log().isEmpty() && Log().last() == QStringLiteral("Finish"); }

  QTemporaryDir work_;
};

// A 100-minute PAL VCD (ready, about 450,000 sectors: more than the
// 80-minute disc) becomes two discs cut at the scene change nearest the
// middle: the film is a test pattern whose picture is turned negative for
// 45 s every 90 s (scene changes at each 45 s; the middle at 50:00, the
// nearest change at 50:15), with a tone. vcd-info reads the set; the two
// tracks together are the film, every picture and sound packet once; and
// each image burns onto an 80-minute CD-R sector for sector.
TEST_F(FullSizeTest, HundredMinuteFilmBecomesTwoDiscsThatBurn) {
  const QString film = Path("clips/film.mpg");
  ASSERT_TRUE(
      Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=352x288:rate=25:duration=6000,negate=enable='gte(mod(t,90),45)'", "-f",
              "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=6000", "-target", "pal-vcd", "-threads",
              "1", film}));
  ASSERT_GT(QFileInfo(film).size() / 2324, kDisc80);  // more than one disc holds
  // The film's own checksums, while Make bin runs.
  Checksums wholePicture(film, true), wholeSound(film, false);
  ChooseInputs({film});
  form().Edit2->setText(Path("out/film"));
  form().Edit3->setText(QStringLiteral("Test film"));
  ErrorRecorder errors;
  Accepter accepter;

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); }, 40 * kMinutes)) << Log().join('\n').toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  EXPECT_EQ(accepter.asked, 1);
  ASSERT_EQ(OutFiles(), (QStringList{"film-1of2.bin", "film-1of2.cue", "film-2of2.bin", "film-2of2.cue"}));
  QStringList cues;
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    cues << Path(QStringLiteral("out/film-%1of2.cue").arg(k));
    const qint64 sectors = SectorsOf(Path(QStringLiteral("out/film-%1of2.bin").arg(k)));
    EXPECT_LE(sectors, kDisc80);      // under 80 minutes: 359,999 with the pause at most
    EXPECT_GT(sectors, kDisc80 / 2);  // half the film each
    const QString info = VcdInfo(cues[k - 1], {"--show-info-all"});
    EXPECT_TRUE(info.contains(QStringLiteral("album id: `Test film'"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("volume count: 2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("volume number: %1").arg(k))) << info.toStdString();
  }

  const QStringList tracks{RipTrack(cues[0], Path("rip1")), RipTrack(cues[1], Path("rip2"))};
  for (const bool picture : {true, false}) {
    SCOPED_TRACE(picture ? "picture" : "sound");
    Checksums one(tracks[0], picture), two(tracks[1], picture);
    const QStringList whole = (picture ? wholePicture : wholeSound).Sums();
    const QStringList first = one.Sums(), second = two.Sums();
    ASSERT_GT(whole.size(), 100000);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(first.size() + second.size(), whole.size()) << first.size() << " + " << second.size();
    EXPECT_EQ(first + second, whole);
    if (picture) {
      EXPECT_EQ(whole.size(), 150000);
      // Cut at the change at 50:15 (where the encoder started a GOP): disc
      // 1 ends with the picture before it, disc 2 starts with it.
      EXPECT_EQ(first.size(), (50 * 60 + 15) * 25);
      EXPECT_EQ(first.last(), whole[first.size() - 1]);
      EXPECT_EQ(second.first(), whole[first.size()]);
    }
  }
  for (const QString& track : tracks) QFile::remove(track);

  // Each image burnt as the burn window's line burns it, onto a blank
  // 80-minute CD-R: the pause, then every sector of the .bin, the disc
  // closed after it.
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const std::filesystem::path folder = Path(QStringLiteral("burn/%1").arg(k)).toStdString();
    std::filesystem::create_directories(folder);
    std::vector<std::string> args =
        runner::SplitCommandLine(burnjob::BurnCommandLine("", "0,0,0", false, cues[k - 1].toStdString()));
    args.at(0) = "/usr/bin/wodim";
    const burntest::ToolRun burn =
        burntest::RunTool(args, burntest::RecorderEnv(folder, {{"TEST_RECORDER_DISC", "cdr80"}}),
                          Path("out").toStdString(), 1200);
    ASSERT_EQ(burn.exitCode, 0) << burn.output;
    EXPECT_NE(burn.output.find("Fixating..."), std::string::npos) << burn.output;
    const QString bin = Path(QStringLiteral("out/film-%1of2.bin").arg(k));
    const QString sectors = QString::fromStdString((folder / "sectors.raw").string());
    EXPECT_TRUE(HoldsFrom(sectors, kPause, bin)) << "the disc does not hold the .bin";
    QFile pause(sectors);
    ASSERT_TRUE(pause.open(QIODevice::ReadOnly));
    EXPECT_EQ(pause.read(kPause * kRawSector), QByteArray(kPause * kRawSector, '\0')) << "the pause holds data";
    pause.close();
    const burntest::Disc disc = burntest::ReadDisc(folder / "disc.state");
    EXPECT_EQ(disc.state, "complete");
    EXPECT_EQ(disc.leadOut, SectorsOf(bin) - kPause);
    QFile::remove(sectors);
  }
}

// Make bin's run with its two runners as the main window wires them, the
// question answered by `answer`.
class MakeBinRun {
 public:
  explicit MakeBinRun(makebin::Answer answer) {
    for (TDosCommand* tool : {&image_, &tools_}) {
      tool->InputToOutput = false;
      tool->MaxTimeAfterBeginning = 0;
      tool->MaxTimeAfterLastOutput = 0;
    }
    image_.OnNewLine = [this](QObject*, const QString& line, TOutputType) { log << line; };
    image_.OnTerminated = [this](QObject*, quint32 code, TJobEnd how) { run_->ImageEnded(code, how); };
    tools_.OnNewLine = [this](QObject*, const QString& line, TOutputType type) { run_->ToolLine(line, type); };
    tools_.OnTerminated = [this](QObject*, quint32 code, TJobEnd how) { run_->ToolEnded(code, how); };
    makebin::Hooks hooks;
    hooks.started = [] {};
    hooks.log = [this](const QString& line) { log << line; };
    hooks.progress = [] {};
    hooks.ask = [this, answer](const convertsteps::Question&, const QString&, imagejob::DiscFormat) {
      ++asked;
      return answer;
    };
    hooks.problem = [this](const std::string& message) { problems << QString::fromStdString(message); };
    hooks.ended = [this](bool finish) {
      ended = true;
      finished = finish;
    };
    run_ = std::make_unique<makebin::TMakeBin>(&image_, &tools_, std::move(hooks), nullptr);
  }
  makebin::TMakeBin& operator*() { return *run_; }

  QStringList log, problems;
  int asked = 0;
  bool ended = false, finished = false;

 private:
  TDosCommand image_{nullptr}, tools_{nullptr};
  std::unique_ptr<makebin::TMakeBin> run_;
};

// A 100-minute film to convert for SVCD (at the format's own 2,040 kbit/s
// it would take about 750,000 sectors) fitted onto one 80-minute disc: the
// image fills it to within 3 % under its capacity. The source is an
// MPEG-4 file at 480x576 of a moving test pattern (testsrc2) under film
// grain that changes every frame, with AAC sound: every picture brings new
// detail, as a filmed picture does, so the encoder spends the rate it is
// given (a still or flat pattern needs less than any fitted rate, and the
// image would come out short whatever the plan). The rate is fitted (about
// 860 kbit/s), not held at the floor of 800.
TEST_F(FullSizeTest, LongSvcdConversionIsFittedOntoOneDisc) {
  const QString source = Path("clips/film.mp4");
  const QString seconds = QString::number(100 * 60);
  ASSERT_TRUE(
      Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=480x576:rate=25:duration=" + seconds + ",noise=alls=12:allf=t+u",
              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + seconds, "-c:v", "mpeg4", "-q:v",
              "5", "-c:a", "aac", "-b:a", "96k", source}));
  makebin::Answer answer;
  answer.answer = convertsteps::Steps::Answer::Convert;
  answer.size = discplan::DiscSize::Minutes80;
  answer.plan = discplan::Answer::Fit;
  MakeBinRun run(answer);
  makebin::Request request;
  request.inputList = source;
  request.outputFile = Path("out/fitted");
  request.format = static_cast<int>(imagejob::DiscFormat::Svcd);
  request.volumeLabel = QStringLiteral("Fitted");
  ASSERT_TRUE((*run).Start(request));
  ASSERT_TRUE(WaitFor([&] { return run.ended; }, 40 * kMinutes)) << run.log.join('\n').toStdString();
  EXPECT_TRUE(run.finished) << run.log.join('\n').toStdString();
  EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
  EXPECT_EQ(run.asked, 1);
  const QStringList images = OutFiles().filter(QRegularExpression(QStringLiteral("\\.(bin|cue)$")));
  ASSERT_EQ(images, (QStringList{"fitted.bin", "fitted.cue"})) << run.log.join('\n').toStdString();

  const qint64 sectors = SectorsOf(Path("out/fitted.bin"));
  EXPECT_LE(sectors, kDisc80);
  EXPECT_GE(sectors, kDisc80 - kDisc80 * 3 / 100) << "the disc is not filled";
  RecordProperty("sectors", std::to_string(sectors));
  const QString info = VcdInfo(Path("out/fitted.cue"));
  EXPECT_TRUE(info.contains(QStringLiteral("SVCD detected"))) << info.toStdString();
}

}  // namespace

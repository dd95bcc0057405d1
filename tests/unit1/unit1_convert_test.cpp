// Make bin with inputs that are not ready for the disc: the question, the
// conversion with Debian's ffmpeg, the image that vcd-info reads back, and
// what happens with a stop, a failure, missing tools, files already at the
// converted name and a file without a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <ostream>

#include <signal.h>
#include <unistd.h>

#include "app/Signals.h"
#include "form_fixture.h"
#include "media_support.h"

using namespace unit1;

namespace {

// A 16:9 phone clip: H.264 and AAC in MP4, 30 frames/s.
bool MakePhoneClip(const QString& path, double seconds = 1) {
  const QString t = QString::number(seconds);
  return Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=30", "-f", "lavfi", "-i",
                 "sine=frequency=440:sample_rate=48000", "-t", t, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                 "yuv420p", "-c:a", "aac", path});
}

QString Probe(const QString& file) {
  QProcess probe;
  probe.start(QStringLiteral("/usr/bin/ffprobe"),
              {"-v", "error", "-of", "compact", "-show_entries",
               "stream=codec_type,codec_name,width,height,sample_rate,channels", file});
  probe.waitForFinished(60000);
  return QString::fromUtf8(probe.readAllStandardOutput());
}

// The mean brightness of one row of a frame from the middle of the file.
double RowBrightness(const QString& file, int width, int row) {
  QProcess tool;
  tool.start(QStringLiteral("/usr/bin/ffmpeg"), {"-nostdin", "-v", "error", "-ss", "0.5", "-i", file, "-frames:v", "1",
                                                 "-f", "rawvideo", "-pix_fmt", "gray", "-"});
  tool.waitForFinished(60000);
  const QByteArray frame = tool.readAllStandardOutput();
  if (frame.size() < static_cast<qsizetype>(row + 1) * width) return -1;
  double sum = 0;
  for (int x = 0; x < width; ++x) sum += static_cast<unsigned char>(frame[row * width + x]);
  return sum / width;
}

std::vector<int> TrackStarts(const QString& info) {
  std::vector<int> starts;
  static const QRegularExpression row(QStringLiteral(R"(^\s*\d+: \d\d:\d\d:\d\d\s+(\d+)\s)"),
                                      QRegularExpression::MultilineOption);
  for (auto it = row.globalMatch(info); it.hasNext();) starts.push_back(it.next().captured(1).toInt());
  return starts;
}

// Answers the conversion question when it comes: Convert, Cancel or PAL
// then Convert, each through the dialog's own buttons; records its texts.
class QuestionAnswerer {
 public:
  enum class Answer { Convert, Cancel, AsTheyAre };
  explicit QuestionAnswerer(Answer answer) : answer_(answer) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* question = qobject_cast<TConvertQuestion*>(QApplication::activeModalWidget());
      if (question == nullptr) return;
      ++asked;
      text = question->FilesLabel->text() + '\n' + question->TargetLabel->text() + '\n' +
             question->FolderLabel->text() + '\n' + question->DiscLabel->text();
      convertIsDefault = question->ConvertButton->isDefault();
      offeredAsTheyAre = question->AsTheyAreButton != nullptr;
      systemFixed = !question->PalButton->isEnabled();
      QPushButton* button = answer_ == Answer::Convert  ? question->ConvertButton
                            : answer_ == Answer::Cancel ? question->CancelButton
                                                        : question->AsTheyAreButton;
      if (button == nullptr) button = question->CancelButton;
      button->click();
    });
    poll_.start();
  }
  int asked = 0;
  QString text;
  bool convertIsDefault = false;
  bool offeredAsTheyAre = false;
  bool systemFixed = false;

 private:
  Answer answer_;
  QTimer poll_;
};

// Stands in for ffmpeg (or for both tools) in a folder first in PATH, with
// a script as the image tool's stand-in has.
class FakeConverter {
 public:
  explicit FakeConverter(const QStringList& script, const QByteArray& version = {}) {
    const QString tool = dir_.filePath(QStringLiteral("ffmpeg"));
    ok_ = dir_.isValid() && QFile::copy(QStringLiteral(UNIT1_FAKE_IMAGER), tool) &&
          QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
          QFile::link(QStringLiteral("/usr/bin/ffprobe"), dir_.filePath(QStringLiteral("ffprobe"))) &&
          WriteFile(dir_.filePath(QStringLiteral("script")), script.join(QLatin1Char('\n')).toUtf8() + '\n') &&
          (version.isEmpty() || WriteFile(dir_.filePath(QStringLiteral("version")), version));
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + qgetenv("PATH"));
  }
  bool Ready() const { return ok_; }
  bool Started() const { return QFileInfo::exists(dir_.filePath(QStringLiteral("pid"))); }
  qint64 Pid() const { return ReadFile(dir_.filePath(QStringLiteral("pid"))).toLongLong(); }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

class ConvertTest : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    ASSERT_TRUE(work_.isValid());
    ASSERT_TRUE(QDir(work_.path()).mkdir(QStringLiteral("clips")));
    ASSERT_TRUE(QDir(work_.path()).mkdir(QStringLiteral("out")));
  }
  QString Clip(const QString& name) const { return work_.filePath(QStringLiteral("clips/") + name); }
  QString Out(const QString& name) const { return work_.filePath(QStringLiteral("out/") + name); }
  QStringList OutFiles() const { return QDir(work_.filePath(QStringLiteral("out"))).entryList(QDir::Files); }
  bool Finished() { return !Log().isEmpty() && Log().last() == QStringLiteral("Finish"); }

  QTemporaryDir work_;
};

// ---------------------------------------------------------------------------
// The whole road with the real tools.

TEST_F(ConvertTest, MixedListBecomesAnImageWithTheConvertedTrackInItsPlace) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(UNIT1_FIXTURES "/vcd-short.mpg"), Clip("ready.mpg")));
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4")));
  ChooseInputs({Clip("ready.mpg"), Clip("phone.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); }, 180000)) << Log().join('\n').toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  EXPECT_EQ(answer.asked, 1);
  EXPECT_TRUE(answer.convertIsDefault);
  // Which file, into what (the ready file is NTSC), and where.
  EXPECT_TRUE(answer.text.contains(Clip("phone.mp4"))) << answer.text.toStdString();
  EXPECT_FALSE(answer.text.contains(QStringLiteral("ready.mpg"))) << answer.text.toStdString();
  EXPECT_TRUE(answer.text.contains(QStringLiteral("VCD 2.0, NTSC, 352x240 at 29.97"))) << answer.text.toStdString();
  EXPECT_TRUE(answer.text.contains(QDir::toNativeSeparators(work_.filePath("out")))) << answer.text.toStdString();

  const QStringList log = Log();
  const QString converted = Out("phone.vcd.mpg");
  EXPECT_EQ(log.first(), QStringLiteral("Converting %1 into %2").arg(Clip("phone.mp4"), converted));
  EXPECT_EQ(log[1], QStringLiteral("Converted %1").arg(converted));
  // No progress lines of ffmpeg in the log.
  EXPECT_TRUE(log.filter(QRegularExpression(QStringLiteral("^(out_time|frame|progress)="))).isEmpty())
      << log.join('\n').toStdString();
  // The disc time from the image's sectors and the two-second pause before
  // the first track, at 75 a second, just before the end.
  const qint64 sectors = QFileInfo(Out("disc.bin")).size() / 2352 + 150;
  ASSERT_GT(sectors, 0);
  const qint64 seconds = (sectors + 74) / 75;
  EXPECT_EQ(log[log.size() - 2], QStringLiteral("Disc time: %1:%2 (%3 sectors)")
                                     .arg(seconds / 60)
                                     .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                                     .arg(sectors));
  EXPECT_TRUE(log.filter(QStringLiteral("Warning")).isEmpty());
  EXPECT_TRUE(form().Button3->isEnabled());
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Torvane 1.02"));
  EXPECT_FALSE(form().ProgressBar1->isVisible());

  // The question told the whole list's disc time beforehand.
  EXPECT_TRUE(answer.text.contains(QStringLiteral("Disc time of the whole list: about 0:1")))
      << answer.text.toStdString();
  // The converted file and its record beside the image, nothing half-written.
  EXPECT_EQ(OutFiles(), (QStringList{"disc.bin", "disc.cue", "phone.vcd.mpg", "phone.vcd.mpg.torvane"}));
  const QString streams = Probe(converted);
  EXPECT_TRUE(streams.contains(QStringLiteral("codec_name=mpeg1video|codec_type=video|width=352|height=240")))
      << streams.toStdString();
  EXPECT_TRUE(streams.contains(QStringLiteral("codec_name=mp2|codec_type=audio|sample_rate=44100|channels=2")))
      << streams.toStdString();
  // Letterboxed: 16:9 in the 4:3 frame leaves black bars above and below.
  EXPECT_LT(RowBrightness(converted, 352, 4), 20.0);
  EXPECT_GT(RowBrightness(converted, 352, 120), 40.0);

  // Two tracks in the list's order: the 0.3 s ready clip, then the 1 s one.
  const QString info = VcdInfo(Out("disc.cue"));
  EXPECT_TRUE(info.contains(QStringLiteral("VCD 2.0 detected"))) << info.toStdString();
  const std::vector<int> starts = TrackStarts(info);
  ASSERT_EQ(starts.size(), 4u) << info.toStdString();
  EXPECT_LT(starts[2] - starts[1], starts[3] - starts[2]) << info.toStdString();
}

// ---------------------------------------------------------------------------
// The question answered with Cancel, also for a sound file (shown on a
// picture, as the question says): nothing runs, nothing is logged, Make bin
// is usable again.

struct NothingRunsCase {
  const char* what;
  const char* clip;  // made by the test
  QStringList makeIt;
  bool asked;
  const char* message;  // in the error box; empty: none
  const char* says;     // in the question; empty: nothing asked of it
};

void PrintTo(const NothingRunsCase& c, std::ostream* os) { *os << c.what; }

class ConvertNothingRunsTest : public ConvertTest, public ::testing::WithParamInterface<NothingRunsCase> {};

TEST_P(ConvertNothingRunsTest, NoToolRunsAndTheLogStaysEmpty) {
  const NothingRunsCase& c = GetParam();
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"create", "exit 0"});
  ASSERT_TRUE(converter.Ready());
  const QString clip = Clip(QString::fromUtf8(c.clip));
  ASSERT_TRUE(Ffmpeg(c.makeIt + QStringList{clip}));
  ChooseInputs({Clip("missing.mpg"), clip});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Cancel);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return form().Button3->isEnabled(); }));
  QTest::qWait(300);
  EXPECT_EQ(answer.asked, c.asked ? 1 : 0);
  if (*c.says != '\0') {
    EXPECT_TRUE(answer.text.contains(QStringLiteral("%1 (%2)").arg(clip, QString::fromUtf8(c.says))))
        << answer.text.toStdString();
  }
  EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
  EXPECT_FALSE(imager.Started());
  EXPECT_FALSE(converter.Started());
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
  if (*c.message == '\0') {
    EXPECT_TRUE(errors.messages.empty());
  } else {
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(errors.messages[0].text.contains(clip)) << errors.messages[0].text.toStdString();
    EXPECT_TRUE(errors.messages[0].text.contains(QLatin1String(c.message))) << errors.messages[0].text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertNothingRunsTest,
                         ::testing::Values(NothingRunsCase{"cancel",
                                                           "phone.mp4",
                                                           {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=30", "-t",
                                                            "0.5", "-c:v", "libx264", "-preset", "ultrafast"},
                                                           true,
                                                           "",
                                                           ""},
                                           NothingRunsCase{"sound_only",
                                                           "song's \u00e9t\u00e9.m4a",
                                                           {"-f", "lavfi", "-i", "sine=sample_rate=44100", "-t", "0.5",
                                                            "-c:a", "aac"},
                                                           true,
                                                           "",
                                                           "sound only: shown on a black picture"}),
                         [](const auto& c) { return std::string(c.param.what); });

// ---------------------------------------------------------------------------
// ffmpeg's end: a failure, and a window closed during the conversion.

TEST_F(ConvertTest, FailedConversionNamesTheFileAndTheReasonAndLeavesNoFile) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"out progress=continue\\n", "create", "err No space left on device\\n", "exit 1"});
  ASSERT_TRUE(converter.Ready());
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4")));
  ChooseInputs({Clip("phone.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 1; })) << Log().join('\n').toStdString();
  EXPECT_EQ(errors.messages[0].text,
            QStringLiteral("\"%1\" could not be converted: No space left on device.").arg(Clip("phone.mp4")));
  EXPECT_EQ(Log(), (QStringList{QStringLiteral("Converting %1 into %2").arg(Clip("phone.mp4"), Out("phone.vcd.mpg")),
                                "No space left on device", "Failed with exit code 1", "Finish"}));
  EXPECT_TRUE(converter.Started());
  EXPECT_FALSE(imager.Started());
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
  EXPECT_TRUE(form().Button3->isEnabled());
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Torvane 1.02"));
}

TEST_F(ConvertTest, ClosingDuringAConversionEndsFfmpegAndLeavesNoFile) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"out out_time_us=500000\\n", "out progress=continue\\n", "create", "hang"});
  ASSERT_TRUE(converter.Ready());
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4"), 2));
  ChooseInputs({Clip("phone.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(Out("phone.vcd.mpg.part")) && converter.Started(); }));
  // Progress shows while the controls stay where they were.
  ASSERT_TRUE(WaitFor([&] { return form().ProgressBar1->value() == 25; }));
  EXPECT_TRUE(form().ProgressBar1->isVisible());
  EXPECT_TRUE(form().windowTitle().contains(QStringLiteral("phone.mp4: 25% done")))
      << form().windowTitle().toStdString();
  EXPECT_FALSE(form().Button3->isEnabled());
  EXPECT_EQ(form().Button3->geometry(), QRect(32, 304, 75, 25));
  const qint64 pid = converter.Pid();

  EXPECT_EQ(RunEventLoop([&] { form().Button4->click(); }), 0);
  form_.reset();
  Form1 = nullptr;
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); }));
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
  EXPECT_FALSE(imager.Started());
  EXPECT_TRUE(errors.messages.empty());
}

// SIGTERM, SIGINT and SIGHUP close the window as its close button does:
// the event loop ends, and destroying the window (as the program then does)
// ends ffmpeg and leaves no partly converted file; a question shown at that
// moment is cancelled first.
struct SignalCase {
  const char* name;
  int signal;
  bool duringTheQuestion;  // else during the conversion
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class ConvertSignalTest : public ConvertTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ConvertSignalTest, ASignalClosesAsTheCloseButtonDoes) {
  const SignalCase& c = GetParam();
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"out out_time_us=500000\\n", "out progress=continue\\n", "create", "hang"});
  ASSERT_TRUE(converter.Ready());
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4"), 2));
  ChooseInputs({Clip("phone.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  app::CloseOnTerminationSignals(&form());
  std::unique_ptr<QuestionAnswerer> answer;
  if (!c.duringTheQuestion) answer = std::make_unique<QuestionAnswerer>(QuestionAnswerer::Answer::Convert);

  // The signal comes once the question shows, or once ffmpeg has begun its
  // file; from a timer, as from outside.
  bool signalled = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const bool ready = c.duringTheQuestion
                           ? qobject_cast<TConvertQuestion*>(QApplication::activeModalWidget()) != nullptr
                           : QFileInfo::exists(Out("phone.vcd.mpg.part")) && converter.Started();
    if (!ready || signalled) return;
    signalled = true;
    kill(getpid(), c.signal);
  });
  watch.start();
  EXPECT_EQ(RunEventLoop([&] { form().Button3->click(); }), 0);
  watch.stop();
  EXPECT_TRUE(signalled);
  EXPECT_FALSE(form().isVisible());
  const bool started = converter.Started();
  const qint64 pid = converter.Pid();
  form_.reset();
  Form1 = nullptr;
  if (c.duringTheQuestion) {
    EXPECT_FALSE(started) << "ffmpeg ran after the question was cancelled";
  } else {
    EXPECT_TRUE(started);
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); }));
  }
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
  EXPECT_FALSE(imager.Started());
  EXPECT_TRUE(errors.messages.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unit1, ConvertSignalTest,
    ::testing::Values(SignalCase{"TermDuringTheConversion",   SIGTERM, false},
                      SignalCase{"IntDuringTheConversion",    SIGINT,  false},
                      SignalCase{"HangupDuringTheConversion", SIGHUP,  false},
                      SignalCase{"TermDuringTheQuestion",     SIGTERM, true}),
    [](const auto& c) { return std::string(c.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// A file already at the converted name that Torvane did not make (no record
// of it beside it), whatever it holds and however old: never used, never
// overwritten.

struct ExistingCase {
  const char* what;
  bool readyMpeg;  // a ready VCD file, else the user's text
  bool newer;      // than the source
};

void PrintTo(const ExistingCase& c, std::ostream* os) { *os << c.what; }

class ConvertExistingTest : public ConvertTest, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ConvertExistingTest, NotMadeByTorvaneIsNeverUsedNorOverwritten) {
  const ExistingCase& c = GetParam();
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"exit 9"});  // no conversion may run
  ASSERT_TRUE(converter.Ready());
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4")));
  const QString existing = Out("phone.vcd.mpg");
  if (c.readyMpeg) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(UNIT1_FIXTURES "/vcd-short.mpg"), existing));
  } else {
    ASSERT_TRUE(WriteFile(existing, "the user's own notes\n"));
  }
  const QDateTime source = QFileInfo(Clip("phone.mp4")).lastModified();
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(source.addSecs(c.newer ? 60 : -60), QFileDevice::FileModificationTime));
  }
  const QByteArray before = ReadFile(existing);
  ChooseInputs({Clip("phone.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 1; })) << Log().join('\n').toStdString();
  EXPECT_TRUE(form().Button3->isEnabled());
  EXPECT_EQ(ReadFile(existing), before);
  EXPECT_FALSE(converter.Started());
  // Refused before the question, with what is true.
  EXPECT_EQ(answer.asked, 0);
  EXPECT_EQ(errors.messages[0].text,
            QStringLiteral(
                "\"%1\" already exists, and Torvane has no record of making it from \"%2\"; it is left as it "
                "is. Move or rename it, then make the image again.")
                .arg(existing, Clip("phone.mp4")));
  EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
  EXPECT_FALSE(imager.Started());
  EXPECT_EQ(OutFiles(), QStringList{"phone.vcd.mpg"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertExistingTest,
                         ::testing::Values(ExistingCase{"ready_vcd_file_newer_than_the_source", true, true},
                                           ExistingCase{"ready_vcd_file_older_than_the_source", true, false},
                                           ExistingCase{"users_file_newer", false, true},
                                           ExistingCase{"users_file_older", false, false}),
                         [](const auto& c) { return std::string(c.param.what); });

// ---------------------------------------------------------------------------
// Files Torvane converted before, with the real tools: phones name every clip
// IMG_0001.MOV, so two folders give two sources of one name; a clip copied
// over another with its old time stamp (cp -p) is a new source.

class ConvertAgainTest : public ConvertTest {
 protected:
  // Make bin with `inputs`; the log once it has finished.
  QStringList MakeBin(const QStringList& inputs, QuestionAnswerer::Answer reply = QuestionAnswerer::Answer::Convert,
                      QString* asked = nullptr) {
    Memo1Clear();
    ChooseInputs(inputs);
    form().Edit2->setText(Out("disc"));
    QuestionAnswerer answer(reply);
    form().Button3->click();
    if (!WaitFor([&] { return Finished(); }, 180000)) return QStringList{QStringLiteral("(not finished)")} + Log();
    if (asked != nullptr) *asked = answer.text;
    return Log();
  }
  void Memo1Clear() { form().Memo1->clear(); }
  // The mean brightness of the middle row of a converted file's frame.
  static double Middle(const QString& file) { return RowBrightness(file, 352, 120); }
};

TEST_F(ConvertAgainTest, OnlyTheFileMadeFromTheSameSourceIsUsedAgain) {
  ASSERT_TRUE(QDir(work_.path()).mkpath(QStringLiteral("clips/a")));
  ASSERT_TRUE(QDir(work_.path()).mkpath(QStringLiteral("clips/b")));
  // a: a bright picture, b: a dark one.
  const QString a = Clip("a/IMG_0001.MOV"), b = Clip("b/IMG_0001.MOV");
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "color=c=white:size=320x240:rate=30", "-t", "1", "-c:v", "mpeg4", a}));
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "color=c=black:size=320x240:rate=30", "-t", "1", "-c:v", "mpeg4", b}));
  ErrorRecorder errors;

  QStringList log = MakeBin({a, b});
  EXPECT_TRUE(log.contains(QStringLiteral("Converted %1").arg(Out("IMG_0001.vcd.mpg"))))
      << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Converted %1").arg(Out("IMG_0001-2.vcd.mpg"))))
      << log.join('\n').toStdString();
  EXPECT_GT(Middle(Out("IMG_0001.vcd.mpg")), 200);
  EXPECT_LT(Middle(Out("IMG_0001-2.vcd.mpg")), 40);

  // The other order: each file is used again for its own source, in the
  // list's order on the disc.
  log = MakeBin({b, a});
  EXPECT_EQ(log.mid(0, 2),
            (QStringList{QStringLiteral("Using %1 again, converted from %2 before").arg(Out("IMG_0001-2.vcd.mpg"), b),
                         QStringLiteral("Using %1 again, converted from %2 before").arg(Out("IMG_0001.vcd.mpg"), a)}))
      << log.join('\n').toStdString();
  // Only b: its own file, a's stays.
  log = MakeBin({b});
  EXPECT_EQ(log.first(), QStringLiteral("Using %1 again, converted from %2 before").arg(Out("IMG_0001-2.vcd.mpg"), b))
      << log.join('\n').toStdString();

  // A new clip copied over b keeping its old time stamp: converted again,
  // the question says that the old file is replaced.
  const QDateTime old = QFileInfo(b).lastModified();
  ASSERT_TRUE(QFile::remove(b));
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "color=c=white:size=320x240:rate=30", "-t", "1", "-c:v", "mpeg4", b}));
  {
    QFile file(b);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }
  QString asked;
  log = MakeBin({b}, QuestionAnswerer::Answer::Convert, &asked);
  EXPECT_TRUE(asked.contains(QStringLiteral("replaces IMG_0001-2.vcd.mpg, which is out of date")))
      << asked.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Converted %1").arg(Out("IMG_0001-2.vcd.mpg"))))
      << log.join('\n').toStdString();
  EXPECT_GT(Middle(Out("IMG_0001-2.vcd.mpg")), 200);

  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  EXPECT_FALSE(OutFiles().contains(QStringLiteral("IMG_0001-3.vcd.mpg"))) << OutFiles().join(' ').toStdString();
}

// Torvane's own converted file, copied back without its time (same bytes,
// another modification time): the question says so and it is replaced, never
// refused as a file Torvane has no record of.
TEST_F(ConvertAgainTest, OwnFileWithAnotherTimeIsReplacedAfterTheQuestion) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"create", "exit 0"});
  ASSERT_TRUE(converter.Ready());
  const QString clip = Clip("p.mp4");
  ASSERT_TRUE(MakePhoneClip(clip, 0.5));
  ErrorRecorder errors;
  const QString converted = Out("p.vcd.mpg");
  QStringList log = MakeBin({clip});
  ASSERT_TRUE(log.contains(QStringLiteral("Converted %1").arg(converted))) << log.join('\n').toStdString();
  {
    QFile file(converted);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QFileInfo(converted).lastModified().addSecs(120), QFileDevice::FileModificationTime));
  }

  QString asked;
  log = MakeBin({clip}, QuestionAnswerer::Answer::Convert, &asked);
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  EXPECT_TRUE(
      asked.contains(QStringLiteral("replaces p.vcd.mpg, whose modification time has changed since it was "
                                    "converted")))
      << asked.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Converting %1 into %2").arg(clip, converted)))
      << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Converted %1").arg(converted))) << log.join('\n').toStdString();
  EXPECT_EQ(OutFiles(), (QStringList{"p.vcd.mpg", "p.vcd.mpg.torvane"}));
  // Its new record fits it: the next Make bin uses it again.
  log = MakeBin({clip});
  EXPECT_EQ(log.first(), QStringLiteral("Using %1 again, converted from %2 before").arg(converted, clip))
      << log.join('\n').toStdString();
}

// A file converted for one TV system and found when the switch shows
// another: the question names the system its record says, told apart by the
// frame rate where both are NTSC.
struct RecordedSystemCase {
  const char* what;
  const char* readyFirst;   // a ready file beside the clip in the first Make bin: "pal", "ntsc" or none
  const char* readySecond;  // ... in the second
  const char* recorded;     // the record's system line after the first
  const char* note;         // in the second question
};
void PrintTo(const RecordedSystemCase& c, std::ostream* os) { *os << c.what; }

class ConvertRecordedSystemTest : public ConvertAgainTest, public ::testing::WithParamInterface<RecordedSystemCase> {};

TEST_P(ConvertRecordedSystemTest, QuestionNamesTheSystemOfTheRecord) {
  const RecordedSystemCase& c = GetParam();
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"create", "exit 0"});
  ASSERT_TRUE(converter.Ready());
  // A film-rate clip: Torvane suggests film (NTSC at 23.976) for it alone.
  const QString clip = Clip("film.mp4");
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=24000/1001", "-t", "0.5", "-c:v", "libx264",
                      "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip}));
  const QString pal = Clip("pal.mpg"), ntsc = Clip("ntsc.mpg");
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=352x288:rate=25", "-f", "lavfi", "-i", "sine", "-t", "0.5",
                      "-target", "pal-vcd", pal}));
  ASSERT_TRUE(QFile::copy(QStringLiteral(UNIT1_FIXTURES "/vcd-short.mpg"), ntsc));
  const auto inputs = [&](const char* ready) {
    const QString kind = QString::fromLatin1(ready);
    if (kind.isEmpty()) return QStringList{clip};
    return QStringList{kind == QStringLiteral("pal") ? pal : ntsc, clip};
  };
  ErrorRecorder errors;
  QStringList log = MakeBin(inputs(c.readyFirst));
  ASSERT_TRUE(log.contains(QStringLiteral("Converted %1").arg(Out("film.vcd.mpg")))) << log.join('\n').toStdString();
  ASSERT_TRUE(ReadFile(Out("film.vcd.mpg.torvane")).contains(QByteArray("\nsystem=") + c.recorded + '\n'));

  QString asked;
  log = MakeBin(inputs(c.readySecond), QuestionAnswerer::Answer::Convert, &asked);
  EXPECT_TRUE(asked.contains(QString::fromUtf8(c.note))) << asked.toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertRecordedSystemTest,
    ::testing::Values(RecordedSystemCase{"film_found_on_an_ntsc_disc", "", "ntsc", "film",
                                         "replaces film.vcd.mpg, which was converted for NTSC at 23.976 frames/s"},
                      RecordedSystemCase{"ntsc_found_when_film_is_suggested", "ntsc", "", "ntsc",
                                         "replaces film.vcd.mpg, which was converted for NTSC at 29.97 frames/s"},
                      RecordedSystemCase{"pal_found_when_film_is_suggested", "pal", "", "pal",
                                         "replaces film.vcd.mpg, which was converted for PAL"}),
    [](const auto& c) { return std::string(c.param.what); });

// A source rewritten in the middle with its size and time kept (a 12 MB .ts,
// well past its first and last 64 KiB) is not taken as unchanged.
TEST_F(ConvertAgainTest, SourceRewrittenInTheMiddleIsConvertedAgain) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"create", "exit 0"});
  ASSERT_TRUE(converter.Ready());
  const QString clip = Clip("recording.ts");
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25", "-t", "6", "-c:v", "mpeg2video", "-b:v",
                      "8M", "-f", "mpegts", "-muxrate", "16000000", clip}));
  ErrorRecorder errors;
  QStringList log = MakeBin({clip});
  ASSERT_TRUE(log.contains(QStringLiteral("Converted %1").arg(Out("recording.vcd.mpg"))))
      << log.join('\n').toStdString();

  // A fifteenth of the file in the middle overwritten with other packets of
  // the same file (aligned, so it stays a transport stream), its time kept.
  const QDateTime time = QFileInfo(clip).lastModified();
  QByteArray bytes = ReadFile(clip);
  const qsizetype size = bytes.size();
  ASSERT_GT(size, 8 * 1024 * 1024);
  const qsizetype part = (size / 15 + 65536) / 188 * 188 + 188;
  const qsizetype at = size / 2 / 188 * 188;
  bytes.replace(at, part, bytes.mid(qsizetype{188} * 5000, part));
  ASSERT_EQ(bytes.size(), size);
  ASSERT_TRUE(WriteFile(clip, bytes));
  {
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  }

  QString asked;
  log = MakeBin({clip}, QuestionAnswerer::Answer::Convert, &asked);
  EXPECT_TRUE(asked.contains(QStringLiteral("replaces recording.vcd.mpg, which is out of date")))
      << asked.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Converting %1 into %2").arg(clip, Out("recording.vcd.mpg"))))
      << log.join('\n').toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
}

// Out typed as a folder relative to the current folder: the converted file,
// the image and its disc time land there as with a full path.
TEST_F(ConvertTest, RelativeOutputNameWorksLikeAFullOne) {
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4")));
  ASSERT_TRUE(QDir::setCurrent(work_.path()));
  ChooseInputs({Clip("phone.mp4")});
  form().Edit2->setText(QStringLiteral("out/disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); }, 180000)) << Log().join('\n').toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  const QStringList log = Log();
  EXPECT_EQ(log.first(), QStringLiteral("Converting %1 into %2").arg(Clip("phone.mp4"), Out("phone.vcd.mpg")));
  EXPECT_TRUE(log[log.size() - 2].startsWith(QStringLiteral("Disc time: "))) << log.join('\n').toStdString();
  EXPECT_EQ(OutFiles(), (QStringList{"disc.bin", "disc.cue", "phone.vcd.mpg", "phone.vcd.mpg.torvane"}));
}

// ---------------------------------------------------------------------------
// Refusals before the question: each names the file and the reason, and
// nothing runs.

struct RefusalCase {
  const char* what;
  const char* tools;    // "fake": the stand-in ffmpeg with ffprobe; "probe": only ffprobe; "none"
  const char* version;  // the stand-in's -version line; empty: Debian 12's
  bool noDecoder;       // the clip's picture has a codec nobody knows
  const char* message;  // the message, %1 the clip
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class ConvertRefusalTest : public ConvertTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ConvertRefusalTest, NamesTheFileAndTheReasonBeforeTheQuestion) {
  const RefusalCase& c = GetParam();
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  const QString clip = Clip(QStringLiteral("clip.avi"));
  ASSERT_TRUE(Ffmpeg(
      {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "0.5", "-c:v", "mpeg4", "-vtag", "XVID", clip}));
  if (c.noDecoder) {
    QByteArray bytes = ReadFile(clip);
    ASSERT_TRUE(bytes.contains("XVID"));
    bytes.replace("XVID", "ZZZZ");
    ASSERT_TRUE(WriteFile(clip, bytes));
  }
  std::unique_ptr<FakeConverter> converter;
  QTemporaryDir tools;
  const QString kind = QString::fromLatin1(c.tools);
  if (kind == QStringLiteral("fake")) {
    converter = std::make_unique<FakeConverter>(QStringList{"exit 9"}, QByteArray(c.version));
    ASSERT_TRUE(converter->Ready());
  } else {
    if (kind == QStringLiteral("probe")) {
      ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/ffprobe"), tools.filePath(QStringLiteral("ffprobe"))));
    }
    qputenv("PATH", QFile::encodeName(imager.Folder()) + ':' + QFile::encodeName(tools.path()));
  }
  ChooseInputs({clip});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 1; })) << Log().join('\n').toStdString();
  QTest::qWait(100);
  EXPECT_EQ(errors.messages[0].text, QString::fromUtf8(c.message).arg(clip));
  EXPECT_EQ(answer.asked, 0);
  EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
  EXPECT_TRUE(form().Button3->isEnabled());
  EXPECT_FALSE(imager.Started());
  if (converter) {
    EXPECT_FALSE(converter->Started());
  }
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertRefusalTest,
    ::testing::Values(
        RefusalCase{"no_ffmpeg", "probe", "", false,
                    "\"%1\" must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install "
                    "ffmpeg, then make the image again."},
        RefusalCase{"neither_tool", "none", "", false,
                    "\"%1\" must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be "
                    "found. Install ffmpeg, then make the image again."},
        RefusalCase{"ffmpeg_too_old", "fake", "ffmpeg version 4.4.2-0ubuntu0.22.04.1 Copyright (c) 2000-2021\n", false,
                    "\"%1\" must be converted for the disc, but the ffmpeg found is version 4.4.2-0ubuntu0.22.04.1 and "
                    "Torvane needs ffmpeg 5.1 or later. Install a newer ffmpeg, then make the image again."},
        RefusalCase{"no_decoder", "fake", "", true,
                    "\"%1\" cannot be converted: ffmpeg has no decoder for its picture (unknown). Remove it from the "
                    "input list, or install an ffmpeg that reads it."}),
    [](const auto& c) { return std::string(c.param.what); });

// A file that ffprobe cannot read among clips to convert (an MP4 cut before
// its index, as a copy that stopped half-way leaves it): named with what
// ffprobe said before the question, and nothing is converted. Without this,
// the other two were converted and vcdimager then failed on it without a
// word of which file.
TEST_F(ConvertTest, UnreadableFileIsNamedWithItsReasonBeforeAnythingIsConverted) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"create", "exit 0"});
  ASSERT_TRUE(converter.Ready());
  ASSERT_TRUE(MakePhoneClip(Clip("a.mp4")));
  ASSERT_TRUE(MakePhoneClip(Clip("c.mp4")));
  const QByteArray whole = ReadFile(Clip("c.mp4"));
  ASSERT_TRUE(WriteFile(Clip("broken.mp4"), whole.left(whole.size() / 2)));
  ChooseInputs({Clip("a.mp4"), Clip("broken.mp4"), Clip("c.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 1; })) << Log().join('\n').toStdString();
  QTest::qWait(100);
  EXPECT_EQ(errors.messages[0].text,
            QStringLiteral("\"%1\" cannot be read (ffprobe: moov atom not found; Invalid data found when processing "
                           "input). Remove it from the input list.")
                .arg(Clip("broken.mp4")));
  EXPECT_EQ(answer.asked, 0);
  EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
  EXPECT_TRUE(form().Button3->isEnabled());
  EXPECT_FALSE(converter.Started());
  EXPECT_FALSE(imager.Started());
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
}

// ---------------------------------------------------------------------------
// An MPEG file that vcdimager takes as it is (MP2 at 192 kbit/s on a VCD):
// offered as it is, and then exactly the plain Make bin's command line.

TEST_F(ConvertTest, FileThatVcdimagerTakesIsUsedAsItIsWhenAsked) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  FakeConverter converter({"exit 9"});
  ASSERT_TRUE(converter.Ready());
  const QString clip = Clip(QStringLiteral("home video.mpg"));
  ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=352x288:rate=25", "-f", "lavfi", "-i", "sine", "-t", "0.5",
                      "-target", "pal-vcd", "-b:a", "192k", clip}));
  ChooseInputs({clip});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::AsTheyAre);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); })) << Log().join('\n').toStdString();
  EXPECT_EQ(answer.asked, 1);
  EXPECT_TRUE(answer.offeredAsTheyAre);
  EXPECT_TRUE(answer.systemFixed);  // the file itself is PAL
  EXPECT_TRUE(answer.text.contains(QStringLiteral("sound at 192 kbit/s, not 224 kbit/s"))) << answer.text.toStdString();
  EXPECT_TRUE(answer.text.contains(QStringLiteral("vcdimager takes it as it is"))) << answer.text.toStdString();
  EXPECT_FALSE(converter.Started());
  EXPECT_EQ(imager.Arguments(), (QStringList{"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=disc.cue",
                                             "--bin-file=disc.bin", clip}));
  EXPECT_EQ(Log(), (QStringList{"ran", "Finish"}));
  EXPECT_TRUE(errors.messages.empty());
}

// ---------------------------------------------------------------------------
// ffmpeg printing an error line per frame: a screenful in the log, then a
// count of the rest.

TEST_F(ConvertTest, FloodOfErrorLinesIsCutToAScreenful) {
  FakeImager imager({"out ran\\n"});
  ASSERT_TRUE(imager.Ready());
  QStringList script;
  for (int i = 1; i <= 500; ++i) script << QStringLiteral("err [h264 @ 0x55] error in frame %1\\n").arg(i);
  script << QStringLiteral("exit 1");
  FakeConverter converter(script);
  ASSERT_TRUE(converter.Ready());
  ASSERT_TRUE(MakePhoneClip(Clip("phone.mp4")));
  ChooseInputs({Clip("phone.mp4")});
  form().Edit2->setText(Out("disc"));
  ErrorRecorder errors;
  QuestionAnswerer answer(QuestionAnswerer::Answer::Convert);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 1; })) << Log().join('\n').toStdString();
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 1 + 20 + 1 + 2) << log.join('\n').toStdString();
  EXPECT_EQ(log[1], QStringLiteral("[h264 @ 0x55] error in frame 1"));
  EXPECT_EQ(log[20], QStringLiteral("[h264 @ 0x55] error in frame 20"));
  EXPECT_EQ(log[21], QStringLiteral("(480 more lines of ffmpeg left out)"));
  EXPECT_EQ(log.mid(22), (QStringList{"Failed with exit code 1", "Finish"}));
  EXPECT_TRUE(errors.messages[0].text.endsWith(QStringLiteral("error in frame 500.")))
      << errors.messages[0].text.toStdString();
}

}  // namespace

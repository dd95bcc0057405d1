// The burn window with the real recording tool and a recorder: Debian's wodim
// stands in the program folder under the recorder program's name, and the
// emulated recorder (tests/recorder) is preloaded into it. The window scans,
// burns a VCD image of vcdimager's through its own cue sheet dialog, follows
// wodim's progress lines, blanks a CD-RW, and shows how wodim fails when the
// disc is missing, too small or cannot be written.

#include <QFileDialog>
#include <QRegularExpression>
#include <QTextBlock>
#include <map>

#include <unistd.h>

#include "../file_dialog_driver.h"
#include "../recorder/burn_fixture.h"
#include "window_support.h"

namespace unit4 {
namespace {

// "Track 03:    1 of    2 MB written (fifo 100%) [buf  75%] 999.0x." with its counts.
const QRegularExpression kProgress(QStringLiteral("^Track \\d+:\\s+(\\d+) of\\s+(\\d+) MB written"));

constexpr const char* kEntry = "0,2,0   2) 'TORVANE ' 'TEST RECORDER   ' '1.00' Removable CD-ROM";

struct BarState {
  QString line;
  int maximum;
  int value;
};

class BurnWindowWithRecorder : public BurnWindowTest {
 protected:
  static void SetUpTestSuite() {
    images_ = new QTemporaryDir;
    image_ = new burntest::VcdImage(burntest::MakeVcdImage(images_->filePath(QStringLiteral("image")).toStdString()));
  }
  static void TearDownTestSuite() {
    delete image_;
    delete images_;
  }

  void SetUp() override {
    BurnWindowTest::SetUp();
    ASSERT_EQ(image_->error, "") << "making the image";
    // wodim itself, as the recorder program beside Torvane; the recorder at
    // target 2, so that the address the burn uses is the scan's.
    InstallRecorder(QStringLiteral("/usr/bin/wodim"));
    UseRecorder({});
  }

  void TearDown() override {
    BurnWindowTest::TearDown();
    for (const QByteArray& name : set_) qunsetenv(name.constData());
  }

  // The recorder for the tools that the window starts from now on: its disc,
  // log and sectors in the test's folder, and `disc`'s variables; the
  // variables of an earlier disc are gone.
  void UseRecorder(std::map<std::string, std::string> disc) {
    for (const QByteArray& name : set_) qunsetenv(name.constData());
    set_.clear();
    disc.emplace("TEST_RECORDER_TARGET", "2");
    // Debian 12's kernel, whatever the host's: wodim's scan then opens /dev/sg*.
    disc.emplace("TEST_RECORDER_KERNEL", "6.1.0");
    for (const auto& [name, value] : burntest::RecorderEnv(work(), disc)) {
      qputenv(name.c_str(), QByteArray::fromStdString(value));
      set_ << QByteArray::fromStdString(name);
    }
  }
  std::filesystem::path work() const { return folder_.path().toStdString(); }
  burntest::Disc DiscNow() const { return burntest::ReadDisc(work() / "disc.state"); }
  std::string Sectors() const { return burntest::ReadFile(work() / "sectors.raw"); }
  static int32_t BinSectors() {
    return static_cast<int32_t>(std::filesystem::file_size(image_->bin) / burntest::kRawSector);
  }
  static QString CuePath() { return QString::fromStdString(image_->cue.string()); }

  // The disc as a burn of the whole image leaves it: the pause, then the .bin.
  ::testing::AssertionResult HoldsTheImage() const {
    const std::string disc = Sectors();
    const std::string bin = burntest::ReadFile(image_->bin);
    const size_t pause = burntest::kPause * burntest::kRawSector;
    if (disc.size() != pause + bin.size())
      return ::testing::AssertionFailure() << "the disc holds " << disc.size() << " bytes";
    if (disc.compare(pause, std::string::npos, bin) != 0)
      return ::testing::AssertionFailure() << "the disc's sectors differ from the .bin";
    return ::testing::AssertionSuccess();
  }

  // Opens the window and waits for its scan: the recorder, selected.
  void OpenAndScan() {
    Open();
    ASSERT_TRUE(WaitFor([&] { return !form_->DosCommand1->IsRunning() && form_->ComboBox1->currentIndex() == 0; }))
        << "the scan found no recorder";
    ASSERT_EQ(form_->ComboBox1->count(), 1);
    EXPECT_EQ(form_->ComboBox1->currentText(), QString::fromLatin1(kEntry));
    EXPECT_EQ(form_->DeviceAddress(), QStringLiteral("0,2,0"));
  }

  // Starts a burn of the image, its cue sheet given to the dialog, and waits
  // for its end.
  void BurnAndWait(bool overburn) {
    form_->CheckBox1->setChecked(overburn);
    answers_ << QDir::toNativeSeparators(CuePath());
    form_->Button1->click();
    ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }, 90000)) << Log().join('\n').toStdString();
  }

  QString LogText() const { return Log().join('\n'); }

  // A message of wodim's: the tool names itself by the program path that it
  // was started with, ".../cdrecord.exe: ".
  bool LogHasMessage(const char* message) const {
    const QString text = QString::fromLatin1(message);
    for (const QString& line : Log())
      if (line.endsWith(": " + text) && line.startsWith(Folder() + "cdrecord.exe")) return true;
    return false;
  }

  static QTemporaryDir* images_;
  static burntest::VcdImage* image_;
  QList<QByteArray> set_;
};
QTemporaryDir* BurnWindowWithRecorder::images_ = nullptr;
burntest::VcdImage* BurnWindowWithRecorder::image_ = nullptr;

TEST_F(BurnWindowWithRecorder, BurnsTheImageThroughItsOwnDialogAndFollowsTheProgress) {
  OpenAndScan();

  // The bar as each line of the log leaves it.
  std::vector<BarState> bar;
  QObject::connect(form_->Memo1, &QPlainTextEdit::textChanged, form_, [&] {
    bar.push_back(
        {form_->Memo1->document()->lastBlock().text(), form_->ProgressBar1->maximum(), form_->ProgressBar1->value()});
  });

  // The cue sheet chosen in the window's own dialog: its path typed into the
  // name box and accepted.
  app::SetDialogAnswerer(nullptr);
  bool acceptEnabled = false;
  dialogs::DialogDriver driver;
  driver.ready = dialogs::ReadyToType;
  driver.act = [&](QFileDialog& shown) { dialogs::TypeAndAccept(shown, CuePath(), &acceptEnabled); };
  driver.Run([&] {
    form_->Button1->click();
    return true;
  });
  ASSERT_TRUE(driver.acted);
  EXPECT_TRUE(acceptEnabled);
  EXPECT_TRUE(driver.messageBoxes.isEmpty()) << driver.messageBoxes.join('|').toStdString();
  EXPECT_TRUE(ButtonsEnabled(false));
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }, 90000)) << LogText().toStdString();

  const QStringList log = Log();
  EXPECT_FALSE(LogText().contains("Failed with exit code")) << LogText().toStdString();
  EXPECT_EQ(log.last(), QStringLiteral("Finish"));
  EXPECT_TRUE(ButtonsEnabled(true));
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('|').toStdString();

  // The disc holds the image and is closed.
  EXPECT_TRUE(HoldsTheImage());
  const burntest::Disc disc = DiscNow();
  EXPECT_EQ(disc.state, "complete");
  EXPECT_EQ(disc.leadOut, BinSectors());
  EXPECT_EQ(disc.tracks.size(), 3u);

  // The bar followed every progress line up to "Fixating...": after each one
  // it showed that line's counts; the last one before it was a full bar.
  int progressLines = 0;
  int fullBars = 0;
  bool fixating = false;
  const BarState* before = nullptr;
  for (const BarState& state : bar) {
    if (state.line.contains("Fixating")) fixating = true;
    const QRegularExpressionMatch m = kProgress.match(state.line);
    if (m.hasMatch() && !fixating) {
      ++progressLines;
      EXPECT_EQ(state.maximum, std::max(m.captured(2).toInt(), 1)) << state.line.toStdString();
      EXPECT_EQ(state.value, m.captured(1).toInt()) << state.line.toStdString();
      if (m.captured(1) == m.captured(2) && m.captured(2).toInt() > 0) ++fullBars;
    }
    if (!fixating) before = &state;
    else if (state.line != QStringLiteral("Finish")) {
      EXPECT_EQ(state.maximum, before->maximum) << "the bar moved after Fixating: " << state.line.toStdString();
      EXPECT_EQ(state.value, before->value) << "the bar moved after Fixating: " << state.line.toStdString();
    }
  }
  EXPECT_TRUE(fixating) << LogText().toStdString();
  EXPECT_GE(progressLines, 5) << LogText().toStdString();
  EXPECT_GE(fullBars, 2) << LogText().toStdString();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->value, before->maximum) << "the bar was not full at Fixating";
}

// Erase the CD: a written CD-RW comes out blank; a CD-R cannot be blanked.
TEST_F(BurnWindowWithRecorder, EraseTheCd) {
  struct Case {
    const char* disc;
    const char* state;  // the disc's state afterwards
    const char* line;   // a line of wodim's in the log
    bool fails;
  };
  // clang-format off
  const Case cases[] = {
      {"cdrw-written", "blank",    "Starting to write CD/DVD at speed  16.0 in real BLANK mode for single session.", false},
      {"cdr74",        "blank",    "Cannot blank disk, aborting.",                                                    true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disc);
    QFile::remove(PathOf("disc.state"));
    UseRecorder({{"TEST_RECORDER_DISC", c.disc}});
    OpenAndScan();
    form_->Button2->click();
    ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }, 60000)) << LogText().toStdString();
    EXPECT_TRUE(LogHas(QString::fromLatin1(c.line)) || LogHasMessage(c.line)) << LogText().toStdString();
    EXPECT_EQ(LogText().contains(
                  QRegularExpression("^Failed with exit code [1-9][0-9]*$", QRegularExpression::MultilineOption)),
              c.fails)
        << LogText().toStdString();
    EXPECT_EQ(DiscNow().state, c.state);
    EXPECT_TRUE(DiscNow().tracks.empty());
    delete form_;
    form_ = nullptr;
  }
}

// Ctrl+C or a closed terminal while wodim burns or blanks: the question comes
// up, and the job declined to stop goes on to its end, the disc written or
// blank as without the signal; the window and the program stay.
struct SignalCase {
  const char* name;
  int signal;
  bool burn;  // else an erase of a written CD-RW
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class BurnWindowWithRecorderSignals : public BurnWindowWithRecorder,
                                      public ::testing::WithParamInterface<SignalCase> {};

TEST_P(BurnWindowWithRecorderSignals, DeclinedQuestionLetsTheJobFinish) {
  const SignalCase& c = GetParam();
  if (!c.burn) UseRecorder({{"TEST_RECORDER_DISC", "cdrw-written"}});
  HandleSignalsAsTheProgram();
  OpenAndScan();
  answerYes_ = false;
  // The signal comes with the job's first line, as from outside.
  bool signalled = false;
  QObject::connect(form_->Memo1, &QPlainTextEdit::textChanged, form_, [&] {
    if (signalled || !form_->DosCommand2->IsRunning()) return;
    signalled = true;
    ::kill(::getpid(), c.signal);
  });
  if (c.burn) {
    BurnAndWait(false);
  } else {
    form_->Button2->click();
    ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }, 60000)) << LogText().toStdString();
  }
  EXPECT_TRUE(signalled);
  const QString question =
      c.burn ? QStringLiteral("A burn is running. Stop it and close the window? A write-once disc will be unusable.")
             : QStringLiteral("An erase is running. Stop it and close the window?");
  EXPECT_EQ(questions_, QStringList{question});
  EXPECT_FALSE(LogText().contains("Failed with exit code")) << LogText().toStdString();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(main_->isVisible());
  if (c.burn) {
    EXPECT_TRUE(HoldsTheImage());
    EXPECT_EQ(DiscNow().state, "complete");
  } else {
    EXPECT_EQ(DiscNow().state, "blank");
  }
}

INSTANTIATE_TEST_SUITE_P(Recorder, BurnWindowWithRecorderSignals,
                         ::testing::Values(SignalCase{"HangupDuringTheBurn", SIGHUP, true},
                                           SignalCase{"IntDuringTheErase", SIGINT, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// Overburn: a disc whose official capacity is a little short of the image
// but which holds more takes it whole when Overburn is ticked; a disc that
// holds no more than its capacity fails at its end.
TEST_F(BurnWindowWithRecorder, OverburnWritesPastTheOfficialEndWhereTheDiscAllows) {
  const int32_t capacity = BinSectors() - 100;
  UseRecorder({{"TEST_RECORDER_CAPACITY", std::to_string(capacity)}, {"TEST_RECORDER_SLACK", "300"}});
  OpenAndScan();
  BurnAndWait(true);
  EXPECT_TRUE(LogHasMessage("Notice: Overburning active. Trying to write more than the official disk capacity."))
      << LogText().toStdString();
  EXPECT_FALSE(LogText().contains("Failed with exit code")) << LogText().toStdString();
  EXPECT_TRUE(HoldsTheImage());
  EXPECT_EQ(DiscNow().state, "complete");
  EXPECT_GT(DiscNow().leadOut, capacity);
}

TEST_F(BurnWindowWithRecorder, OverburnStopsAtThePhysicalEnd) {
  const int32_t capacity = BinSectors() - 100;
  UseRecorder({{"TEST_RECORDER_CAPACITY", std::to_string(capacity)}, {"TEST_RECORDER_SLACK", "0"}});
  OpenAndScan();
  BurnAndWait(true);
  EXPECT_TRUE(LogHas("Sense Code: 0x21 Qual 0x00 (logical block address out of range) Fru 0x0"))
      << LogText().toStdString();
  EXPECT_TRUE(LogText().contains(
      QRegularExpression("^Failed with exit code [1-9][0-9]*$", QRegularExpression::MultilineOption)))
      << LogText().toStdString();
  EXPECT_NE(DiscNow().state, "complete");
}

// A burn that cannot succeed ends with wodim's reason in the log and the
// window's "Failed with exit code N", never as a success.
TEST_F(BurnWindowWithRecorder, FailedBurnsShowTheReasonAndTheExitCode) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> disc;
    std::vector<const char*> reason;  // wodim's messages
    bool written;                     // sectors reached the disc before the failure
  };
  const std::string small = std::to_string(BinSectors() - 100);
  const Case cases[] = {
      {"no disc", {{"TEST_RECORDER_DISC", "none"}}, {"No disk / Wrong disk!"}, false},
      {"too small",
       {{"TEST_RECORDER_CAPACITY", small}, {"TEST_RECORDER_SLACK", "300"}},
       {"WARNING: Data may not fit on current disk.",
        "Notice: Use -overburn option to write more than the official disk capacity."},
       false},
      {"write error at sector 500", {{"TEST_RECORDER_FAIL_WRITE_AT", "500"}}, {"A write error occured."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(PathOf("disc.state"));
    QFile::remove(PathOf("sectors.raw"));
    UseRecorder(c.disc);
    OpenAndScan();
    BurnAndWait(false);
    for (const char* message : c.reason) EXPECT_TRUE(LogHasMessage(message)) << LogText().toStdString();
    const QRegularExpressionMatch failed =
        QRegularExpression("^Failed with exit code ([0-9]+)$", QRegularExpression::MultilineOption).match(LogText());
    ASSERT_TRUE(failed.hasMatch()) << LogText().toStdString();
    EXPECT_GT(failed.captured(1).toInt(), 0);
    EXPECT_EQ(Log().last(), QStringLiteral("Finish"));
    EXPECT_EQ(Log().count(failed.captured(0)), 1);
    EXPECT_TRUE(ButtonsEnabled(true));
    EXPECT_NE(DiscNow().state, "complete");
    EXPECT_EQ(QFileInfo::exists(PathOf("sectors.raw")), c.written);
    if (c.written) {
      EXPECT_TRUE(LogHas("Sense Code: 0x0C Qual 0x00 (write error) Fru 0x0")) << LogText().toStdString();
      // Everything before the failing sector is on the disc, nothing after it.
      const std::string bin = burntest::ReadFile(image_->bin);
      const std::string disc = Sectors();
      const size_t good = (burntest::kPause + 500) * burntest::kRawSector;
      EXPECT_EQ(disc.size(), good);
      EXPECT_TRUE(disc.compare(burntest::kPause * burntest::kRawSector, std::string::npos, bin, 0,
                               good - burntest::kPause * burntest::kRawSector) == 0);
    }
    delete form_;
    form_ = nullptr;
  }
}

}  // namespace
}  // namespace unit4

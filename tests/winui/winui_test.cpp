// The windows on Windows: what only Windows shows. The stand-in tool sits
// beside this test program as vcdimager.exe and cdrecord.exe, so both windows
// find their tools in the program's own folder, as Torvane.exe does. Paths
// are Windows paths (wine's C: and Z: drives), command lines are compared as
// the tool's process received them.
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "Unit1.h"
#include "Unit4.h"
#include "app/Application.h"
#include "app/Dialogs.h"

#include "../qt_support.h"

namespace {

constexpr int kWaitMs = 60000;  // wine on a loaded machine is slow to start processes

bool WaitFor(const std::function<bool()>& condition) { return qtsupport::WaitFor(condition, kWaitMs); }

// The folder of this program (and of the stand-ins), with Windows separators
// and the trailing backslash, as the burn window puts it in front of cdrecord.
QString ProgramFolder() { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')); }
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

using qtsupport::LogLines;
using qtsupport::ReadFile;
using qtsupport::WriteFile;

// One run of a stand-in, as it recorded itself.
struct Call {
  DWORD pid = 0;
  QString cwd;
  QString line;
};

// The stand-in under one tool name: its script, its runs and the process id
// of a child it started.
class StandIn {
 public:
  explicit StandIn(const char* name) : base_(QCoreApplication::applicationDirPath() + '/' + name) { Reset(); }
  ~StandIn() { Reset(); }
  // A copy would delete the shared files in its destructor while the original still needs them.
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // Files that do not exist are skipped silently. A script that waits for a third step needs
  // ".go3" added here, or a leftover file would release that step at once.
  void Reset() const {
    for (const char* suffix : {".script", ".calls", ".child", ".go1", ".go2"}) QFile::remove(base_ + suffix);
  }
  bool Script(const QByteArray& lines) const { return WriteFile(base_ + ".script", lines); }
  bool Release(int step) const { return WriteFile(base_ + QStringLiteral(".go%1").arg(step), "go"); }
  // Steps of a script wait for "<name>.goN" beside the stand-in.
  QByteArray AwaitLine(int step) const {
    return "await " + QFileInfo(base_).fileName().toUtf8() + ".go" + QByteArray::number(step) + "\n";
  }
  // Returns the runs in the order they were recorded. A run counts once its "end" line is there,
  // and an empty record file gives an empty list.
  std::vector<Call> Calls() const {
    std::vector<Call> calls;
    Call call;
    for (const QString& line : QString::fromUtf8(ReadFile(base_ + ".calls")).split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1String("pid="))) call.pid = line.mid(4).toULong();
      else if (line.startsWith(QLatin1String("cwd="))) call.cwd = line.mid(4);
      else if (line.startsWith(QLatin1String("line="))) call.line = line.mid(5);
      else if (line == QLatin1String("end")) calls.push_back(std::exchange(call, Call{}));
    }
    return calls;
  }
  // Returns 0 as long as there is no number to read, which the tests poll for. Two recorded
  // children would also give 0, since the whole text must be one number; start at most one child
  // between resets.
  DWORD Child() const { return ReadFile(base_ + ".child").trimmed().toULong(); }
  QString Path() const { return base_ + ".exe"; }

 private:
  QString base_;
};

// Waits for the process without running Qt's event loop. The open handle keeps the process id from
// being reused during the wait, and a timeout returns false.
bool ProcessEnds(DWORD pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return true;  // already gone
  const DWORD waited = WaitForSingleObject(process, kWaitMs);
  CloseHandle(process);
  return waited == WAIT_OBJECT_0;
}

// Compares the text of the paths, ignoring separators, a trailing slash and case: "C:\Tmp\Sub\"
// equals "c:/tmp/sub". It does not ask the file system, so a short 8.3 name and its long form
// count as different.
bool SameFolder(const QString& a, const QString& b) {
  auto norm = [](QString p) {
    p = QDir::cleanPath(QDir::fromNativeSeparators(p));
    return p.toLower();
  };
  return norm(a) == norm(b);
}

// Records message boxes and answers file dialogs while it lives.
class Seams {
 public:
  // Both handlers capture this, so the object must outlive the windows that call them, and it can
  // be neither copied nor moved.
  Seams() {
    app::SetErrorPresenter([this](const QString&, const QString& text) { errors << text; });
    app::SetDialogAnswerer([this](app::TFileDialog& dialog) {
      if (answers.empty()) {
        // ADD_FAILURE records the failure and carries on; an ASSERT would not compile in a lambda
        // that returns bool. Returning false then acts like a cancelled dialog.
        ADD_FAILURE() << "a dialog opened that the test did not expect";
        return false;
      }
      // Answers are used up in the order they were queued, one per dialog.
      dialog.Files = answers.front();
      answers.erase(answers.begin());
      return !dialog.Files.isEmpty();
    });
  }
  ~Seams() {
    app::SetDialogAnswerer(nullptr);
    app::SetErrorPresenter(nullptr);
  }
  Seams(const Seams&) = delete;
  Seams& operator=(const Seams&) = delete;

  QStringList errors;
  std::vector<QStringList> answers;  // one list of picked files per dialog; empty cancels
};

// --- The main window -------------------------------------------------------

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(out_.isValid());
    // OutputSplitTest changes the current folder of the whole process, so TearDown needs the old
    // one.
    folder_ = QDir::currentPath();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    form_->show();
  }
  void TearDown() override {
    form_.reset();
    Form1 = nullptr;
    // Windows does not remove a folder that is some process's current folder, so this has to
    // happen before out_ is destroyed and deletes its tree.
    QDir::setCurrent(folder_);
  }
  QStringList Log() const { return LogLines(form_->Memo1); }
  // Counts whole lines equal to "Finish" and wants exactly that many, so one job that logged it
  // twice does not pass as finished.
  bool Finished(int jobs = 1) const { return Log().count(QStringLiteral("Finish")) == jobs; }
  // The answer is queued before the click because the dialog is answered while the click is being
  // handled.
  void Pick(const QStringList& files) {
    seams_.answers.push_back(files);
    form_->Button1->click();
  }

  QTemporaryDir out_;
  QString folder_;
  Seams seams_;
  StandIn imager_{"vcdimager"};
  std::unique_ptr<TForm1> form_;
};

TEST_F(MainWindowTest, MakeBinRunsTheImagerBesideTheProgramWithWindowsPaths) {
  ASSERT_TRUE(imager_.Script("out vcdimager stand-in\\n\nout done\\r\\n\n"));
  Pick({QStringLiteral("C:\\Clips\\a.mpg"), QStringLiteral("Z:\\media\\my clip.mpg")});
  EXPECT_EQ(form_->Edit1->text(), QStringLiteral("\"C:\\Clips\\a.mpg\" \"Z:\\media\\my clip.mpg\""));
  const QString output = Native(out_.path()) + QStringLiteral("\\disc");
  form_->Edit2->setText(output);
  form_->Edit3->setText(QStringLiteral("My Disc"));

  form_->Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); })) << Log().join('|').toStdString();
  EXPECT_EQ(Log(), (QStringList{"vcdimager stand-in", "done", "Finish"}));
  EXPECT_TRUE(seams_.errors.isEmpty()) << seams_.errors.join('|').toStdString();

  const auto calls = imager_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  // The first word names the program that runs: the one beside Torvane.
  EXPECT_EQ(calls[0].line, ProgramFolder() + QStringLiteral("vcdimager.exe --type=vcd2 --iso-volume-label=\"My Disc\" "
                                                            "--cue-file=\"disc.cue\" --bin-file=\"disc.bin\" "
                                                            "\"C:\\Clips\\a.mpg\" \"Z:\\media\\my clip.mpg\""));
  EXPECT_TRUE(SameFolder(calls[0].cwd, out_.path())) << calls[0].cwd.toStdString();
}

// The output name's folder ends at its last backslash, slash or colon.
struct SplitCase {
  const char* name;
  const char* output;  // %1 is the temporary folder, with backslashes; %2 its drive ("C:")
  const char* folder;  // the folder the tool runs in; %1 as above
  // What follows the last separator, with any extension kept: "disc.bin" leads to "disc.bin.cue"
  // and "disc.bin.bin".
  const char* base;
};
// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class OutputSplitTest : public MainWindowTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(OutputSplitTest, TheImagerRunsInTheOutputFolder) {
  const SplitCase& c = GetParam();
  ASSERT_TRUE(QDir(out_.path()).mkpath(QStringLiteral("sub")));
  // A drive-relative name ("C:disc") means the drive's current folder.
  ASSERT_TRUE(QDir::setCurrent(out_.filePath(QStringLiteral("sub"))));
  ASSERT_TRUE(imager_.Script("out ok\\n\n"));
  Pick({QStringLiteral("C:\\Clips\\a.mpg")});
  const QString base = Native(out_.path());
  // With a temporary folder of C:\Temp\x, "%2disc" becomes "C:disc". That names a file in the
  // current folder of drive C:, which was set to C:\Temp\x\sub above, hence the expected folder
  // "%1\sub".
  form_->Edit2->setText(
      QString::fromLatin1(c.output).replace(QLatin1String("%1"), base).replace(QLatin1String("%2"), base.left(2)));
  form_->Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); })) << Log().join('|').toStdString();
  const auto calls = imager_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(SameFolder(calls[0].cwd, QString::fromLatin1(c.folder).arg(base))) << calls[0].cwd.toStdString();
  EXPECT_TRUE(calls[0].line.contains(QStringLiteral("--cue-file=\"%1.cue\"").arg(QLatin1String(c.base))))
      << calls[0].line.toStdString();
  EXPECT_TRUE(calls[0].line.contains(QStringLiteral("--bin-file=\"%1.bin\"").arg(QLatin1String(c.base))))
      << calls[0].line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputSplitTest,
                         ::testing::Values(SplitCase{"backslash", "%1\\disc", "%1", "disc"},
                                           SplitCase{"slash_after_backslash", "%1\\sub/disc.bin", "%1\\sub",
                                                     "disc.bin"},
                                           SplitCase{"backslash_after_slash", "%1/sub\\disc", "%1\\sub", "disc"},
                                           SplitCase{"drive_colon", "%2disc", "%1\\sub", "disc"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainWindowTest, AMissingImagerShowsTheMessageBoxAndFinishes) {
  // Out of the program's folder for this test only.
  const QString parked = imager_.Path() + QStringLiteral(".parked");
  ASSERT_TRUE(QFile::rename(imager_.Path(), parked));
  // The destructor also runs when a failed ASSERT leaves the test early, so later tests find the
  // imager in place again.
  struct Back {
    QString from, to;
    ~Back() { QFile::rename(from, to); }
  } back{parked, imager_.Path()};

  Pick({QStringLiteral("C:\\Clips\\a.mpg")});
  form_->Edit2->setText(Native(out_.filePath(QStringLiteral("disc"))));
  form_->Button3->click();
  // Waits for both signs, so the test does not depend on whether the message or the "Finish" line
  // comes first.
  ASSERT_TRUE(WaitFor([&] { return Finished() && !seams_.errors.isEmpty(); })) << Log().join('|').toStdString();
  EXPECT_EQ(seams_.errors, QStringList{QStringLiteral("A required Program doesn't exist.")});
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Finish")});
  EXPECT_TRUE(form_->Button3->isEnabled());
  EXPECT_TRUE(imager_.Calls().empty());
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheImagerAndWhatItStarted) {
  ASSERT_TRUE(imager_.Script("out working\\n\nchild\nhang\n"));
  Pick({QStringLiteral("C:\\Clips\\a.mpg")});
  form_->Edit2->setText(Native(out_.filePath(QStringLiteral("disc"))));
  form_->Button3->click();
  // The child writes its own process id, so a nonzero value proves that it is running. The
  // "working" line shows that the tool's output reaches the window.
  ASSERT_TRUE(WaitFor([&] { return imager_.Child() != 0 && Log().contains(QStringLiteral("working")); }));
  const auto calls = imager_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const DWORD tool = calls[0].pid;
  const DWORD child = imager_.Child();

  // Destroys the window while the tool hangs. Both process ids were read beforehand, and
  // TearDown's second reset does nothing.
  form_.reset();
  Form1 = nullptr;
  EXPECT_TRUE(ProcessEnds(tool));
  EXPECT_TRUE(ProcessEnds(child));
}

// --- The burn window -------------------------------------------------------

constexpr char kScan[] =
    "out scsibus0:\\n\n"
    "out \\t0,0,0\\t  0) 'HL-DT-ST' 'DVDRAM GH24NSD1' 'LG00' Removable CD-ROM\\n\n"
    "out \\t0,1,0\\t  1) *\\n\n";

class BurnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cues_.isValid());
    TForm4::SetProgramFolder(QString());  // the test program's own folder
    main_ = std::make_unique<QWidget>();
    main_->show();
  }
  void TearDown() override {
    // The window is a child of main_, which would delete it too. Deleting it first takes it out of
    // the parent, so it is freed once.
    delete form_;
    main_.reset();
    TForm4::SetProgramFolder(QString());
  }
  // Opens the window, which scans; waits for the scan's end.
  void Open() {
    form_ = new TForm4(main_.get());
    form_->show();
    ASSERT_TRUE(WaitFor([&] { return !form_->DosCommand1->IsRunning(); }));
  }
  QStringList Log() const { return LogLines(form_->Memo1); }
  int LogCount(const char* line) const { return static_cast<int>(Log().count(QString::fromLatin1(line))); }

  QTemporaryDir cues_;
  Seams seams_;
  StandIn recorder_{"cdrecord"};
  std::unique_ptr<QWidget> main_;
  // A test that deletes the window itself must set this back to null, because TearDown deletes it
  // again.
  TForm4* form_ = nullptr;
};

TEST_F(BurnWindowTest, TheRecorderLinesBeginWithTheProgramFolderAndItsBackslash) {
  ASSERT_TRUE(recorder_.Script(kScan));
  Open();
  // The scan prints two bus addresses, but the one marked "*" has no device and must not be
  // listed.
  ASSERT_EQ(form_->ComboBox1->count(), 1);
  EXPECT_EQ(form_->DeviceAddress(), QStringLiteral("0,0,0"));
  ASSERT_TRUE(ProgramFolder().endsWith(QLatin1Char('\\')));
  ASSERT_FALSE(ProgramFolder().contains(QLatin1Char(' ')));  // else the program word would be quoted

  ASSERT_TRUE(recorder_.Script("out Blanking time:   1.000s\\n\n"));
  form_->Button2->click();  // Erase the CD
  ASSERT_TRUE(WaitFor([&] { return LogCount("Finish") == 1; })) << Log().join('|').toStdString();
  // The full comparison also shows that no line of the earlier scan got into the log.
  EXPECT_EQ(Log(), (QStringList{"Blanking time:   1.000s", "Finish"}));

  const auto calls = recorder_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].line, ProgramFolder() + QStringLiteral("cdrecord.exe --scanbus"));
  EXPECT_EQ(calls[1].line, ProgramFolder() + QStringLiteral("cdrecord.exe dev=0,0,0 blank=fast"));
  // Neither the scan nor the erase moves into another folder.
  EXPECT_TRUE(SameFolder(calls[0].cwd, QDir::currentPath())) << calls[0].cwd.toStdString();
  EXPECT_TRUE(SameFolder(calls[1].cwd, QDir::currentPath())) << calls[1].cwd.toStdString();
}

TEST_F(BurnWindowTest, TheBurnRunsInTheCueSheetsFolderAndTheBarFollowsIt) {
  ASSERT_TRUE(recorder_.Script(kScan));
  Open();
  ASSERT_TRUE(QDir(cues_.path()).mkpath(QStringLiteral("my disc")));
  const QString cue = Native(cues_.filePath(QStringLiteral("my disc/holiday.cue")));
  // The progress lines end in \r without \n, so the bar has to follow before a line feed arrives.
  // Each await holds the recorder still, which lets the test see the values 1 and 6 without racing
  // it.
  ASSERT_TRUE(recorder_.Script("out Track 01:    1 of   10 MB written (fifo 100%) [buf 100%]   4.0x.\\r\n" +
                               recorder_.AwaitLine(1) +
                               "out Track 01:    6 of   10 MB written (fifo 100%) [buf  99%]   4.0x.\\r\n" +
                               recorder_.AwaitLine(2) + "out \\nFixating...\\n\nexit 0\n"));
  form_->CheckBox1->setChecked(true);
  seams_.answers.push_back({cue});
  form_->Button1->click();  // Open and Burn

  ASSERT_TRUE(WaitFor([&] { return form_->ProgressBar1->value() == 1; })) << Log().join('|').toStdString();
  EXPECT_EQ(form_->ProgressBar1->maximum(), 10);
  EXPECT_FALSE(form_->Button1->isEnabled());
  EXPECT_FALSE(form_->Button2->isEnabled());
  EXPECT_FALSE(form_->Button3->isEnabled());
  ASSERT_TRUE(recorder_.Release(1));
  ASSERT_TRUE(WaitFor([&] { return form_->ProgressBar1->value() == 6; })) << Log().join('|').toStdString();
  ASSERT_TRUE(recorder_.Release(2));
  ASSERT_TRUE(WaitFor([&] { return LogCount("Finish") == 1; })) << Log().join('|').toStdString();
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_TRUE(form_->Button1->isEnabled());

  const auto calls = recorder_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].line, ProgramFolder() + QStringLiteral("cdrecord.exe dev=0,0,0 -v -dao -overburn "
                                                            "driveropts=burnfree cuefile=\"%1\"")
                                                 .arg(cue));
  EXPECT_TRUE(SameFolder(calls[1].cwd, cues_.filePath(QStringLiteral("my disc")))) << calls[1].cwd.toStdString();
}

TEST_F(BurnWindowTest, AMissingRecorderShowsTheMessageBox) {
  QTemporaryDir empty;
  TForm4::SetProgramFolder(Native(empty.path()) + QLatin1Char('\\'));
  Open();
  EXPECT_EQ(seams_.errors, QStringList{QStringLiteral("A required Program doesn't exist.")});
  EXPECT_EQ(form_->ComboBox1->count(), 0);
  EXPECT_TRUE(recorder_.Calls().empty());
}

TEST_F(BurnWindowTest, ClosingTheWindowEndsTheRecorderAndWhatItStarted) {
  ASSERT_TRUE(recorder_.Script("child\nhang\n"));
  // Open() is not used here because it waits for the scan to end, and this script keeps the scan
  // hanging.
  form_ = new TForm4(main_.get());
  form_->show();
  // The scan's lines fill the recorder list, not the log.
  ASSERT_TRUE(WaitFor([&] { return recorder_.Child() != 0; }));
  const auto calls = recorder_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const DWORD child = recorder_.Child();

  delete form_;
  form_ = nullptr;
  EXPECT_TRUE(ProcessEnds(calls[0].pid));
  EXPECT_TRUE(ProcessEnds(child));
}

}  // namespace

// Make bin with a stand-in for vcdimager: the job's life cycle, its command
// line and folder, failures, closing during a job, and the burn window while
// a job runs.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>

#include "Unit4.h"
#include "form_fixture.h"

using namespace unit1;

namespace {

TEST_F(Form1Test, JobLifeCycle) {
  FakeImager tool({
      "out first line\\n",
      "out partial",
      "await go",
      "out  done\\r\\nsecond\\n",
      "err to stderr\\n",
      "out last without end",
  });
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("my out")));
  const QString outFolder = out.filePath(QStringLiteral("my out"));

  ChooseInputs({"/clips/my a.mpg", "/clips/b.mpg"});
  form().Edit2->setText(outFolder + QStringLiteral("/job.bin"));
  form().Edit3->setText(QStringLiteral("My Holiday"));
  form().RadioGroup1->SetItemIndex(2);
  form().CheckBox1->setChecked(true);
  form().CheckBox2->setChecked(true);
  form().Memo1->setPlainText(QStringLiteral("typed by the user"));

  form().Button3->click();
  EXPECT_FALSE(form().Button3->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral("partial")); })) << Log().join('|').toStdString();
  EXPECT_FALSE(form().Button3->isEnabled());
  // The job's command line is fixed: changing the window now has no effect.
  form().Edit3->setText(QStringLiteral("Other"));

  ASSERT_TRUE(tool.Release(QStringLiteral("go")));
  ASSERT_TRUE(WaitFor([&] { return !Log().isEmpty() && Log().last() == QStringLiteral("Finish"); }))
      << Log().join('|').toStdString();
  EXPECT_TRUE(form().Button3->isEnabled());

  // The text after the last line end comes at least once before "Finish";
  // every delivery is a line of its own.
  QStringList log = Log();
  ASSERT_GE(log.size(), 8);
  EXPECT_EQ(log.mid(0, 6),
            (QStringList{"typed by the user", "first line", "partial", "partial done", "second", "to stderr"}));
  for (qsizetype i = 6; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], QStringLiteral("last without end"));
  EXPECT_EQ(log.last(), QStringLiteral("Finish"));

  EXPECT_EQ(tool.Arguments(),
            (QStringList{"--type=svcd", "--broken-svcd-mode", "--iso-volume-label=My Holiday", "--sector-2336",
                         "--cue-file=job.bin.cue", "--bin-file=job.bin.bin", "/clips/my a.mpg", "/clips/b.mpg"}));
  const QString canonicalOut = QFileInfo(outFolder).canonicalFilePath();
  EXPECT_EQ(QFileInfo(tool.CurrentFolder()).canonicalFilePath(), canonicalOut);
  // The output folder stays the current folder.
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), canonicalOut);

  // A second job appends to the same log.
  ASSERT_TRUE(QFile::remove(tool.Folder() + QStringLiteral("/pid")));
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Log().count(QStringLiteral("Finish")) == 2; })) << Log().join('|').toStdString();
  EXPECT_EQ(Log().mid(0, log.size()), log);
  EXPECT_TRUE(tool.Arguments().contains(QStringLiteral("--iso-volume-label=Other")));
}

TEST_F(Form1Test, OutputWithoutFolderKeepsTheCurrentFolder) {
  FakeImager tool({"out ok\\n"});
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir here;
  ASSERT_TRUE(QDir::setCurrent(here.path()));
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(QStringLiteral("holiday"));
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral("Finish")); }));
  EXPECT_EQ(QFileInfo(tool.CurrentFolder()).canonicalFilePath(), QFileInfo(here.path()).canonicalFilePath());
  EXPECT_TRUE(tool.Arguments().contains(QStringLiteral("--cue-file=holiday.cue")));
  EXPECT_TRUE(tool.Arguments().contains(QStringLiteral("--bin-file=holiday.bin")));
}

struct FailureCase {
  const char* what;
  int exitCode;
  QStringList tail;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class Form1FailureLineTest : public Form1Test, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Form1FailureLineTest, LineBeforeFinishOnlyForANonZeroExitCode) {
  FakeImager tool({"out working\\n", QStringLiteral("exit %1").arg(GetParam().exitCode)});
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir out;
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(out.filePath(QStringLiteral("x")));
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral("Finish")); }));
  EXPECT_EQ(Log(), GetParam().tail);
  EXPECT_TRUE(form().Button3->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1FailureLineTest,
    ::testing::Values(FailureCase{"success", 0, {"working", "Finish"}},
                      FailureCase{"one", 1, {"working", "Failed with exit code 1", "Finish"}},
                      FailureCase{"largest", 255, {"working", "Failed with exit code 255", "Finish"}}),
    [](const auto& c) { return std::string(c.param.what); });

// The end of a job as the runner reports it: only a tool that ended by
// itself has a code of its own, and every code but 0 is a failure, also the
// values that a stop and a failed start carry.
struct EndCase {
  const char* what;
  quint32 exitCode;
  TJobEnd how;
  QStringList log;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class Form1EndTest : public Form1Test, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Form1EndTest, FailureLineFollowsHowTheJobEnded) {
  form().Button3->setEnabled(false);
  form().DosCommand1Terminated(form().DosCommand1, GetParam().exitCode, GetParam().how);
  EXPECT_EQ(Log(), GetParam().log);
  EXPECT_TRUE(form().Button3->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1EndTest,
    ::testing::Values(
        EndCase{"success", 0, jeEndedByItself, {"Finish"}},
        EndCase{"minus_one", 0xFFFFFFFFu, jeEndedByItself, {"Failed with exit code 4294967295", "Finish"}},
        EndCase{"still_active_code", 259, jeEndedByItself, {"Failed with exit code 259", "Finish"}},
        EndCase{"stopped", 259, jeStopped, {"Finish"}},
        EndCase{"failed_start", 0xFFFFFFFFu, jeFailedToStart, {"Finish"}}),
    [](const auto& c) { return std::string(c.param.what); });

// An output name without a file name: an error that says so, and nothing
// starts (the tool would write the hidden files ".cue" and ".bin").
class Form1OutputNameTest : public Form1Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(Form1OutputNameTest, FolderWithoutAFileNameStartsNothing) {
  FakeImager tool({"out ran\\n"});
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir out;
  QTemporaryDir here;
  ASSERT_TRUE(QDir::setCurrent(here.path()));
  ChooseInputs({"/clips/a.mpg"});
  const QString name = QString::fromUtf8(GetParam()).replace(QLatin1String("<out>"), out.path());
  form().Edit2->setText(name);
  ErrorRecorder errors;
  form().Button3->click();
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_TRUE(errors.messages[0].text.contains(QStringLiteral("A file name is missing")))
      << errors.messages[0].text.toStdString();
  EXPECT_TRUE(errors.messages[0].text.contains(name)) << errors.messages[0].text.toStdString();
  EXPECT_TRUE(form().Button3->isEnabled());
  EXPECT_FALSE(form().DosCommand1->IsRunning());
  QTest::qWait(200);
  EXPECT_FALSE(tool.Started());
  EXPECT_TRUE(Log().join(QString()).isEmpty());
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(here.path()).canonicalFilePath());
  EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral(".cue"))));
}

INSTANTIATE_TEST_SUITE_P(Names, Form1OutputNameTest, ::testing::Values("<out>/", "/", "<out>/sub/../"),
                         [](const auto& c) { return std::to_string(c.index); });

TEST_F(Form1Test, FailedStartShowsTheMessageAndMakeBinIsUsableAtOnce) {
  QTemporaryDir empty;
  qputenv("PATH", QFile::encodeName(empty.path()));  // no vcdimager anywhere
  QTemporaryDir out;
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(out.filePath(QStringLiteral("x")));

  QStringList logAtMessage;
  bool enabledAtMessage = false;
  ErrorRecorder errors([&] {
    logAtMessage = Log();
    enabledAtMessage = form().Button3->isEnabled();
  });
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 1; }));
  EXPECT_EQ(errors.messages[0].text, QStringLiteral("A required Program doesn't exist."));
  EXPECT_EQ(errors.messages[0].caption, app::ApplicationTitle());
  EXPECT_EQ(logAtMessage, QStringList{"Finish"});
  EXPECT_TRUE(enabledAtMessage);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return errors.messages.size() == 2; }));
  EXPECT_EQ(Log(), (QStringList{"Finish", "Finish"}));
  EXPECT_TRUE(form().Button3->isEnabled());
}

TEST_F(Form1Test, CloseDuringAJobEndsTheProgramAndTheTool) {
  FakeImager tool({"out running\\n", "hang"});
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir out;
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(out.filePath(QStringLiteral("x")));
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral("running")) && tool.Started(); }));
  const qint64 pid = tool.Pid();
  ASSERT_FALSE(ProcessGone(pid));

  ErrorRecorder errors;  // no question, no message
  EXPECT_EQ(RunEventLoop([&] { form().Button4->click(); }), 0);
  EXPECT_FALSE(form().isVisible());
  EXPECT_TRUE(errors.messages.empty());

  // Leaving the event loop destroys the window, and with it the runner.
  form_.reset();
  Form1 = nullptr;
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); }));
}

TEST_F(Form1Test, BurnTheBinMakesANewModalWindowEveryTimeWhileTheJobGoesOn) {
  FakeImager tool({"out before\\n", "await go", "out after\\n"});
  ASSERT_TRUE(tool.Ready());
  ErrorRecorder errors;  // whatever the burn window reports stays out of the way
  // The burn windows scan with a stand-in that lists nothing, never with the
  // machine's own recorder.
  QTemporaryDir programFolder;
  const QString recorder = programFolder.filePath(QStringLiteral("cdrecord"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(UNIT1_FAKE_IMAGER), recorder));
  ASSERT_TRUE(QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(WriteFile(programFolder.filePath(QStringLiteral("script")), "exit 0\n"));
  struct ProgramFolderGuard {
    ~ProgramFolderGuard() { TForm4::SetProgramFolder(QString()); }
  } programFolderGuard;
  TForm4::SetProgramFolder(programFolder.path() + QLatin1Char('/'));
  QTemporaryDir out;
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(out.filePath(QStringLiteral("x")));
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral("before")); }));

  std::vector<QPointer<QWidget>> windows;
  bool sawFinishWhileOpen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || (!windows.empty() && windows.back() == modal)) {
      // Waiting for the job to end while the first burn window is open.
      if (windows.size() == 1 && Log().contains(QStringLiteral("Finish"))) {
        sawFinishWhileOpen = true;
        windows.back()->close();
      }
      return;
    }
    windows.emplace_back(modal);
    EXPECT_NE(qobject_cast<TForm4*>(modal), nullptr);
    EXPECT_EQ(Form4, modal);
    EXPECT_EQ(modal->windowTitle(), QStringLiteral("Burn CUE/BIN"));
    EXPECT_TRUE(modal->isModal());
    if (windows.size() == 1) {
      tool.Release(QStringLiteral("go"));  // the job ends while the window is open
    } else {
      modal->close();
    }
  });
  poll.start();

  form().Button5->click();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(windows[0].isNull());  // destroyed once closed
  EXPECT_EQ(Form4, nullptr);
  EXPECT_TRUE(sawFinishWhileOpen);
  EXPECT_EQ(Log().mid(Log().size() - 3), (QStringList{"before", "after", "Finish"}));
  EXPECT_TRUE(form().Button3->isEnabled());

  form().Button5->click();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_TRUE(windows[1].isNull());
  EXPECT_EQ(Form4, nullptr);
}

// A tool that prints a line, leaves a child flooding the log and ends with 3:
// its end shows soon, however far the log is behind with the flood, and the
// child is gone by "Finish".
TEST_F(Form1Test, AToolThatLeavesAFloodBehindFinishesSoon) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString tool = dir.filePath(QStringLiteral("vcdimager"));
  const QString childFile = dir.filePath(QStringLiteral("child"));
  ASSERT_TRUE(WriteFile(tool, "#!/bin/sh\necho working\nyes &\necho $! > '" + QFile::encodeName(childFile) +
                                  "'\nsleep 0.3\nexit 3\n"));
  ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  qputenv("PATH", QFile::encodeName(dir.path()) + ':' + qgetenv("PATH"));
  QTemporaryDir out;
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(out.filePath(QStringLiteral("x")));

  // The log's last lines only: the whole log holds the flood.
  const auto tail = [&](int count) {
    QStringList lines;
    for (QTextBlock block = form().Memo1->document()->lastBlock(); block.isValid() && lines.size() < count;
         block = block.previous())
      lines.prepend(block.text());
    return lines;
  };
  form().Button3->click();
  // Generous, for the sanitizers on a loaded machine: the log takes about a
  // million lines of the flood, which took minutes line by line.
  const bool finished = WaitFor([&] { return tail(1) == QStringList{"Finish"}; }, 60000);
  ASSERT_TRUE(finished) << "no \"Finish\" within 60 s of the tool's start";
  EXPECT_EQ(tail(2), (QStringList{"Failed with exit code 3", "Finish"}));
  EXPECT_EQ(form().Memo1->document()->firstBlock().text(), QStringLiteral("working"));
  EXPECT_TRUE(form().Button3->isEnabled());
  const qint64 child = ReadFile(childFile).trimmed().toLongLong();
  EXPECT_GT(child, 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(child); }, 5000)) << "the flooding child lives on";
}

}  // namespace

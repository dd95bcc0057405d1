// The termination signals while the burn window is open, with a stand-in for
// cdrecord: SIGINT and SIGHUP (Ctrl+C, a closed terminal) never end a burn or
// an erase without the question, SIGTERM (a logout, a shutdown) ends them and
// the log says so, and with no job running every signal closes at once.

#include <QSignalSpy>
#include <QSocketNotifier>
#include <unistd.h>

#include "window_support.h"

namespace unit4 {
namespace {

const QByteArray kScan = "\\t0,1,0\\t  1) 'VENDOR  ' 'MODEL           ' '1.00' Removable CD-ROM\\n";

const QString kBurnQuestion =
    QStringLiteral("A burn is running. Stop it and close the window? A write-once disc will be unusable.");
const QString kEraseQuestion = QStringLiteral("An erase is running. Stop it and close the window?");

enum class Job { Idle, Burn, Erase };

class BurnWindowSignals : public BurnWindowTest {
 protected:
  void SetUp() override {
    BurnWindowTest::SetUp();
    HandleSignalsAsTheProgram();
    OpenWithRecorders(kScan, 1);
  }

  // Starts `job` with a tool that runs until it is ended; its process id.
  qint64 Start(Job job) {
    if (job == Job::Idle) return 0;
    const bool burn = job == Job::Burn;
    if (burn) answers_ << QDir::toNativeSeparators(cueRoot_.filePath("x.cue"));
    Plan(burn ? "burn" : "erase", "touch running\nhang\n");
    (burn ? form_->Button1 : form_->Button2)->click();
    EXPECT_TRUE(WaitFor([&] { return Exists("running"); }));
    const std::vector<Call> calls = Calls(burn ? "burn" : "erase");
    return calls.empty() ? 0 : calls[0].pid;
  }

  // Sends `signal` to this process, as from outside, and waits until the
  // event loop has taken it.
  void Send(int signal) {
    QSignalSpy taken(Notifier(), &QSocketNotifier::activated);
    ASSERT_EQ(::kill(::getpid(), signal), 0);
    ASSERT_TRUE(WaitFor([&] { return !taken.isEmpty(); }));
    // And what it left for the event loop: the question, or the close.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  }

  QSocketNotifier* Notifier() const { return main_->findChild<QSocketNotifier*>(); }

  bool Closed() const { return !main_->isVisible() && !form_->isVisible() && form_->result() == QDialog::Rejected; }

  QTemporaryDir cueRoot_;
};

// ---------------------------------------------------------------------------
// Each signal during a burn, an erase and with no job.

struct SignalCase {
  const char* name;
  int signal;
  Job job;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalDuringAJob : public BurnWindowSignals, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringAJob, AsksOrClosesAsTheJobNeeds) {
  const SignalCase& c = GetParam();
  const qint64 tool = Start(c.job);
  ASSERT_TRUE(c.job == Job::Idle || tool > 0);
  const QString question = c.job == Job::Burn ? kBurnQuestion : kEraseQuestion;
  const QString ended = c.job == Job::Burn ? QStringLiteral("Ended by the system (SIGTERM): the burn was stopped.")
                                           : QStringLiteral("Ended by the system (SIGTERM): the erase was stopped.");

  if (c.job == Job::Idle || c.signal == SIGTERM) {
    // Closes at once, without a question.
    answerYes_ = false;
    Send(c.signal);
    ASSERT_TRUE(WaitFor([&] { return Closed(); }));
    EXPECT_TRUE(questions_.isEmpty()) << questions_.join('|').toStdString();
    if (c.job != Job::Idle) {
      EXPECT_EQ(CountInLog(ended), 1) << Log().join('\n').toStdString();
      EXPECT_TRUE(WaitFor([&] { return ProcessEnded(tool); }));
    }
    return;
  }

  // Declined: the window, the main window and the job stay.
  answerYes_ = false;
  Send(c.signal);
  ASSERT_TRUE(WaitFor([&] { return !questions_.isEmpty(); }));
  EXPECT_EQ(questions_, QStringList{question});
  QTest::qWait(50);
  EXPECT_TRUE(main_->isVisible());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(ProcessEnded(tool));
  EXPECT_TRUE(form_->DosCommand2->IsRunning());
  EXPECT_FALSE(LogHas("Finish"));
  EXPECT_FALSE(LogHas(ended));

  // The next one asks again; Yes stops the job and closes.
  answerYes_ = true;
  Send(c.signal);
  ASSERT_TRUE(WaitFor([&] { return Closed(); }));
  EXPECT_EQ(questions_, (QStringList{question, question}));
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(tool); }));
  EXPECT_FALSE(LogHas(ended));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Window, SignalDuringAJob,
    ::testing::Values(SignalCase{"IntDuringABurn",     SIGINT,  Job::Burn},
                      SignalCase{"HangupDuringABurn",  SIGHUP,  Job::Burn},
                      SignalCase{"TermDuringABurn",    SIGTERM, Job::Burn},
                      SignalCase{"IntDuringAnErase",   SIGINT,  Job::Erase},
                      SignalCase{"HangupDuringAnErase", SIGHUP, Job::Erase},
                      SignalCase{"TermDuringAnErase",  SIGTERM, Job::Erase},
                      SignalCase{"IntWithNoJob",       SIGINT,  Job::Idle},
                      SignalCase{"HangupWithNoJob",    SIGHUP,  Job::Idle},
                      SignalCase{"TermWithNoJob",      SIGTERM, Job::Idle}),
    [](const auto& c) { return std::string(c.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// A signal while the question is open, whether a signal or the title bar's
// close button opened it: no second question; the open one decides.

struct OpenQuestionCase {
  const char* name;
  bool byCloseButton;  // else by a SIGINT
  int second;
};
void PrintTo(const OpenQuestionCase& c, std::ostream* os) { *os << c.name; }

class SignalWhileTheQuestionIsOpen : public BurnWindowSignals,
                                     public ::testing::WithParamInterface<OpenQuestionCase> {};

TEST_P(SignalWhileTheQuestionIsOpen, AsksNoSecondQuestion) {
  const OpenQuestionCase& c = GetParam();
  const qint64 tool = Start(Job::Burn);
  ASSERT_GT(tool, 0);
  int asked = 0;
  app::SetQuestionPresenter([&](const QString&, const QString& text) {
    questions_ << text;
    if (++asked == 1) {
      // While it is open, the event loop runs and takes the next signal.
      QSignalSpy taken(Notifier(), &QSocketNotifier::activated);
      EXPECT_EQ(::kill(::getpid(), c.second), 0);
      EXPECT_TRUE(WaitFor([&] { return !taken.isEmpty(); }));
      QTest::qWait(50);
    }
    return false;
  });
  if (c.byCloseButton) {
    EXPECT_FALSE(form_->close());
  } else {
    Send(SIGINT);
    ASSERT_TRUE(WaitFor([&] { return asked > 0; }));
  }
  QTest::qWait(50);
  EXPECT_EQ(questions_, QStringList{kBurnQuestion});
  EXPECT_TRUE(main_->isVisible());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(ProcessEnded(tool));
  EXPECT_TRUE(form_->DosCommand2->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Window, SignalWhileTheQuestionIsOpen,
                         ::testing::Values(OpenQuestionCase{"IntAfterInt", false, SIGINT},
                                           OpenQuestionCase{"HangupAfterInt", false, SIGHUP},
                                           OpenQuestionCase{"IntAfterTheCloseButton", true, SIGINT}),
                         [](const auto& c) { return std::string(c.param.name); });

// A burn that has ended guards nothing: the next signal closes at once.
TEST_F(BurnWindowSignals, AfterTheBurnASignalClosesAtOnce) {
  answers_ << QDir::toNativeSeparators(cueRoot_.filePath("x.cue"));
  Plan("burn", "out done\\n\n");
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  Send(SIGINT);
  ASSERT_TRUE(WaitFor([&] { return Closed(); }));
  EXPECT_TRUE(questions_.isEmpty());
}

}  // namespace
}  // namespace unit4

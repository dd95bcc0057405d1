// The TDosCommand component: delivery on the UI thread, the end of a job,
// failed starts, restarts, destruction, and handlers that run a modal loop.
#include "runner/TDosCommand.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/Application.h"
#include "app/Exceptions.h"
#include "faults.h"
#include "support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#endif

namespace {

using namespace runner_test;

struct Call {
  enum Kind { Line, End, Error } kind;
  QString text;  // the line; for Error the message
  TOutputType type = otEntireLine;
  quint32 code = 0;
  QString caption = QString();    // for Error
  TJobEnd how = jeEndedByItself;  // for End
  QString details = QString();    // for Error: behind the box's details button
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
  switch (c.kind) {
    case Call::Line:
      return out << (c.type == otEntireLine ? "Entire(\"" : "Beginning(\"") << c.text.toStdString() << "\")";
    case Call::End:
      return out << "End(" << c.code << ", "
                 << (c.how == jeEndedByItself ? "ended"
                     : c.how == jeStopped     ? "stopped"
                                              : "failed to start")
                 << ")";
    case Call::Error:
      return out << "Error(\"" << c.caption.toStdString() << "\", \"" << c.text.toStdString() << "\", \""
                 << c.details.toStdString() << "\")";
  }
  return out;
}

Call E(const QString& text) { return {Call::Line, text, otEntireLine}; }
Call B(const QString& text) { return {Call::Line, text, otBeginningOfLine}; }
Call End(quint32 code, TJobEnd how = jeEndedByItself) { return {Call::End, {}, otEntireLine, code, QString(), how}; }
Call Error(const QString& text, const QString& details = QString()) {
  return {Call::Error, text, otEntireLine, 0, app::ApplicationTitle(), jeEndedByItself, details};
}

// Processes events until `done` holds, up to a generous limit.
bool ProcessUntil(const std::function<bool()>& done) {
  return WaitUntil([&] {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return done();
  });
}

// Records every handler call of the runners it is attached to, and the
// error messages, checking that each call comes on the UI thread from the
// right runner.
class Recorder {
 public:
  Recorder() {
    app::SetDetailedErrorPresenter([this](const QString& caption, const QString& text, const QString& details) {
      calls.push_back({Call::Error, text, otEntireLine, 0, caption, jeEndedByItself, details});
      if (afterError) afterError();
    });
  }
  ~Recorder() { app::SetDetailedErrorPresenter(nullptr); }

  void Attach(TDosCommand& runner) {
    runner.OnNewLine = [this, &runner](QObject* sender, const QString& line, TOutputType type) {
      Check(sender, &runner);
      calls.push_back({Call::Line, line, type});
      if (afterLine) afterLine(line);
    };
    runner.OnTerminated = [this, &runner](QObject* sender, quint32 code, TJobEnd how) {
      Check(sender, &runner);
      stillRunning = runner.IsRunning();
      calls.push_back({Call::End, {}, otEntireLine, code, QString(), how});
      ++ends;
      if (afterEnd) afterEnd();
    };
  }
  void Check(QObject* sender, TDosCommand* runner) {
    EXPECT_EQ(sender, runner);
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
  }
  bool WaitForEnds(int n) {
    return ProcessUntil([&] { return ends >= n; });
  }
  bool WaitForLine(const QString& text) {
    return ProcessUntil([&] { return std::find(calls.begin(), calls.end(), E(text)) != calls.end(); });
  }

  std::vector<Call> calls;
  int ends = 0;
  bool stillRunning = true;
  std::function<void(const QString&)> afterLine;
  std::function<void()> afterEnd;
  std::function<void()> afterError;
};

QString ToolLine(const std::string& actions) { return QString::fromStdString(Tool(actions)); }

// Lines are decoded from the system's 8-bit encoding, UTF-8 here: a byte
// that is no UTF-8, and a lead byte without its continuation, each become
// one replacement character.
TEST(TDosCommand, DeliversEveryLineOnTheUiThreadInOrderThenTheEnd) {
  // Lines are read in the system's 8-bit encoding: UTF-8 here, on Windows the
  // ANSI code page that console tools print in (wine's default is 1252).
#ifdef _WIN32
  if (GetACP() != 1252) GTEST_SKIP() << "the expected texts are those of code page 1252";
  const QString utf8Bytes = QStringLiteral(u"\u00C3\u00A9t\u00C3\u00A9");
  const QString invalidUtf8 = QStringLiteral(u"\u00FF\u00C3z");
#else
  const QString utf8Bytes = QStringLiteral(u"\u00e9t\u00e9");
  const QString invalidUtf8 = QStringLiteral(u"\uFFFD\uFFFDz");
#endif
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.CommandLine = ToolLine(R"(out:a\r\nb\n err:c\n out:\xC3\xA9t\xC3\xA9\n out:\xFF\xC3z\n out:d exit:6)");
  runner.Execute();
  EXPECT_TRUE(runner.IsRunning());
  ASSERT_TRUE(recorder.WaitForEnds(1));
  EXPECT_EQ(recorder.calls,
            (std::vector<Call>{E("a"), E("b"), E("c"), E(utf8Bytes), E(invalidUtf8), B("d"), B("d"), End(6)}));
  EXPECT_FALSE(recorder.stillRunning);
  EXPECT_FALSE(runner.IsRunning());
}

TEST(TDosCommand, JobKeepsTheSettingsAndHandlersOfItsStart) {
  Recorder first;
  Recorder second;
  TDosCommand runner(nullptr);
  first.Attach(runner);
  TempDir ack;
  first.afterLine = [&](const QString&) { std::ofstream(ack.path() / "1").put('x'); };
  runner.CommandLine = ToolLine(runner::QuoteArg("ack:" + ack.str()) + R"( out:one\n wait out:two\n)");
  runner.Execute();
  runner.CommandLine = ToolLine(R"(out:other\n)");
  second.Attach(runner);
  ASSERT_TRUE(first.WaitForEnds(1));
  EXPECT_EQ(first.calls, (std::vector<Call>{E("one"), E("two"), End(0)}));
  EXPECT_TRUE(second.calls.empty());
}

TEST(TDosCommand, EmptyCommandLineStartsNothing) {
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.Execute();
  EXPECT_FALSE(runner.IsRunning());
  // A job started afterwards shows that nothing came of the empty one.
  runner.CommandLine = ToolLine(R"(out:x\n)");
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForEnds(1));
  EXPECT_EQ(recorder.calls, (std::vector<Call>{E("x"), End(0)}));
}

TEST(TDosCommand, ErrorsEscapingHandlersAreDropped) {
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  recorder.afterLine = [](const QString& line) {
    if (line == "1") throw std::runtime_error("from the handler");
    throw 42;
  };
  recorder.afterEnd = [] { throw app::Exception("from the end"); };
  runner.CommandLine = ToolLine(R"(out:1\n2\n3\n)");
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForEnds(1));
  EXPECT_EQ(recorder.calls, (std::vector<Call>{E("1"), E("2"), E("3"), End(0)}));  // and no Error
}

struct FailedStartCase {
  const char* name;
  std::string commandLine;
  bool missingFolder;
};
void PrintTo(const FailedStartCase& c, std::ostream* out) { *out << c.name; }

class FailedStart : public ::testing::TestWithParam<FailedStartCase> {};

TEST_P(FailedStart, EndsFirstThenShowsTheErrorAndTheNextStartWorks) {
  TempDir dir;
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  recorder.afterError = [&] {
    // At once, from the message's own handler.
    EXPECT_FALSE(runner.IsRunning());
    runner.CommandLine = ToolLine(R"(out:next\n)");
    runner.CurrentDirectory.clear();
    runner.Execute();
  };
  runner.CommandLine = QString::fromStdString(GetParam().commandLine);
  if (GetParam().missingFolder) runner.CurrentDirectory = QString::fromStdString((dir.path() / "gone").string());
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForEnds(2));
  ASSERT_EQ(recorder.calls.size(), 4u);
  EXPECT_EQ(recorder.calls[0].kind, Call::End);
  EXPECT_EQ(recorder.calls[0].how, jeFailedToStart);
  EXPECT_FALSE(recorder.stillRunning);
  EXPECT_EQ(recorder.calls[1], Error("A required Program doesn't exist."));
  EXPECT_EQ(recorder.calls[2], E("next"));
  EXPECT_EQ(recorder.calls[3], End(0));
}

INSTANTIATE_TEST_SUITE_P(TDosCommand, FailedStart,
                         ::testing::Values(FailedStartCase{"NoSuchProgram", "torvane-no-such-tool --x", false},
                                           FailedStartCase{"WorkingFolderMissing", Tool(R"(out:x\n)"), true}),
                         [](const auto& c) { return std::string(c.param.name); });

// With no thread to run the job, it ends as a start that failed: the box
// keeps its text, and its details say what happened. The next start works.
TEST(TDosCommand, NoThreadForTheJobIsNamedInTheBoxsDetails) {
  struct ThreadsFail {
    ThreadsFail() { runner::faults::SetThreadStartFails(true); }
    ~ThreadsFail() { runner::faults::SetThreadStartFails(false); }
  };
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.CommandLine = ToolLine(R"(out:x\n)");
  {
    ThreadsFail fails;
    runner.Execute();
  }
  ASSERT_TRUE(ProcessUntil([&] { return recorder.calls.size() >= 2; }));
  const QString reason =
      QString::fromStdString(std::make_error_code(std::errc::resource_unavailable_try_again).message());
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].kind, Call::End);
  EXPECT_EQ(recorder.calls[0].how, jeFailedToStart);
  EXPECT_EQ(recorder.calls[1], Error("A required Program doesn't exist.",
                                     QStringLiteral("No thread could be created to run the tool: %1.").arg(reason)));
  EXPECT_FALSE(runner.IsRunning());

  recorder.calls.clear();
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForEnds(2));
  EXPECT_EQ(recorder.calls, (std::vector<Call>{E("x"), End(0)}));
}

#ifndef _WIN32
// In a child process: with no descriptor to spare, the job's end comes, then
// the pipe error. Exits with 0 when so.
[[noreturn]] void PipeFailureChild() {
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.CommandLine = ToolLine(R"(out:x\n)");
  // A whole job first: the sanitizers' runtime needs descriptors for its
  // first look at a type, which it would otherwise take in the job below.
  runner.Execute();
  if (!recorder.WaitForEnds(1)) std::_Exit(2);
  app::ShowException(TCreatePipeError("warm-up"));
  recorder.calls.clear();
  int lowestFree = 0;
  while (fcntl(lowestFree, F_GETFD) != -1) ++lowestFree;
  const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
  setrlimit(RLIMIT_NOFILE, &limit);
  runner.Execute();
  const bool ended = ProcessUntil([&] { return recorder.calls.size() >= 2; });
  const bool ok = ended && recorder.calls.size() == 2 && recorder.calls[0].kind == Call::End &&
                  recorder.calls[1].kind == Call::Error && recorder.calls[1].caption == app::ApplicationTitle() &&
                  !recorder.calls[1].text.isEmpty() && recorder.calls[1].text != "A required Program doesn't exist.";
  std::_Exit(ok ? 0 : 1);
}

TEST(TDosCommand, PipesThatCannotBeCreatedShowTheirOwnError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PipeFailureChild(), ::testing::ExitedWithCode(0), "");
}

// When watching the tool cannot be set up, the box says which call failed
// and the system's text: a missing pidfd_open (an old kernel, a sandbox) in
// the box's text; a shortage (descriptors, memory) or a failure after the
// tool's pidfd_open as a pipe error, with the call and its error in the
// details. No line comes, as no tool ran.
struct WatchFailureCase {
  const char* name;
  int openError;        // pidfd_open fails with it (0: it works)
  int moveError;        // the move of the tool's pidfd fails with it (0: it works)
  const char* details;  // the box's details, "%1" the system's text; nullptr: the text names it
};
void PrintTo(const WatchFailureCase& c, std::ostream* out) { *out << c.name; }

class WatchFailure : public ::testing::TestWithParam<WatchFailureCase> {};

TEST_P(WatchFailure, IsNamedInTheBox) {
  const WatchFailureCase& c = GetParam();
  struct Faults {
    Faults(int open, int move) {
      runner::faults::SetPidfdOpenError(open);
      runner::faults::SetPidfdMoveError(move);
    }
    ~Faults() {
      runner::faults::SetPidfdOpenError(0);
      runner::faults::SetPidfdMoveError(0);
    }
  } faults(c.openError, c.moveError);
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.CommandLine = ToolLine(R"(out:x\n)");
  runner.Execute();
  ASSERT_TRUE(ProcessUntil([&] { return recorder.calls.size() >= 2; }));
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].kind, Call::End);
  EXPECT_EQ(recorder.calls[0].how, jeFailedToStart);
  const QString reason =
      QString::fromStdString(std::generic_category().message(c.openError ? c.openError : c.moveError));
  if (c.details) {
    EXPECT_EQ(recorder.calls[1],
              Error("The pipes to a required program could not be created.", QString::fromUtf8(c.details).arg(reason)));
  } else {
    EXPECT_EQ(recorder.calls[1].kind, Call::Error);
    EXPECT_TRUE(recorder.calls[1].text.startsWith("Tools cannot be run on this system: pidfd_open is not available (" +
                                                  reason + ")."))
        << recorder.calls[1];
    EXPECT_TRUE(recorder.calls[1].details.isEmpty()) << recorder.calls[1];
  }
}

INSTANTIATE_TEST_SUITE_P(
    TDosCommand, WatchFailure,
    ::testing::Values(
        WatchFailureCase{"NoPidfdOpen", ENOSYS, 0, nullptr}, WatchFailureCase{"PidfdOpenForbidden", EPERM, 0, nullptr},
        WatchFailureCase{"OutOfDescriptors", EMFILE, 0, "pidfd_open: %1."},
        WatchFailureCase{"SystemOutOfDescriptors", ENFILE, 0, "pidfd_open: %1."},
        WatchFailureCase{"OutOfMemory", ENOMEM, 0, "pidfd_open: %1."},
        WatchFailureCase{"MoveAfterPidfdOpen", 0, EMFILE,
                         "fcntl(F_DUPFD_CLOEXEC) on the tool's pidfd: %1; the tool was stopped at once."}),
    [](const auto& c) { return std::string(c.param.name); });
#endif

// A failed start goes to the start-failure handler, once, with the runner,
// right after the terminated event; the program's handler shows that very
// message and those details in the box. Without a handler only the
// terminated event comes.
struct HandlerCase {
  const char* name;
  std::string commandLine;  // empty: the helper tool
  bool threadFails;
  int pidfdOpenError;  // POSIX only
  runner::StartFailure kind;
  QString message;  // empty: only its beginning is known, `prefix`
  QString prefix;
  bool withDetails;
};
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class StartFailureHandler : public ::testing::TestWithParam<HandlerCase> {
 protected:
  struct Faults {
    Faults(bool thread, int pidfd) {
      runner::faults::SetThreadStartFails(thread);
      runner::faults::SetPidfdOpenError(pidfd);
    }
    ~Faults() {
      runner::faults::SetThreadStartFails(false);
      runner::faults::SetPidfdOpenError(0);
    }
  };
  // Puts `handler` in place of the program's for the life of the object.
  struct Replaced {
    explicit Replaced(TStartFailureEvent handler) : program(TDosCommand::SetOnStartFailure(std::move(handler))) {}
    ~Replaced() { TDosCommand::SetOnStartFailure(program); }
    TStartFailureEvent program;
  };
  void Start(TDosCommand& runner) {
    const HandlerCase& c = GetParam();
    runner.CommandLine = c.commandLine.empty() ? ToolLine(R"(out:x\n)") : QString::fromStdString(c.commandLine);
    runner.Execute();
  }
  // For the whole test: the worker meets some of them after Execute.
  Faults faults_{GetParam().threadFails, GetParam().pidfdOpenError};
};

TEST_P(StartFailureHandler, GetsTheFailureThatTheBoxShows) {
  const HandlerCase& c = GetParam();
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  std::vector<TStartFailure> failures;
  Replaced replaced([&](QObject* sender, const TStartFailure& failure) {
    EXPECT_EQ(sender, &runner);
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    EXPECT_FALSE(runner.IsRunning());
    ASSERT_EQ(recorder.calls.size(), 1u) << "the terminated event comes first";
    failures.push_back(failure);
    replaced.program(sender, failure);  // the box, as the program shows it
  });
  Start(runner);
  ASSERT_TRUE(ProcessUntil([&] { return recorder.calls.size() >= 2; }));
  QCoreApplication::processEvents(QEventLoop::AllEvents);  // nothing more comes
  ASSERT_EQ(failures.size(), 1u);
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].how, jeFailedToStart);
  const TStartFailure& failure = failures[0];
  EXPECT_EQ(failure.Kind, c.kind);
  if (!c.message.isEmpty()) {
    EXPECT_EQ(failure.Message, c.message);
  }
  EXPECT_TRUE(failure.Message.startsWith(c.prefix)) << failure.Message.toStdString();
  EXPECT_EQ(!failure.Details.isEmpty(), c.withDetails) << failure.Details.toStdString();
  EXPECT_EQ(recorder.calls[1], Error(failure.Message, failure.Details));
}

TEST_P(StartFailureHandler, WithoutOneOnlyTheEndComes) {
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  Replaced replaced(nullptr);
  Start(runner);
  ASSERT_TRUE(recorder.WaitForEnds(1));
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].how, jeFailedToStart);
}

const HandlerCase kHandlerCases[] = {
    {"NoSuchProgram", "torvane-no-such-tool --x", false, 0, runner::StartFailure::Process,
     "A required Program doesn't exist.", "", false},
    {"NoThread", "", true, 0, runner::StartFailure::Process, "A required Program doesn't exist.", "", true},
#ifndef _WIN32
    {"NoPidfdOpen", "", false, ENOSYS, runner::StartFailure::Unsupported, "",
     "Tools cannot be run on this system: pidfd_open is not available (", false},
    {"OutOfDescriptors", "", false, EMFILE, runner::StartFailure::Pipe,
     "The pipes to a required program could not be created.", "", true},
#endif
};

INSTANTIATE_TEST_SUITE_P(TDosCommand, StartFailureHandler, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(TDosCommand, WorkingFolderOfTheJob) {
  TempDir dir;
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.CommandLine = ToolLine("cwd");
  runner.CurrentDirectory = QString::fromStdString(dir.str());
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForEnds(1));
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_TRUE(std::filesystem::equivalent(recorder.calls[0].text.toStdString(), dir.path()));
}

TEST(TDosCommand, StopEndsTheJobWith259) {
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  runner.CommandLine = ToolLine(R"(pid out:ready\n hang)");
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForLine("ready"));
  const long pid = NumberAfter(recorder.calls.at(0).text.toStdString(), "pid ");
  runner.Stop();
  EXPECT_TRUE(runner.IsRunning());  // until its end is reported
  ASSERT_TRUE(recorder.WaitForEnds(1));
  EXPECT_EQ(recorder.calls.back(), End(259, jeStopped));
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_TRUE(GroupGone(pid));
}

TEST(TDosCommand, ExecuteWhileRunningStopsTheOldJobFirst) {
  Recorder old;
  Recorder next;
  TDosCommand runner(nullptr);
  old.Attach(runner);
  runner.CommandLine = ToolLine(R"(pid out:first\n hang)");
  runner.Execute();
  ASSERT_TRUE(old.WaitForLine("first"));
  const long pid = NumberAfter(old.calls.at(0).text.toStdString(), "pid ");
  next.Attach(runner);
  runner.CommandLine = ToolLine(R"(out:second\n)");
  runner.Execute();
  EXPECT_TRUE(runner.IsRunning());
  ASSERT_TRUE(old.WaitForEnds(1));
  ASSERT_TRUE(next.WaitForEnds(1));
  EXPECT_EQ(old.calls, (std::vector<Call>{E(QString("pid %1").arg(pid)), E("first"), End(259, jeStopped)}));
  EXPECT_EQ(next.calls, (std::vector<Call>{E("second"), End(0)}));
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_TRUE(GroupGone(pid));
}

// The lines of one read are handed over a few milliseconds at a time, with
// the event loop turning in between, so that a flooding tool cannot freeze
// the window. The tool prints 200 lines in one write, so they come in one
// read, and the handler takes at least 1 ms a line.
TEST(TDosCommand, ManyLinesOfOneReadLetTheEventLoopTurn) {
  Recorder recorder;
  TDosCommand runner(nullptr);
  recorder.Attach(runner);
  std::string text;
  std::vector<Call> expected;
  for (int i = 0; i < 200; ++i) {
    text += "l" + std::to_string(i) + "\\n";
    expected.push_back(E(QString("l%1").arg(i)));
  }
  expected.push_back(End(0));
  size_t seenWhenTimerRan = 0;
  recorder.afterLine = [&](const QString& line) {
    if (line == "l0") QTimer::singleShot(0, [&] { seenWhenTimerRan = recorder.calls.size(); });
    QThread::msleep(1);
  };
  runner.CommandLine = ToolLine("out:" + text);
  runner.Execute();
  ASSERT_TRUE(recorder.WaitForEnds(1));
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_GT(seenWhenTimerRan, 0u);
  EXPECT_LT(seenWhenTimerRan, 200u) << "the timer waited for the whole read";
}

// Destruction. Each case ends with the tool's group gone, the worker thread
// ended, and no handler called after the runner was destroyed.
class Destroy : public ::testing::Test {
 protected:
#ifndef _WIN32
  void SetUp() override { threads_ = ThreadCount(); }
  void ExpectAllGone(long pid) {
    EXPECT_TRUE(GroupGone(pid));
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads_; })) << "the worker thread did not end";
  }
  int threads_ = 0;
#else
  void ExpectAllGone(long) {}
#endif
  // What is still queued would come now.
  static void Flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
};

TEST_F(Destroy, WhileTheToolRuns) {
  Recorder recorder;
  auto* runner = new TDosCommand(nullptr);
  recorder.Attach(*runner);
  runner->CommandLine = ToolLine(R"(pid fork hang)");
  runner->Execute();
  ASSERT_TRUE(ProcessUntil([&] { return recorder.calls.size() >= 2; }));  // the tool and its child
  const long pid = NumberAfter(recorder.calls.at(0).text.toStdString(), "pid ");
  const size_t seen = recorder.calls.size();
  delete runner;
  ExpectAllGone(pid);
  Flush();
  EXPECT_EQ(recorder.calls.size(), seen);
}

// Deletes the runner when an event of it comes in, before its handlers run.
class DeleteOnDelivery : public QObject {
 public:
  TDosCommand* runner = nullptr;
  bool armed = false;
  bool fired = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (armed && watched == runner && event->type() >= QEvent::User) {
      armed = false;
      fired = true;
      delete runner;
      return true;
    }
    return false;
  }
};

TEST_F(Destroy, WhileADeliveryWaits) {
  TempDir dir;
  Recorder recorder;
  DeleteOnDelivery filter;
  filter.runner = new TDosCommand(nullptr);
  filter.runner->installEventFilter(&filter);
  recorder.Attach(*filter.runner);
  // The second read's lines wait in the queue, their worker waiting for them.
  recorder.afterLine = [&](const QString&) {
    filter.armed = true;
    std::ofstream(dir.path() / "1").put('x');
  };
  filter.runner->CommandLine = ToolLine(runner::QuoteArg("ack:" + dir.str()) + R"( pid wait out:waiting\n hang)");
  filter.runner->Execute();
  ASSERT_TRUE(ProcessUntil([&] { return filter.fired; }));
  ASSERT_EQ(recorder.calls.size(), 1u);
  const long pid = NumberAfter(recorder.calls.at(0).text.toStdString(), "pid ");
  ExpectAllGone(pid);
  Flush();
  EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(Destroy, InsideItsOwnHandler) {
  TempDir dir;
  Recorder recorder;
  auto* runner = new TDosCommand(nullptr);
  recorder.Attach(*runner);
  recorder.afterLine = [&](const QString& line) {
    if (line == "a") delete runner;
  };
  const std::string pidFile = (dir.path() / "pid").string();
  runner->CommandLine = ToolLine(runner::QuoteArg("pidfile:" + pidFile) + R"( out:a\nb\nc\n hang)");
  runner->Execute();
  ASSERT_TRUE(recorder.WaitForLine("a"));
  long pid = 0;
  std::ifstream(pidFile) >> pid;
  ExpectAllGone(pid);
  Flush();
  EXPECT_EQ(recorder.calls, std::vector<Call>{E("a")});
}

TEST(TDosCommand, HandlerMayRunAModalLoop) {
  TempDir ack;
  Recorder outer;
  Recorder inner;
  std::vector<std::string> order;
  TDosCommand first(nullptr);
  TDosCommand second(nullptr);
  outer.Attach(first);
  inner.Attach(second);
  QMessageBox box(QMessageBox::Information, "Torvane", "modal");
  outer.afterLine = [&](const QString& line) {
    order.push_back("first:" + line.toStdString());
    if (line != "a1") return;
    std::ofstream(ack.path() / "1").put('x');  // the first tool prints on now
    second.CommandLine = ToolLine(R"(out:b1\nb2\n)");
    second.Execute();
    box.exec();  // the second job runs and ends meanwhile; the first waits
    order.push_back("closed");
  };
  inner.afterLine = [&](const QString& line) { order.push_back("second:" + line.toStdString()); };
  inner.afterEnd = [&] {
    order.push_back("second:end");
    box.done(0);
  };
  first.CommandLine = ToolLine(runner::QuoteArg("ack:" + ack.str()) + R"( out:a1\n wait out:a2\n)");
  first.Execute();
  ASSERT_TRUE(outer.WaitForEnds(1));
  EXPECT_EQ(order,
            (std::vector<std::string>{"first:a1", "second:b1", "second:b2", "second:end", "closed", "first:a2"}));
  EXPECT_EQ(outer.calls.back(), End(0));
}

#ifndef _WIN32
TEST(TDosCommand, JobsLeaveNoThreadOrDescriptorBehind) {
  const int threads = ThreadCount();
  const int descriptors = OpenDescriptorCount();
  {
    Recorder recorder;
    TDosCommand runner(nullptr);
    recorder.Attach(runner);
    for (int i = 0; i < 5; ++i) {
      runner.CommandLine = ToolLine(R"(out:x\n)");
      runner.Execute();
      runner.CommandLine = "torvane-no-such-tool";
      runner.Execute();
      runner.CommandLine = ToolLine("fork hang");
      runner.Execute();
    }
    runner.Stop();
    ASSERT_TRUE(recorder.WaitForEnds(15));
  }
  EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads; }));
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app::ShowStartFailures();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

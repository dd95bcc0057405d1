#pragma once
// The command runner component: runs one console tool at a time on a worker
// thread and delivers its lines and its end to handlers on the UI thread.
//
// Threads: every member, and every handler, is called on the UI thread; the
// job's worker only posts to it. The runner owns its jobs' state; a handler
// is copied into each job at its start. The start-failure handler is one for
// all runners, owned by the runner's code and set by the program.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "childprocess.h"
#include "outputtype.h"

class TDosCommand;

using TNewLineEvent = std::function<void(QObject* Sender, const QString& NewLine, TOutputType OutputType)>;
// ExitCode is the tool's own code only when How is jeEndedByItself: 259
// after a stop, and no meaning after a failed start.
using TTerminateEvent = std::function<void(QObject* Sender, quint32 ExitCode, TJobEnd How)>;

enum TShowWindow { swHIDE, swSHOWNORMAL };
enum TCreationFlag { fCREATE_NEW_CONSOLE, fCREATE_NO_WINDOW };
enum TReturnCode { rcCRLF, rcLF };

// The text of the message box for a start that failed with `failure`, in the
// user's language; `subject` is the part the runner names in its own text
// (runner::JobEnd::subject: a character, the system's error text), `message`
// the runner's whole English text, used when there is no subject. Empty for
// StartFailure::None.
QString StartFailureText(runner::StartFailure failure, const std::string& subject, const std::string& message);

// A start that failed, as the runner hands it to the start-failure handler.
struct TStartFailure {
  runner::StartFailure Kind = runner::StartFailure::None;  // never None when handed over
  // The text for the user (StartFailureText).
  QString Message;
  // What exactly happened, in English; empty where Message says it all.
  QString Details;
};
using TStartFailureEvent = std::function<void(QObject* Sender, const TStartFailure& Failure)>;

class TDosCommand : public QObject {
  Q_OBJECT
 public:
  explicit TDosCommand(QObject* owner);
  // Stops a running job (its tool and group are killed) without waiting for
  // it; no event of it is delivered afterwards.
  ~TDosCommand() override;

  // Settings, copied when a job starts.
  QString CommandLine;
  QString CurrentDirectory;  // the tool's current folder; empty: the program's
  bool InputToOutput = false;
  int MaxTimeAfterBeginning = 0;
  int MaxTimeAfterLastOutput = 0;
  TShowWindow ShowWindow = swHIDE;
  TCreationFlag CreationFlag = fCREATE_NEW_CONSOLE;
  TReturnCode ReturnCode = rcCRLF;

  TNewLineEvent OnNewLine;
  TTerminateEvent OnTerminated;

  // Starts a job with a copy of CommandLine, the settings and the handlers.
  // Empty CommandLine: nothing happens. A running job is stopped first.
  void Execute();
  // Asks the running job to end; returns at once. Its terminated event
  // reports jeStopped and 259.
  void Stop();
  // A job started by the last Execute has not reported its end yet. Inside
  // OnTerminated: true when the job that ended was replaced by a newer one.
  bool IsRunning() const;

  // The handler of a failed start, for every runner: called with the runner
  // as Sender right after the job's terminated event has returned, when
  // IsRunning is already false (so it may start the next job). The program
  // sets it once at its start (app::ShowStartFailures: the error box); with
  // none, a failed start reports only its terminated event. An error escaping
  // it is dropped. Returns the handler it replaces.
  static TStartFailureEvent SetOnStartFailure(TStartFailureEvent handler);

 private:
  struct Shared;  // one job: its worker's state, its copies of the handlers
  struct Owner;   // what the workers know of this runner
  class JobEvent;
  void customEvent(QEvent* event) override;
  void DeliverLines(JobEvent& event);
  void ReportEnd(JobEvent& event);

  std::shared_ptr<Owner> owner_;
  std::shared_ptr<Shared> current_;          // the running job, until its end is reported
  std::vector<std::weak_ptr<Shared>> jobs_;  // every job not yet ended, stopped ones too
};

#pragma once
// Linux: the termination signals close the program as its window's close
// button does, and a job that stopping would ruin is asked about first.

#include <functional>

class QObject;
class QWidget;

namespace app {

// SIGTERM, SIGINT and SIGHUP close `window` from the event loop as its close
// button does (QWidget::close), after rejecting a dialog shown in front of
// it; the program then ends as after that button, its tools ended and no
// partly converted file left. A second such signal takes its default action
// (the program ends at once; its tools go with it, see the runner's start).
// A later call moves the handling to another window. Nothing on Windows.
//
// While a guarded job runs (GuardJob), SIGINT and SIGHUP close nothing by
// themselves: the job's question is asked instead, once, however many of
// them come while it is open. Yes closes as above; No keeps the job and the
// program, and a later signal asks again. SIGTERM (a logout, a shutdown)
// still closes at once, the job's window noting it in its log first.
void CloseOnTerminationSignals(QWidget* window);

// A job that stopping would ruin (a burn, an erase) and what a signal does to
// it.
struct GuardedJob {
  // Asks the user whether to stop the job and close; true to go on closing.
  std::function<bool()> askToStop;
  // The system ends the program (SIGTERM): a note for the window's log.
  std::function<void()> endedBySystem;
};

// From now until EndGuard(owner), or until `owner` is destroyed, `job` runs.
// A later call replaces the guard.
void GuardJob(QObject* owner, GuardedJob job);
// The job of `owner` has ended; a guard of another owner stays.
void EndGuard(QObject* owner);

}  // namespace app

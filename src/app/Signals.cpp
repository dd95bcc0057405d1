#include "Signals.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

#ifndef Q_OS_WIN
#include <QSocketNotifier>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace app {

#ifndef Q_OS_WIN
namespace {

// The handler only writes the signal's number into this pipe; the event loop
// reads it.
int signalPipe[2] = {-1, -1};

// Set while a guarded job runs: SIGINT and SIGHUP then keep their handler, so
// that a second one comes to the question instead of ending the program.
volatile sig_atomic_t jobGuarded = 0;

void TakeDefaultAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

extern "C" void OnTerminationSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);  // full: a close is on its way already
  // A second such signal while the window closes ends the program at once.
  if (signal == SIGTERM || jobGuarded == 0) TakeDefaultAction(signal);
  errno = saved;
}

QPointer<QSocketNotifier>& Notifier() {
  static QPointer<QSocketNotifier> notifier;
  return notifier;
}

struct Guard {
  QObject* owner = nullptr;
  GuardedJob job;
  QMetaObject::Connection ownerGone;
};

Guard& CurrentGuard() {
  static Guard guard;
  return guard;
}

void ClearGuard() {
  Guard& guard = CurrentGuard();
  QObject::disconnect(guard.ownerGone);
  guard = Guard{};
  jobGuarded = 0;
}

// A signal's question is waiting to be asked or is open.
bool& QuestionPending() {
  static bool pending = false;
  return pending;
}

// What the close button does, with a dialog in front of the window rejected
// first (as its Cancel or Escape would), so that its own event loop ends.
void CloseLikeTheCloseButton(QWidget* window) {
  for (int i = 0; i < 16; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == window) break;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    if (QApplication::activeModalWidget() == modal) modal->hide();
  }
  // From the event loop, once the dialogs' own loops have ended.
  QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
}

void CloseForSignal(QWidget* window, int signal) {
  TakeDefaultAction(signal);
  CloseLikeTheCloseButton(window);
}

void TakeSignal(QWidget* window, int signal) {
  Guard& guard = CurrentGuard();
  if (guard.owner == nullptr) {
    CloseForSignal(window, signal);
    return;
  }
  if (signal == SIGTERM) {
    // Copied: the note may end the guard.
    const std::function<void()> note = guard.job.endedBySystem;
    if (note) note();
    CloseForSignal(window, signal);
    return;
  }
  if (QuestionPending()) return;
  QuestionPending() = true;
  // Asked from the event loop, not from inside the notifier's delivery. A job
  // that has ended by then asks nothing: the signal closes as ever.
  QTimer::singleShot(0, window, [window = QPointer<QWidget>(window), signal] {
    const std::function<bool()> ask = CurrentGuard().owner ? CurrentGuard().job.askToStop : nullptr;
    const bool stop = !ask || ask();
    QuestionPending() = false;
    if (stop && window) CloseForSignal(window, signal);
  });
}

}  // namespace

void CloseOnTerminationSignals(QWidget* window) {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  delete Notifier().data();
  QuestionPending() = false;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
  Notifier() = notifier;
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char bytes[64];
    ssize_t count = 0;
    while ((count = read(signalPipe[0], bytes, sizeof bytes)) > 0) {
      for (ssize_t i = 0; i < count; ++i) TakeSignal(window, static_cast<unsigned char>(bytes[i]));
    }
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void GuardJob(QObject* owner, GuardedJob job) {
  ClearGuard();
  if (owner == nullptr) return;
  Guard& guard = CurrentGuard();
  guard.owner = owner;
  guard.job = std::move(job);
  guard.ownerGone = QObject::connect(owner, &QObject::destroyed, [owner] { EndGuard(owner); });
  jobGuarded = 1;
}

void EndGuard(QObject* owner) {
  if (owner != nullptr && CurrentGuard().owner == owner) ClearGuard();
}
#else
void CloseOnTerminationSignals(QWidget*) {}
void GuardJob(QObject*, GuardedJob) {}
void EndGuard(QObject*) {}
#endif

}  // namespace app

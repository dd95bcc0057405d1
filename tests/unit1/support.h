#pragma once
// Shared pieces of the main window's tests: waiting for a condition, the
// stand-in for vcdimager, and recorders for message boxes and dialogs.

#include <signal.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QRect>
#include <QSize>
#include <cerrno>
#include <functional>
#include <ostream>

#include "app/Application.h"
#include "app/Dialogs.h"

#include "../qt_print.h"
#include "../qt_support.h"

// Readable failures.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

namespace unit1 {

// Generous: the suite also runs under the sanitizers on a loaded machine.
inline constexpr int kWaitMs = 30000;

inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kWaitMs) {
  return qtsupport::WaitFor(condition, timeoutMs);
}

using qtsupport::LogLines;
using qtsupport::ReadFile;
using qtsupport::WriteFile;

// True once the process has ended (a zombie that nobody has reaped yet has
// ended too).
inline bool ProcessGone(qint64 pid) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
  const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
  if (stat.isEmpty()) return true;
  const qsizetype close = stat.lastIndexOf(')');
  return close >= 0 && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// Restores the current folder and PATH of this process when it goes.
class ProcessStateGuard {
 public:
  ProcessStateGuard() : folder_(QDir::currentPath()), path_(qgetenv("PATH")) {}
  ~ProcessStateGuard() {
    QDir::setCurrent(folder_);
    qputenv("PATH", path_);
  }
  ProcessStateGuard(const ProcessStateGuard&) = delete;
  ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

 private:
  QString folder_;
  QByteArray path_;
};

// The stand-in for vcdimager, under the tool's name in a folder of its own
// that comes first in PATH while this object lives.
class FakeImager {
 public:
  explicit FakeImager(const QStringList& script) {
    const QString tool = dir_.filePath(QStringLiteral("vcdimager"));
    ok_ = dir_.isValid() && QFile::copy(QStringLiteral(UNIT1_FAKE_IMAGER), tool) &&
          QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
          WriteFile(dir_.filePath(QStringLiteral("script")), script.join(QLatin1Char('\n')).toUtf8() + '\n');
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + guard_path_);
  }
  ~FakeImager() { qputenv("PATH", guard_path_); }
  FakeImager(const FakeImager&) = delete;
  FakeImager& operator=(const FakeImager&) = delete;

  bool Ready() const { return ok_; }
  QString Folder() const { return dir_.path(); }
  // Lets an "await NAME" of the script go on.
  bool Release(const QString& name) const { return WriteFile(dir_.filePath(name), "go"); }
  bool Started() const { return QFileInfo::exists(dir_.filePath(QStringLiteral("pid"))); }
  qint64 Pid() const { return ReadFile(dir_.filePath(QStringLiteral("pid"))).toLongLong(); }
  QString CurrentFolder() const { return QString::fromUtf8(ReadFile(dir_.filePath(QStringLiteral("cwd")))); }
  QStringList Arguments() const {
    QStringList out;
    const QByteArray data = ReadFile(dir_.filePath(QStringLiteral("argv")));
    for (const QByteArray& arg : data.split('\0')) out << QString::fromUtf8(arg);
    if (!out.isEmpty()) out.removeLast();  // after the last terminator
    return out;
  }

 private:
  QTemporaryDir dir_;
  QByteArray guard_path_ = qgetenv("PATH");
  bool ok_ = false;
};

// Records the error message boxes instead of showing them.
class ErrorRecorder {
 public:
  struct Message {
    QString caption;
    QString text;
  };
  explicit ErrorRecorder(std::function<void()> onMessage = {}) {
    app::SetErrorPresenter([this, onMessage = std::move(onMessage)](const QString& caption, const QString& text) {
      messages.push_back({caption, text});
      if (onMessage) onMessage();
    });
  }
  ~ErrorRecorder() { app::SetErrorPresenter(nullptr); }
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  std::vector<Message> messages;
};

// Answers the file dialogs while it lives.
class DialogAnswers {
 public:
  explicit DialogAnswers(app::DialogAnswerer answerer) { app::SetDialogAnswerer(std::move(answerer)); }
  ~DialogAnswers() { app::SetDialogAnswerer(nullptr); }
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;
};

}  // namespace unit1

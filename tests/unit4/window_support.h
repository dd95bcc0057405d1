#pragma once
// What the burn window's tests share: a program folder holding a stand-in for
// cdrecord, the seams for dialogs and message boxes, waiting for conditions,
// and reading what the stand-in recorded.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Unit4.h"
#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/Signals.h"

namespace unit4 {

// Waits for a condition, running the event loop meanwhile; false when it
// still does not hold after the timeout.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return condition();
    QTest::qWait(5);
  }
  return true;
}

// A process that has ended (gone, or a zombie not yet reaped).
inline bool ProcessEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 || close + 2 >= text.size() || text[close + 2] == 'Z' || text[close + 2] == 'X';
}

// The processes still running whose program lies in `folder` (a folder of
// the test's own): the stand-ins started from it and the children they forked,
// which run under the same command line.
inline std::vector<qint64> RunningFrom(const QString& folder) {
  std::vector<qint64> found;
  const QByteArray prefix = QFile::encodeName(QDir(folder).absolutePath() + QLatin1Char('/'));
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isNumber = false;
    const qint64 pid = entry.toLongLong(&isNumber);
    if (!isNumber || ProcessEnded(pid)) continue;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith(prefix)) found.push_back(pid);
  }
  return found;
}

// Kills what RunningFrom finds, so that a test that finds a survivor leaves
// none behind; how many it killed.
inline size_t KillRunningFrom(const QString& folder) {
  const std::vector<qint64> left = RunningFrom(folder);
  for (const qint64 pid : left) ::kill(static_cast<pid_t>(pid), SIGKILL);
  return left.size();
}

// One run of the stand-in, as it recorded itself.
struct Call {
  qint64 pid = 0;
  QString cwd;
  QStringList args;
};

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

inline QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

class BurnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    InstallRecorder(QStringLiteral(UNIT4_FAKE_RECORDER));
    TForm4::SetProgramFolder(Folder());
    app::SetErrorPresenter([this](const QString&, const QString& text) { errors_ << text; });
    app::SetQuestionPresenter([this](const QString& caption, const QString& text) {
      EXPECT_EQ(caption, app::ApplicationTitle());
      questions_ << text;
      return answerYes_;
    });
    app::SetDialogAnswerer([this](app::TFileDialog& dialog) {
      offered_ << dialog.FileName;
      filters_ << dialog.Filter;
      if (answers_.isEmpty()) {
        ADD_FAILURE() << "a dialog opened that the test did not expect";
        return false;
      }
      const QString answer = answers_.takeFirst();
      if (answer.isNull()) return false;  // Cancel
      dialog.Files = QStringList{answer};
      dialog.FileName = answer;
      return true;
    });
    main_ = std::make_unique<QWidget>();
    main_->setWindowTitle(QStringLiteral("main"));
    main_->setGeometry(200, 150, 399, 372);
    main_->show();
  }

  void TearDown() override {
    delete form_;
    form_ = nullptr;
    // A window ends its tools, and the tools' children, when it goes. Any
    // stand-in of this test still running now outlived it: it is killed
    // here, so that a failing test leaves no process behind.
    if (!WaitFor([&] { return RunningFrom(folder_.path()).empty(); }, 10000)) {
      ADD_FAILURE() << "stand-ins outlived the burn window; killed " << KillRunningFrom(folder_.path());
    }
    main_.reset();
    if (signals_) {
      for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
    }
    app::SetDialogAnswerer(nullptr);
    app::SetErrorPresenter(nullptr);
    app::SetQuestionPresenter(nullptr);
    TForm4::SetProgramFolder(QString());
  }

  // The program folder, with its trailing separator.
  QString Folder() const { return QDir::toNativeSeparators(folder_.path() + QLatin1Char('/')); }
  QString PathOf(const QString& name) const { return folder_.filePath(name); }

  // Puts a program into the program folder under the recorder's name.
  void InstallRecorder(const QString& program) {
    const QString target = PathOf(QStringLiteral("cdrecord"));
    QFile::remove(target);
    ASSERT_TRUE(QFile::link(program, target)) << target.toStdString();
  }

  void Plan(const char* kind, const QByteArray& plan) { WriteFile(PathOf(QString::fromLatin1(kind) + ".plan"), plan); }
  void Touch(const QString& name) { WriteFile(PathOf(name), QByteArray()); }
  bool Exists(const QString& name) const { return QFile::exists(PathOf(name)); }

  std::vector<Call> Calls(const char* kind) const {
    std::vector<Call> calls;
    const QStringList lines = ReadText(PathOf(QString::fromLatin1(kind) + ".calls")).split(QLatin1Char('\n'));
    Call call;
    for (const QString& line : lines) {
      if (line.startsWith(QLatin1String("pid="))) call.pid = line.mid(4).toLongLong();
      else if (line.startsWith(QLatin1String("cwd="))) call.cwd = line.mid(4);
      else if (line.startsWith(QLatin1String("arg="))) call.args << line.mid(4);
      else if (line == QLatin1String("end")) calls.push_back(std::exchange(call, Call{}));
    }
    return calls;
  }
  qint64 ChildOf(const char* kind) const {
    return ReadText(PathOf(QString::fromLatin1(kind) + ".child")).trimmed().toLongLong();
  }

  // Opens the burn window over the main window, which starts the scan.
  TForm4* Open() {
    form_ = new TForm4(main_.get());
    if (signals_) form_->setWindowModality(Qt::ApplicationModal);
    form_->show();
    return form_;
  }

  // Opens the window and waits for the end of a scan that lists `entries`.
  TForm4* OpenWithRecorders(const QByteArray& scanLines, int entries) {
    Plan("scan", "out " + scanLines + "\n");
    Open();
    EXPECT_TRUE(WaitFor([&] { return form_->ComboBox1->currentIndex() == 0 && !form_->DosCommand1->IsRunning(); }));
    EXPECT_EQ(form_->ComboBox1->count(), entries);
    return form_;
  }

  // As in the program: the termination signals close the main window, and
  // the burn window opens modally over it (as by exec).
  void HandleSignalsAsTheProgram() {
    app::CloseOnTerminationSignals(main_.get());
    signals_ = true;
  }

  QStringList Log() const { return form_->Memo1->toPlainText().split(QLatin1Char('\n')); }
  int CountInLog(const QString& line) const { return static_cast<int>(Log().count(line)); }
  bool LogHas(const QString& line) const { return Log().contains(line); }

  bool ButtonsEnabled(bool enabled) const {
    return form_->Button1->isEnabled() == enabled && form_->Button2->isEnabled() == enabled &&
           form_->Button3->isEnabled() == enabled;
  }

  QTemporaryDir folder_;
  std::unique_ptr<QWidget> main_;
  TForm4* form_ = nullptr;
  bool signals_ = false;
  QStringList errors_;
  QStringList questions_;   // the questions asked, in turn
  bool answerYes_ = false;  // the answer to them
  QStringList answers_;     // the dialog's answers in turn; a null string cancels
  QStringList offered_;     // the names that the dialog offered
  QStringList filters_;
};

}  // namespace unit4

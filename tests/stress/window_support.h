#pragma once
// The windows driven end to end with the recording stand-in for the tools:
// a temporary root for every folder of a test, the records of the stand-in's
// runs, answered dialogs, recorded message boxes, and the look for files that
// an injected shell command would have made.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "../qt_print.h"
#include "../qt_support.h"
#include "Unit4.h"
#include "app/Application.h"
#include "app/Dialogs.h"

namespace stress {

// One run of the stand-in, as it recorded itself.
struct ToolRun {
  long pid = 0;
  QString exe;  // the program file that ran
  QString cwd;  // its current folder
  QStringList args;
};

using qtsupport::LogLines;
using qtsupport::WaitFor;

inline QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// The recording stand-in, the place of its records, the seams of the windows,
// and this process's PATH, environment and current folder restored afterwards.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    root = Canonical(root_.path());
    records_ = root + "/records";
    ASSERT_TRUE(QDir().mkpath(records_));
    qputenv("TORVANE_STRESS_RECORDS", QFile::encodeName(records_));
    app::SetErrorPresenter([this](const QString&, const QString& text) { errors << text; });
    app::SetDialogAnswerer([this](app::TFileDialog& dialog) {
      if (answers.empty()) {
        ADD_FAILURE() << "a dialog opened that the test did not answer";
        return false;
      }
      dialog.Files = answers.front();
      answers.pop_front();
      return !dialog.Files.isEmpty();
    });
  }

  void TearDown() override {
    app::SetDialogAnswerer(nullptr);
    app::SetErrorPresenter(nullptr);
    TForm4::SetProgramFolder(QString());
    QDir::setCurrent(savedFolder_);
    qputenv("PATH", savedPath_);
    qunsetenv("TORVANE_STRESS_RECORDS");
    qunsetenv("TORVANE_STRESS_DEVICE");
  }

  // The stand-in itself: what a run through a link to it reports as its file.
  static QString Recorder() { return Canonical(QStringLiteral(STRESS_RECORDER)); }

  // A folder under the root (made with its parents); its path.
  QString MakeFolder(const QString& relative) const {
    QString path = root + "/" + relative;
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
    return path;
  }

  // The stand-in under a tool's name, as a link.
  static void LinkRecorder(const QString& path) {
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(QStringLiteral(STRESS_RECORDER), path)) << path.toStdString();
  }

  // A program planted where none may run: a copy of the stand-in, so that a
  // run of it shows in the records under its own file.
  static void Plant(const QString& path) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(STRESS_RECORDER), path)) << path.toStdString();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  // The runs recorded since the last call, in the order of their process ids
  // (each test waits for one job's end before it starts the next).
  std::vector<ToolRun> TakeNewRuns() {
    std::vector<ToolRun> runs;
    QStringList names = QDir(records_).entryList({"run-*"}, QDir::Files);
    names.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".partial")); });
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.mid(4).toLongLong() < b.mid(4).toLongLong(); });
    for (const QString& name : names) {
      if (seen_.contains(name)) continue;
      seen_.insert(name);
      QFile file(records_ + "/" + name);
      if (!file.open(QIODevice::ReadOnly)) continue;
      QList<QByteArray> fields = file.readAll().split('\0');
      if (!fields.isEmpty()) fields.removeLast();  // after the last NUL
      ToolRun run;
      run.pid = name.mid(4).toLong();
      if (fields.size() >= 2) {
        run.exe = QString::fromUtf8(fields[0]);
        run.cwd = QString::fromUtf8(fields[1]);
        for (qsizetype i = 2; i < fields.size(); ++i) run.args << QString::fromUtf8(fields[i]);
      }
      runs.push_back(run);
    }
    return runs;
  }

  // A burn window over the shown main window, shown itself: its scan starts.
  std::unique_ptr<TForm4> ShowBurnWindow() {
    main_.show();
    auto form = std::make_unique<TForm4>(&main_);
    form->show();
    return form;
  }

  // The scan has ended with the recorder listed and selected.
  static bool RecorderListed(const TForm4& form) {
    return form.ComboBox1->currentIndex() == 0 && !form.DosCommand1->IsRunning();
  }

  // Burns `cue` on the selected recorder, then erases the disc, each job to
  // its end; false when one does not end.
  bool BurnThenErase(TForm4& form, const QString& cue) {
    const qsizetype ends = LogLines(form.Memo1).count("Finish");
    answers.push_back({cue});
    form.Button1->click();
    if (!WaitFor([&] { return LogLines(form.Memo1).count("Finish") == ends + 1; })) return false;
    form.Button2->click();
    return WaitFor([&] { return LogLines(form.Memo1).count("Finish") == ends + 2; });
  }

  // Files that a command slipped into a shell would have made: any file whose
  // name begins with "INJECTED", anywhere under the root or in the current
  // folder.
  QStringList InjectedFiles() const {
    QStringList found;
    const auto filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QDirIterator it(root, filters, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      if (it.fileName().startsWith(QLatin1String("INJECTED"))) found << it.filePath();
    }
    for (const QString& name : QDir::current().entryList({"INJECTED*"}, filters)) found << name;
    return found;
  }

  QString root;                     // canonical path of the test's own folder
  QStringList errors;               // texts of the error message boxes
  std::deque<QStringList> answers;  // the dialogs' answers in turn; empty: Cancel
  QWidget main_;                    // stands for the main window

 private:
  QTemporaryDir root_;
  QString records_;
  QSet<QString> seen_;
  QByteArray savedPath_ = qgetenv("PATH");
  QString savedFolder_ = QDir::currentPath();
};

}  // namespace stress

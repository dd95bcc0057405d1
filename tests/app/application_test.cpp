// The application title, the default error handler, clicks bound through it,
// and the file dialogs' filters.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "../qt_print.h"
#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/Exceptions.h"

namespace {

// Checks the app layer's title, error and dialog functions by calling them directly and comparing
// what comes out. Errors are caught by a presenter that stores the texts in a list instead of
// opening a box. That presenter is shared by the whole process, so tests that install one take it
// out again, and later tests get the real box. Tests of real boxes block inside the call under
// test, so a polling timer reads and answers the box from within its modal loop. The file dialog
// tests search a QFileDialog that is never shown for the parts the app code depends on.
struct TitleCase {
  const char* path;
  const char* title;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its path
// rather than as the raw bytes of two pointers.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.path; }

class TitleTable : public testing::TestWithParam<TitleCase> {};

// Only the last extension goes, and the first character keeps its case: "/opt/Tor.Vane.EXE" loses
// ".EXE" and becomes "Tor.vane", while "tORVANE.Exe" gives "torvane" with its small t.
TEST_P(TitleTable, IsFileNameWithoutExtensionInLowerCaseAfterFirst) {
  EXPECT_EQ(app::ApplicationTitleFor(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

// In the last case the C after \x89 is written \x43 (and c as \x63), because a hex escape takes in
// every hex digit that follows and a plain C would be read as part of it. The "my.app.d" cases
// show that dots in a folder name do not count as an extension.
INSTANTIATE_TEST_SUITE_P(Cases, TitleTable,
                         testing::ValuesIn(std::vector<TitleCase>{
                             {"C:/Program Files/Torvane/TORVANE.EXE", "Torvane"},
                             {"TORVANE.EXE", "Torvane"},
                             {"/usr/local/bin/torvane", "torvane"},
                             {"/opt/Torvane/tORVANE.Exe", "torvane"},
                             {"/opt/TorVane", "Torvane"},
                             {"/opt/Tor.Vane.EXE", "Tor.vane"},
                             {"/opt/my.app.d/TORVANE", "Torvane"},
                             {"/opt/my.app.d/Torvane.bin.exe", "Torvane.bin"},
                             {"/opt/T.EXE", "T"},
                             {"/opt/\xc3\x89\x43LAIR.EXE", "\xc3\x89\x63lair"},
                         }));

// The ErrorHandler tests expect the same literal as caption, so a test program with another title
// needs those changed too.
TEST(Title, OfThisProgram) { EXPECT_EQ(app::ApplicationTitle(), QStringLiteral("app_tests")); }

// Captures what the default error handler would show.
class ErrorHandler : public testing::Test {
 protected:
  struct Shown {
    QString caption, text;
  };
  // In the order of the calls; GoogleTest builds a new fixture for each test, so it starts empty.
  std::vector<Shown> shown;

  void SetUp() override {
    app::SetErrorPresenter([this](const QString& caption, const QString& text) { shown.push_back({caption, text}); });
  }
  // The presenter holds `this`, so it has to go before the fixture is destroyed.
  void TearDown() override { app::SetErrorPresenter(nullptr); }
};

// Only a full stop at the very end counts: "Wait..." stays as it is, while "Why?" becomes "Why?."
// in spite of its question mark.
TEST_F(ErrorHandler, AddsFullStopOnlyWhenMissing) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"A required Program doesn't exist.", "A required Program doesn't exist."},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Wait...", "Wait..."},
      {"Why?", "Why?."},
      {"Folder C:\\Video\\", "Folder C:\\Video\\."},
  };
  for (const auto& [message, text] : cases) app::ShowErrorMessage(message);
  // Fatal on a mismatch, since the loop below indexes `shown` by case number.
  ASSERT_EQ(shown.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(shown[i].text, cases[i].second);
    EXPECT_EQ(shown[i].caption, QStringLiteral("app_tests"));
  }
}

TEST_F(ErrorHandler, ShowsExceptionMessageAsUtf8) {
  // The message is a byte string with characters of two and three bytes; read as Latin-1, each
  // byte would become a character of its own and the comparison would fail.
  app::ShowException(app::Exception("Datei \xe2\x80\x9e\xc3\xa4\xe2\x80\x9c fehlt"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, QString::fromUtf8("Datei \xe2\x80\x9e\xc3\xa4\xe2\x80\x9c fehlt."));
}

TEST_F(ErrorHandler, ExceptionFromClickIsShownAndEventLoopGoesOn) {
  QPushButton button;
  int clicks = 0;
  // Three kinds of throw are tried in turn: the program's own exception, a standard one, and an
  // int, which carries no message and so must appear as "Unknown error.". The fourth click returns
  // normally, hence four clicks but three entries in `shown`.
  app::BindClick(&button, &button, [&clicks] {
    ++clicks;
    if (clicks == 1) throw app::Exception("Disk full");
    if (clicks == 2) throw std::runtime_error("Bad value.");
    if (clicks == 3) throw 42;
  });

  // The clicks come from the event loop, as a user's would; the loop must
  // outlive every exception and reach the last queued event.
  QEventLoop loop;
  bool reachedEnd = false;
  // The test relies on these zero timers firing in the order they were started: four clicks, then
  // the quit.
  for (int i = 0; i < 4; ++i) QTimer::singleShot(0, &button, [&button] { button.click(); });
  QTimer::singleShot(0, &loop, [&] {
    reachedEnd = true;
    loop.quit();
  });
  loop.exec();

  EXPECT_TRUE(reachedEnd);
  EXPECT_EQ(clicks, 4);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, QStringLiteral("Disk full."));
  EXPECT_EQ(shown[1].text, QStringLiteral("Bad value."));
  EXPECT_EQ(shown[2].text, QStringLiteral("Unknown error."));
  EXPECT_EQ(shown[0].caption, QStringLiteral("app_tests"));
}

TEST_F(ErrorHandler, GuardedHandlerWithoutErrorShowsNothing) {
  bool ran = false;
  // The result is checked right after the call, so Guarded must run the function before it
  // returns.
  app::Guarded([&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(shown.empty());
}

// The question box itself: Yes and No with No the default, the title as
// caption; Enter and Escape both answer No. The box is answered from a timer
// once it is up, so nothing waits for a person.
TEST(Question, YesAndNoWithNoTheDefault) {
  struct Answer {
    std::function<void(QMessageBox&)> press;
    bool expected;
  };
  const std::vector<Answer> answers = {
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {[](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
      {[](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
  };
  for (const Answer& answer : answers) {
    // Copies of what the box showed, filled in by the timer, because the checks run only after
    // AskYesNo has returned.
    QString caption, text;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // Stopped before the answer is given, so that a later tick cannot press a second time.
      poll.stop();
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      for (QAbstractButton* button : box->buttons()) buttons << box->standardButton(button);
      // Without a default button the value stays NoButton and the check below fails.
      if (box->defaultButton() != nullptr) defaultButton = box->standardButton(box->defaultButton());
      answer.press(*box);
    });
    poll.start();
    // If the box is still unanswered after 30 seconds it is closed, so that AskYesNo returns and
    // the checks can fail instead of the run hanging. The timer is local to the round, so it
    // cannot close the box of a later one.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(30000);
    EXPECT_EQ(app::AskYesNo(QStringLiteral("Stop it?")), answer.expected);
    EXPECT_EQ(caption, app::ApplicationTitle());
    EXPECT_EQ(text, QStringLiteral("Stop it?"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    // The order of the buttons is not under test; sorted by enum value, Yes (0x4000) comes before
    // No (0x10000).
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    EXPECT_EQ(defaultButton, QMessageBox::No);
  }
}

// The details of an error go with its message, unchanged; errors that are
// not the program's own have none.
TEST(ErrorDetails, ReachThePresenterWithTheMessage) {
  struct Shown {
    QString caption, text, details;
    // Lets the whole list be compared in one EXPECT_EQ below.
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  app::SetDetailedErrorPresenter([&shown](const QString& caption, const QString& text, const QString& details) {
    shown.push_back({caption, text, details});
  });
  app::ShowException(app::Exception("A required Program doesn't exist.", "No thread: \xc3\xa4 gone."));
  app::ShowException(app::Exception("Disk full"));
  app::ShowException(std::runtime_error("Bad value"));
  // The full stop is added to the message only: "Plain" becomes "Plain.", but the details stay
  // "more".
  app::ShowErrorMessage(QStringLiteral("Plain"), QStringLiteral("more"));
  // The presenter refers to the local `shown`, so it must be removed before the test returns.
  app::SetDetailedErrorPresenter(nullptr);
  const QString title = app::ApplicationTitle();
  EXPECT_EQ(shown, (std::vector<Shown>{
                       {title, "A required Program doesn't exist.", QString::fromUtf8("No thread: \xc3\xa4 gone.")},
                       {title, "Disk full.", ""},
                       {title, "Bad value.", ""},
                       {title, "Plain.", "more"},
                   }));
}

// The real box: the message as its text, the details behind its details
// button, and no details button for an error without them. Closed from a
// timer once it is up.
TEST(ErrorDetails, ShownBehindTheBoxsDetailsButton) {
  struct Case {
    app::Exception error;
    QString text, details;
  };
  const std::vector<Case> cases = {
      {app::Exception("A required Program doesn't exist.", "No thread could be created."),
       "A required Program doesn't exist.", "No thread could be created."},
      {app::Exception("Disk full"), "Disk full.", ""},
  };
  for (const Case& c : cases) {
    // The placeholder tells a box that was never read from one with empty details, which the
    // second case expects.
    QString text, details = QStringLiteral("(not seen)");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      poll.stop();
      text = box->text();
      details = box->detailedText();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(30000);
    app::ShowException(c.error);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(details, c.details);
    EXPECT_EQ(icon, QMessageBox::Critical);
  }
}

// The filter is split at each bar into pairs of description and patterns, and semicolons become
// blanks: "MPEG Files" with "*.mpg;*.mpeg" gives "MPEG Files (*.mpg *.mpeg)". An empty filter
// gives an empty list, not one blank entry.
TEST(Dialogs, FilterBecomesQtNameFilters) {
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"MPEG Files|*.mpg;*.mpeg|All files|*.*", {"MPEG Files (*.mpg *.mpeg)", "All files (*.*)"}},
      {"BIN|*.bin", {"BIN (*.bin)"}},
      {"CUE/BIN|*.cue", {"CUE/BIN (*.cue)"}},
      {"", {}},
  };
  for (const auto& [filter, expected] : cases) {
    app::TOpenDialog dialog(nullptr);
    dialog.Filter = filter;
    EXPECT_EQ(dialog.NameFilters(), expected) << filter.toStdString();
  }
}

// The dialogs reach into Qt's widget file dialog by the names of its parts
// (a private slot, object names); a Qt that renamed one would bring back the
// faults they guard against. This fails on such a Qt.
TEST(FileDialogParts, TheQtInUseHasThemAll) {
  QFileDialog dialog;
  // A native dialog would have none of the Qt widgets that are looked up by name.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  EXPECT_EQ(app::MissingFileDialogParts(dialog), QStringList());
}

// Captures the warnings while it lives.
class Warnings {
 public:
  Warnings() { previous_ = qInstallMessageHandler(&Warnings::Handle); }
  // Clearing the list lets the next instance start from zero, which the exact counts in the tests
  // depend on.
  ~Warnings() {
    qInstallMessageHandler(previous_);
    Seen().clear();
  }
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;
  // Static because Qt's message handler is a plain function pointer and cannot carry an object.
  static QStringList& Seen() {
    static QStringList seen;
    return seen;
  }

 private:
  // Messages of other types are dropped while an instance lives; they are not passed on to the
  // previous handler.
  static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) Seen() << text;
  }
  QtMessageHandler previous_;
};

// A part that is not there is named, and the check warns about it.
TEST(FileDialogParts, EachMissingOneIsNamedInAWarning) {
  for (const char* part : {"fileNameEdit", "listView", "treeView", "buttonBox"}) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QObject* child = dialog.findChild<QObject*>(QLatin1String(part));
    ASSERT_NE(child, nullptr) << part;
    // Renaming the child stands in for a Qt that lacks it. Each round has a dialog of its own, so
    // earlier renames do not add up.
    child->setObjectName(QStringLiteral("renamed"));
    EXPECT_EQ(app::MissingFileDialogParts(dialog), QStringList{QLatin1String(part)});
    Warnings warnings;
    EXPECT_FALSE(app::CheckFileDialogParts(dialog));
    ASSERT_EQ(Warnings::Seen().size(), 1) << part;
    EXPECT_TRUE(Warnings::Seen().first().contains(QLatin1String(part))) << Warnings::Seen().first().toStdString();
  }

  // Not Qt's file dialog at all: no slot, no parts.
  QDialog other;
  EXPECT_EQ(app::MissingFileDialogParts(other),
            (QStringList{"_q_autoCompleteFileName(QString)", "fileNameEdit", "listView", "treeView", "buttonBox"}));
  Warnings warnings;
  EXPECT_FALSE(app::CheckFileDialogParts(other));
  // Five parts are missing here, yet a single warning is expected for them together.
  ASSERT_EQ(Warnings::Seen().size(), 1);
  EXPECT_TRUE(Warnings::Seen().first().contains(QLatin1String("_q_autoCompleteFileName")))
      << Warnings::Seen().first().toStdString();
}

// With every part there, the check is quiet.
TEST(FileDialogParts, NoWarningWhenAllAreThere) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  Warnings warnings;
  EXPECT_TRUE(app::CheckFileDialogParts(dialog));
  EXPECT_EQ(Warnings::Seen(), QStringList());
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform plugin on construction. A platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

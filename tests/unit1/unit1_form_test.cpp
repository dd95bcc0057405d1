// The main window: its controls and start state, Add and Out, Make bin with a
// stand-in for vcdimager, the burn window, and closing during a job.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

#include "Unit1.h"
#include "Unit4.h"
#include "form_fixture.h"

using namespace unit1;

namespace {

// ---------------------------------------------------------------------------
// The window and its controls

struct ControlCase {
  const char* name;
  // Compared through QObject::inherits(), so a control of a class derived from this one passes as
  // well.
  const char* kind;
  const char* text;
  // Left, top, width and height, in the coordinates of the form, which is the parent of each
  // control in the table.
  QRect geometry;
};

// The names are looked up as object names with findChild(), so a control renamed in the form must
// be renamed here too. For RadioGroup1 the text is the title of the group box.
const ControlCase kControls[] = {
    {"RadioGroup1", "QGroupBox", "Format", {8, 8, 369, 49}},
    {"Label1", "QLabel", "MPEG Input file", {8, 72, 74, 13}},
    {"Edit1", "QLineEdit", "", {88, 70, 217, 21}},
    {"Button1", "QPushButton", "Add", {307, 71, 75, 25}},
    {"Label2", "QLabel", "Support multiple mpg", {88, 96, 98, 13}},
    {"Label3", "QLabel", "BIN Output file", {8, 122, 69, 13}},
    {"Edit2", "QLineEdit", "", {88, 120, 217, 21}},
    {"Button2", "QPushButton", "Out", {304, 120, 75, 25}},
    {"CheckBox1", "QCheckBox", "use 2336 byte sectors for output", {184, 152, 185, 17}},
    {"Label4", "QLabel", "Label", {8, 162, 26, 13}},
    {"Edit3", "QLineEdit", "VideoCD", {44, 160, 121, 21}},
    {"CheckBox2", "QCheckBox", "update scan data offsets in video", {184, 169, 185, 17}},
    {"Label5", "QLabel", " mpeg2 stream (broken svcd mode)", {203, 184, 166, 13}},
    {"Memo1", "QPlainTextEdit", "", {8, 208, 369, 89}},
    {"Button3", "QPushButton", "Make bin", {32, 304, 75, 25}},
    {"Button5", "QPushButton", "Burn the bin", {168, 304, 75, 25}},
    {"Button4", "QPushButton", "Close", {296, 304, 75, 25}},
};

// Finds the text by trying one Qt base class after another, since QWidget has no common text
// property. A widget of another kind gives "<no text>", which differs from the empty text that
// Edit1 and Memo1 are expected to have, so it cannot pass by accident.
QString TextOf(const QWidget* widget) {
  // QAbstractButton covers the push buttons and the check boxes alike.
  if (auto* w = qobject_cast<const QAbstractButton*>(widget)) return w->text();
  if (auto* w = qobject_cast<const QLabel*>(widget)) return w->text();
  if (auto* w = qobject_cast<const QLineEdit*>(widget)) return w->text();
  if (auto* w = qobject_cast<const QGroupBox*>(widget)) return w->title();
  if (auto* w = qobject_cast<const QPlainTextEdit*>(widget)) return w->toPlainText();
  return QStringLiteral("<no text>");
}

// A label widens to fit its text under a wider font than the one the window
// was drawn with; it keeps its place and height, and never gets narrower.
void ExpectPlaced(const QWidget* widget, const QRect& geometry) {
  if (qobject_cast<const QLabel*>(widget)) {
    EXPECT_EQ(widget->pos(), geometry.topLeft());
    EXPECT_EQ(widget->height(), geometry.height());
    EXPECT_GE(widget->width(), geometry.width());
    // The width must also hold the whole text in the font really in use, or the end of the label
    // would be cut off.
    EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(TextOf(widget)));
  } else {
    EXPECT_EQ(widget->geometry(), geometry);
  }
}

TEST_F(Form1Test, EveryControlWithKindTextPlaceAndSize) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* widget = form().findChild<QWidget*>(QLatin1String(c.name));
    // Stops the test here, because the checks below dereference the pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &form());
    EXPECT_TRUE(widget->inherits(c.kind)) << widget->metaObject()->className();
    EXPECT_EQ(TextOf(widget), QString::fromUtf8(c.text));
    ExpectPlaced(widget, c.geometry);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isEnabled());
  }
  // The controls keep their places when the window is resized.
  form().resize(700, 600);
  // Lets the resize event and whatever it triggers run first; a control that moved with the window
  // would otherwise still be at its old place when it is measured.
  QCoreApplication::processEvents();
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    ExpectPlaced(form().findChild<QWidget*>(QLatin1String(c.name)), c.geometry);
  }
}

TEST_F(Form1Test, WindowCaptionPlaceSizeAndFont) {
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Torvane 1.02"));
  EXPECT_EQ(form().objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(Form1, &form());
  // The outer size, with whatever frame the platform reports.
  EXPECT_EQ(form().frameGeometry(), QRect(343, 244, 399, 372));
  // windowHandle() is null until the widget has a native window, so this needs a form that has
  // already been created on the platform.
  const QMargins frame = form().windowHandle()->frameMargins();
  // The inner size is the outer 399 x 372 less the frame. With margins of 1 left, right and below
  // and 20 above, it would be 397 x 351; with no frame it is 399 x 372 itself.
  EXPECT_EQ(form().size(), QSize(399 - frame.left() - frame.right(), 372 - frame.top() - frame.bottom()));
  // Sizeable.
  EXPECT_EQ(form().minimumSize(), QSize(0, 0));
  // QWIDGETSIZE_MAX is Qt's default and means that no maximum is set. A window of fixed size would
  // have equal minimum and maximum sizes.
  EXPECT_EQ(form().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  const QFont font = form().Label1->font();
  EXPECT_EQ(font.pointSize(), 8);
  // The family is compared just where the font is installed, so the test does not depend on the
  // fonts of the machine.
  if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive)) {
    EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
  }
}

TEST_F(Form1Test, StartState) {
  ASSERT_EQ(form().RadioGroup1->Count(), 4);
  const char* items[] = {"VCD 1.1", "VCD 2.0", "SVCD", "HQVCD"};
  for (int i = 0; i < 4; ++i) {
    QRadioButton* item = form().RadioGroup1->Item(i);
    EXPECT_EQ(item->text(), QLatin1String(items[i]));
    // Exactly the item at index 1, "VCD 2.0", is checked at the start.
    EXPECT_EQ(item->isChecked(), i == 1) << i;
    // Four columns: one row, left to right, inside the group.
    EXPECT_TRUE(form().RadioGroup1->rect().contains(item->geometry())) << i;
    if (i > 0) {
      EXPECT_EQ(item->y(), form().RadioGroup1->Item(0)->y());
      // QRect::right() is x + width - 1, so items that touch edge to edge pass: one at x 10 that
      // is 80 wide has its right at 89, and the next may start at 90.
      EXPECT_GE(item->x(), form().RadioGroup1->Item(i - 1)->geometry().right());
    }
  }
  EXPECT_EQ(form().RadioGroup1->ItemIndex(), 1);
  EXPECT_FALSE(form().CheckBox1->isChecked());
  EXPECT_FALSE(form().CheckBox2->isChecked());
  EXPECT_EQ(form().Edit3->text(), QStringLiteral("VideoCD"));
  EXPECT_TRUE(form().Edit1->text().isEmpty());
  EXPECT_TRUE(form().Edit2->text().isEmpty());
  EXPECT_TRUE(form().Memo1->toPlainText().isEmpty());

  EXPECT_TRUE(form().Edit1->isReadOnly());
  EXPECT_FALSE(form().Edit2->isReadOnly());
  EXPECT_FALSE(form().Edit3->isReadOnly());
  EXPECT_FALSE(form().Memo1->isReadOnly());
  EXPECT_EQ(form().Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form().Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(form().Label5->buddy(), nullptr);
  // As a child of the form, DosCommand1 is deleted by Qt along with it.
  EXPECT_EQ(form().DosCommand1->parent(), &form());
}

TEST_F(Form1Test, TabOrder) {
  form().activateWindow();
  // Keyboard focus belongs to the active window; without this wait focusWidget() could still be
  // null.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form(), kWaitMs));
  // The walk starts on the checked item, because that is where Tab lands when it comes back to a
  // group of radio buttons.
  form().RadioGroup1->Item(1)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form().RadioGroup1->Item(1); }));

  // RadioGroup1 stands at both ends to show that Tab goes round from Button5 to the start.
  const QStringList expected = {"RadioGroup1", "Edit1", "Button1", "Edit2",     "Button2", "Edit3",      "Button3",
                                "CheckBox1",   "Memo1", "Button4", "CheckBox2", "Button5", "RadioGroup1"};
  QStringList seen;
  for (int i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Inside the group the focus is on a radio button, not on the box, so the name of its parent
    // is recorded.
    seen << (qobject_cast<QRadioButton*>(focus) ? focus->parentWidget()->objectName() : focus->objectName());
    // Sent to the widget that has the focus now, which moves it on for the next pass. A
    // QPlainTextEdit takes Tab as text by default, so the order after Memo1 holds just when that
    // box passes Tab on; otherwise Memo1 would be seen again.
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(Form1Test, LogWrapsLongLinesWithoutScrollBars) {
  const QString longLine(2000, QLatin1Char('x'));
  // Hands the line straight to the output handler, so no tool has to run.
  form().DosCommand1NewLine(form().DosCommand1, longLine, otEntireLine);
  QCoreApplication::processEvents();
  // Wrapping is a matter of display: the 2000 characters stay a single line of the log.
  EXPECT_EQ(Log(), QStringList{longLine});
  EXPECT_FALSE(form().Memo1->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(form().Memo1->verticalScrollBar()->isVisible());
  // Wrapped: the one line takes more than one row of the box.
  const QRectF block =
      form().Memo1->document()->documentLayout()->blockBoundingRect(form().Memo1->document()->firstBlock());
  EXPECT_GT(block.height(), 3 * form().Memo1->fontMetrics().height());
}

TEST_F(Form1Test, InputListCannotBeTyped) {
  ChooseInputs({"/clips/a.mpg"});
  const QString before = form().Edit1->text();
  form().Edit1->setFocus();
  QTest::keyClicks(form().Edit1, "typed");
  QTest::keyClick(form().Edit1, Qt::Key_Backspace);
  // Select all followed by Delete would empty a field that can be edited, even if single keys had
  // done nothing.
  QTest::keyClick(form().Edit1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form().Edit1, Qt::Key_Delete);
  EXPECT_EQ(form().Edit1->text(), before);
}

// ---------------------------------------------------------------------------
// Add and Out

// The Add dialog's filters: MPEG files, then every file that Torvane takes,
// then all files.
const QString kMediaPatterns = QStringLiteral(
    "*.mpg;*.mpeg;*.vob;*.m2v;*.mp4;*.m4v;*.mov;*.3gp;*.3g2;*.mts;*.m2ts;*.ts;*.dv;*.mkv;*.webm;*.avi;*.divx;*.wmv;"
    "*.asf;*.flv;*.ogv;*.rm;*.rmvb;*.mp3;*.m4a;*.aac;*.wav;*.flac;*.ogg;*.opus;*.wma");
// Name and pattern pairs separated by "|", so FilterIndex counts pairs from 1: MPEG files are 1,
// video and sound files 2, all files 3. It is built from kMediaPatterns, which must stay defined
// above it in this file to be initialized first.
const QString kAddFilter = QStringLiteral("MPEG Files|*.mpg;*.mpeg|Video and sound files|") + kMediaPatterns +
                           QStringLiteral("|All files|*.*");

// What a file dialog held at the moment it was opened, copied before the answer changes it.
struct Seen {
  app::TFileDialog::Kind kind;
  QString filter;
  int filterIndex;
  QString fileName;
  bool multi;
};

TEST_F(Form1Test, AddQuotesTheChosenFilesReplacesAndKeepsOnCancel) {
  std::vector<Seen> seen;
  QStringList answer;
  int answerFilter = 1;
  bool cancel = false;
  DialogAnswers answers([&](app::TFileDialog& dialog) {
    // Recorded before the answer is written below, so each entry shows what the form itself had
    // put into the dialog.
    seen.push_back({dialog.DialogKind(), dialog.Filter, dialog.FilterIndex, dialog.FileName, dialog.AllowMultiSelect});
    // Cancel leaves Files and FilterIndex as they were, and the false result tells the form that
    // nothing was chosen.
    if (cancel) return false;
    dialog.Files = answer;
    dialog.FilterIndex = answerFilter;
    return true;
  });

  answer = {"/clips/b.mpg", "/clips/a.mpg", "/my clips/say \"hi\".mpeg"};
  answerFilter = 2;
  form().Button1->click();
  // The order of the selection is kept, b before a, and a quote inside a name is escaped with a
  // backslash so that it does not end the quoted name.
  EXPECT_EQ(form().Edit1->text(), QStringLiteral(R"("/clips/b.mpg" "/clips/a.mpg" "/my clips/say \"hi\".mpeg")"));

  answer = {"/clips/c.mpg"};
  answerFilter = 1;
  form().Button1->click();
  EXPECT_EQ(form().Edit1->text(), QStringLiteral(R"("/clips/c.mpg")"));

  cancel = true;
  form().Button1->click();
  EXPECT_EQ(form().Edit1->text(), QStringLiteral(R"("/clips/c.mpg")"));

  // Guards the indexing of seen below; the cancelled opening counts as well.
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.kind, app::TFileDialog::Kind::Open);
    EXPECT_EQ(s.filter, kAddFilter);
    EXPECT_TRUE(s.multi);
  }
  // First opening: the first filter, no name; then the last filter and the
  // first file of the last selection.
  EXPECT_EQ(seen[0].filterIndex, 1);
  EXPECT_EQ(seen[0].fileName, QString());
  // The 2 and "/clips/b.mpg" come from the first answer, which named three files and set the
  // filter to 2.
  EXPECT_EQ(seen[1].filterIndex, 2);
  EXPECT_EQ(seen[1].fileName, QStringLiteral("/clips/b.mpg"));
  EXPECT_EQ(seen[2].filterIndex, 1);
  EXPECT_EQ(seen[2].fileName, QStringLiteral("/clips/c.mpg"));
  // The same filter in Qt's form: the patterns stand in parentheses, separated by spaces instead
  // of semicolons.
  EXPECT_EQ(form().OpenDialog1->NameFilters(),
            (QStringList{QStringLiteral("MPEG Files (*.mpg *.mpeg)"),
                         QStringLiteral("Video and sound files (") + kMediaPatterns.split(';').join(' ') + ')',
                         QStringLiteral("All files (*.*)")}));
}

TEST_F(Form1Test, OutTakesTheNameAsChosenAndKeepsOnCancel) {
  std::vector<Seen> seen;
  QString answer;
  bool cancel = false;
  DialogAnswers answers([&](app::TFileDialog& dialog) {
    seen.push_back({dialog.DialogKind(), dialog.Filter, dialog.FilterIndex, dialog.FileName, dialog.AllowMultiSelect});
    if (cancel) return false;
    dialog.Files = {answer};
    return true;
  });

  // Text typed beforehand shows that a chosen name replaces it, and further down that a cancelled
  // dialog leaves it alone.
  form().Edit2->setText(QStringLiteral("typed by hand"));
  answer = QStringLiteral("/video/holiday");
  form().Button2->click();
  EXPECT_EQ(form().Edit2->text(), QStringLiteral("/video/holiday"));  // no extension added

  form().Edit2->setText(QStringLiteral("typed again"));
  cancel = true;
  form().Button2->click();
  EXPECT_EQ(form().Edit2->text(), QStringLiteral("typed again"));

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, app::TFileDialog::Kind::Save);
  EXPECT_EQ(seen[0].filter, QStringLiteral("BIN|*.bin"));
  EXPECT_FALSE(seen[0].multi);
  EXPECT_EQ(seen[0].fileName, QString());
  EXPECT_EQ(seen[1].fileName, QStringLiteral("/video/holiday"));  // the last chosen, not the typed text
}

// ---------------------------------------------------------------------------
// Make bin

// Runs a Make bin that must start, to its end. A tool started wrongly before
// it shows by then: it has ended and left its line in the log, or it still
// ran when this one was asked for and so was the only one to run.
void ExpectOnlyAProperMakeBinToStart(TForm1& form, const FakeImager& tool) {
  // A fresh folder that exists, so changing to it succeeds; it is removed when the function
  // returns.
  QTemporaryDir out;
  {
    DialogAnswers answers([](app::TFileDialog& dialog) {
      dialog.Files = {QStringLiteral("/clips/proper.mpg")};
      return true;
    });
    // Adding replaces the input list, so inputs left by the refused attempts do not reach this
    // run.
    form.Button1->click();
  }
  form.Edit2->setText(out.filePath(QStringLiteral("proper")));
  form.Button3->click();
  ASSERT_TRUE(WaitFor([&] { return LogLines(form.Memo1).contains(QStringLiteral("Finish")); }));
  // The whole log is compared: a second "ran" would come from a tool started by an earlier,
  // refused click.
  EXPECT_EQ(LogLines(form.Memo1), (QStringList{"ran", "Finish"}));
  // Ties the recorded arguments to this run, as the earlier attempts used other inputs.
  EXPECT_TRUE(tool.Arguments().contains(QStringLiteral("/clips/proper.mpg")))
      << tool.Arguments().join('|').toStdString();
}

TEST_F(Form1Test, MakeBinNeedsInputsAndOutput) {
  FakeImager tool({"out ran\\n"});
  ASSERT_TRUE(tool.Ready());
  struct Case {
    QStringList inputs;
    QString output;
  };
  // Inputs without output, output without inputs, and neither; each must be refused without a line
  // in the log.
  for (const Case& c : {Case{{}, "/tmp/x"}, Case{{"/clips/a.mpg"}, ""}, Case{{}, ""}}) {
    // ChooseInputs is skipped for an empty list, so without this the third case would still hold
    // "/clips/a.mpg" from the second.
    form().Edit1->clear();
    if (!c.inputs.isEmpty()) ChooseInputs(c.inputs);
    form().Edit2->setText(c.output);
    form().Button3->click();
    // Gives a start that was merely queued by the click the chance to show before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form().Button3->isEnabled());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(form().DosCommand1->IsRunning());
  }
  // The checks in the loop look once, right after the click, and could miss a tool that starts
  // late; a full run afterwards brings it to light.
  ExpectOnlyAProperMakeBinToStart(form(), tool);
}

TEST_F(Form1Test, OutputFolderThatCannotBeMadeCurrentStartsNothing) {
  FakeImager tool({"out ran\\n"});
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir base;
  // An ordinary file, so that "plain file/" below names something that exists but is no folder, a
  // different failure from the missing one.
  ASSERT_TRUE(WriteFile(base.filePath(QStringLiteral("plain file")), "x"));
  const QString before = QDir::currentPath();
  ChooseInputs({"/clips/a.mpg"});
  for (const QString& folder :
       {base.filePath(QStringLiteral("missing/")), base.filePath(QStringLiteral("plain file/"))}) {
    SCOPED_TRACE(folder.toStdString());
    // A new recorder for each folder, so the count of one message below applies to this attempt
    // alone.
    ErrorRecorder errors;
    form().Edit2->setText(folder + QStringLiteral("holiday.bin"));
    form().Button3->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.messages.size(), 1u);
    // The message must quote the folder with its closing slash, as typed, and without the file
    // name "holiday.bin".
    EXPECT_TRUE(errors.messages[0].text.contains(QLatin1Char('"') + folder + QLatin1Char('"')))
        << errors.messages[0].text.toStdString();
    EXPECT_TRUE(errors.messages[0].text.endsWith(QLatin1Char('.')));
    EXPECT_TRUE(form().Button3->isEnabled());
    EXPECT_FALSE(form().DosCommand1->IsRunning());
    // A failed attempt must not move the program's current folder, on which relative paths depend.
    EXPECT_EQ(QDir::currentPath(), before);
  }
  // The failure is told through the error message and leaves nothing in the log.
  EXPECT_TRUE(Log().isEmpty());
  ExpectOnlyAProperMakeBinToStart(form(), tool);
}

// ---------------------------------------------------------------------------
// Close and the burn window

TEST_F(Form1Test, CloseBoxEndsTheProgramWithoutAQuestion) {
  ErrorRecorder errors;
  // The form is used again after closing, so closing must hide the window and not delete it.
  EXPECT_EQ(RunEventLoop([&] { form().close(); }), 0);
  EXPECT_FALSE(form().isVisible());
  EXPECT_TRUE(errors.messages.empty());
}

}  // namespace

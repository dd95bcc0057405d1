// The burn window as it opens: its controls, their places and start state,
// the tab order, and what the log does with lines typed by hand.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>

#include "window_support.h"

namespace unit4 {
namespace {

// One row of expected control state. A null text means the control has no text to compare, while
// an empty string demands that the control shows nothing.
struct ControlCase {
  const char* name;
  const char* kind;
  const char* text;
  QRect geometry;
};

class BurnWindowLayout : public BurnWindowTest {};

TEST_F(BurnWindowLayout, ControlsStandWhereTheyBelong) {
  Plan("scan", "hang\n");
  Open();
  const ControlCase controls[] = {
      {"Label1", "QLabel", "Device:", QRect(13, 13, 37, 13)},
      {"ComboBox1", "QComboBox", "", QRect(56, 10, 313, 21)},
      {"Memo1", "QPlainTextEdit", "", QRect(8, 35, 385, 97)},
      {"ProgressBar1", "QProgressBar", nullptr, QRect(8, 136, 385, 17)},
      {"CheckBox1", "QCheckBox", "Overburn", QRect(16, 160, 73, 17)},
      {"Button1", "QPushButton", "Open and Burn", QRect(32, 191, 89, 25)},
      {"Button2", "QPushButton", "Erase the CD", QRect(176, 191, 75, 25)},
      {"Button3", "QPushButton", "Close", QRect(304, 191, 75, 25)},
  };
  // The table drives every check in the loop, and the trace names the control in a failure. A
  // control missing under its object name ends the test there, since the following lines
  // dereference it.
  for (const ControlCase& c : controls) {
    SCOPED_TRACE(c.name);
    auto* widget = form_->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    // className() gives the exact class, so a subclass with its own Q_OBJECT would fail here even
    // though qobject_cast would accept it.
    EXPECT_STREQ(widget->metaObject()->className(), c.kind);
    if (widget == form_->Label1) {
      // An auto-sized label: at its place, at least as large, never clipped.
      EXPECT_EQ(widget->pos(), c.geometry.topLeft());
      EXPECT_GE(widget->width(), c.geometry.width());
      EXPECT_GE(widget->height(), c.geometry.height());
      EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(form_->Label1->text()));
      // right() is left + width - 1: at x 13 the minimum width 37 ends at 49, and the label may
      // grow to width 44, ending at 56, before it fails.
      EXPECT_LE(widget->geometry().right(), form_->ComboBox1->geometry().left());
    } else {
      EXPECT_EQ(widget->geometry(), c.geometry);
    }
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isEnabled());
    // pointSize() is -1 for a font sized in pixels, so such a font fails too.
    EXPECT_EQ(widget->font().pointSize(), 8);
    if (!c.text) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) text = combo->currentText();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) text = memo->toPlainText();
    EXPECT_EQ(text, QString::fromLatin1(c.text));
  }

  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Burn CUE/BIN"));
  EXPECT_EQ(form_->frameGeometry().size(), QSize(418, 260));
  // The two centres may differ by 2 pixels in total, x and y offsets added, which leaves room for
  // integer rounding of each centre.
  EXPECT_LE((form_->frameGeometry().center() - main_->frameGeometry().center()).manhattanLength(), 2);
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowMinMaxButtonsHint);

  EXPECT_FALSE(form_->ComboBox1->isEditable());
  EXPECT_EQ(form_->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form_->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_FALSE(form_->Memo1->isReadOnly());
  EXPECT_EQ(form_->ProgressBar1->minimum(), 0);
  EXPECT_EQ(form_->ProgressBar1->maximum(), 100);
  // A new QProgressBar reports -1 until a value is set, so 0 must have been set explicitly.
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_FALSE(form_->ProgressBar1->isTextVisible());
  EXPECT_FALSE(form_->CheckBox1->isChecked());
  EXPECT_FALSE(form_->FixatingFlag());
  EXPECT_EQ(form_->OpenDialog1->Filter, QStringLiteral("CUE/BIN|*.cue"));
}

TEST_F(BurnWindowLayout, TabOrderRunsFromTheLogToOverburn) {
  Plan("scan", "hang\n");
  Open();
  QStringList chain;
  QWidget* w = form_->Memo1;
  // The focus chain is a ring that also holds widgets Tab never stops at, such as labels. The walk
  // goes once round from the log and keeps the visible tab stops of this window.
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->window() == form_) chain << w->objectName();
    w = w->nextInFocusChain();
  } while (w != form_->Memo1);
  const QStringList expected{"Memo1", "ComboBox1", "Button1", "Button2", "Button3", "CheckBox1"};
  EXPECT_EQ(chain.mid(0, expected.size()), expected);
  EXPECT_EQ(chain.size(), expected.size());
  // Tab in the log moves on instead of typing a tab.
  EXPECT_TRUE(form_->Memo1->tabChangesFocus());
}

TEST_F(BurnWindowLayout, EscapeDoesNotCloseTheWindow) {
  Plan("scan", "hang\n");
  Open();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so visibility can be checked at once.
  QCoreApplication::sendEvent(form_, &escape);
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(BurnWindowLayout, ProgramFolderIsTheExecutablesFolderByDefault) {
  // The folder is a static setting that outlives a single window, so it is reset before being
  // read.
  TForm4::SetProgramFolder(QString());
  // Where the build put this test program.
  EXPECT_EQ(TForm4::ProgramFolder(), QStringLiteral(UNIT4_TEST_FOLDER "/"));
}

// Lines typed into the log are read like the recorder's.
struct TypedCase {
  const char* name;
  const char* typed;  // appended to the log's last line by hand
  bool fixatingBefore;
  // A maximum of 80 with a value of 40 means that the typed line left the starting bar alone.
  int maximum;  // the bar afterwards
  int value;
  bool fixatingAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in TypedCase's namespace.
// Failures then print the case name instead of raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedLines : public BurnWindowTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedLines, MoveTheBarAsTheRecordersDo) {
  const TypedCase& c = GetParam();
  Plan("scan", "hang\n");
  Open();
  // Start from a known bar: 40 of 80.
  QTextCursor cursor(form_->Memo1->document());
  // This cursor stays behind whatever it inserts, so each later insertText appends to the log.
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("Track 01:   40 of   80 MB written"));
  // The bar has to move within the edit itself, as no events are processed in between. These are
  // assertions because the cases that expect no change rely on 80 and 40.
  ASSERT_EQ(form_->ProgressBar1->maximum(), 80);
  ASSERT_EQ(form_->ProgressBar1->value(), 40);
  if (c.fixatingBefore) {
    cursor.insertText(QStringLiteral("\nFixating..."));
    ASSERT_TRUE(form_->FixatingFlag());
  }
  cursor.insertText(QStringLiteral("\n"));
  // One insert per character makes each prefix of the line a separate edit. In
  // TooLargeLeavesTheBar the text passes through "1 of 9", so an unfinished line must not move the
  // bar, or the final 80 and 40 would be lost.
  for (const char* p = c.typed; *p; ++p) cursor.insertText(QString(QLatin1Char(*p)));
  EXPECT_EQ(form_->ProgressBar1->maximum(), c.maximum);
  EXPECT_EQ(form_->ProgressBar1->value(), c.value);
  EXPECT_EQ(form_->FixatingFlag(), c.fixatingAfter);
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('|').toStdString();
}

// The lambda turns each name into part of the test's name, so names must be unique and use only
// letters, digits and underscores. 900 of 650 expects 650 because the count is capped at the
// total; 99999999999 exceeds a 32-bit int, so that line is ignored.
INSTANTIATE_TEST_SUITE_P(
    Log, TypedLines,
    ::testing::Values(
        // Every keystroke is read; the last one completes the line.
        TypedCase{"ProgressLine", "Track 01: 12 of 650 MB written", false, 650, 12, false},
        TypedCase{"DoneAboveTotalFillsTheBar", "Track 01: 900 of 650 MB written", false, 650, 650, false},
        TypedCase{"NoDigitsLeaveTheBar", "Track 01: of MB written", false, 80, 40, false},
        TypedCase{"NoOfLeavesTheBar", "Track 01: 300 MB written", false, 80, 40, false},
        TypedCase{"TooLargeLeavesTheBar", "Track 01: 1 of 99999999999 MB written", false, 80, 40, false},
        TypedCase{"AfterFixatingNothingMoves", "Track 01: 12 of 650 MB written", true, 80, 40, true},
        TypedCase{"FixatingTyped", "Fixating", false, 80, 40, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(BurnWindowLayout, ZeroTotalShowsAnEmptyBarNotABusyOne) {
  Plan("scan", "hang\n");
  Open();
  form_->Memo1->setPlainText(QStringLiteral("Track 01:    0 of    0 MB written"));
  // QProgressBar shows a busy animation when minimum and maximum are both 0, so a zero total still
  // needs a maximum above the minimum.
  EXPECT_GT(form_->ProgressBar1->maximum(), form_->ProgressBar1->minimum());
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  form_->Memo1->setPlainText(QStringLiteral("Track 01:    1 of    0 MB written"));
  // One of zero counts as done above the total, so it fills the bar, whatever maximum stands in
  // for zero.
  EXPECT_EQ(form_->ProgressBar1->value(), form_->ProgressBar1->maximum());
}

TEST_F(BurnWindowLayout, EditsReadTheLastLineOnly) {
  Plan("scan", "hang\n");
  Open();
  form_->Memo1->setPlainText(QStringLiteral("Track 01: 5 of 50 MB written\nsomething else"));
  // The progress line is not the last one, so the maximum stays at its opening 100.
  EXPECT_EQ(form_->ProgressBar1->maximum(), 100);
  // A final line end is not a line of its own.
  form_->Memo1->setPlainText(QStringLiteral("x\nTrack 01: 5 of 50 MB written\n"));
  EXPECT_EQ(form_->ProgressBar1->maximum(), 50);
  EXPECT_EQ(form_->ProgressBar1->value(), 5);
  // The log emptied by hand changes nothing.
  form_->Memo1->clear();
  // 50 and 5 are left over from the previous step, so these checks depend on its order.
  EXPECT_EQ(form_->ProgressBar1->maximum(), 50);
  EXPECT_EQ(form_->ProgressBar1->value(), 5);
}

}  // namespace
}  // namespace unit4

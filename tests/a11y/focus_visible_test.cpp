// Keyboard users see where the focus is: walking a window with Tab, every
// control that takes the focus looks different with it than without it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "Unit1.h"
#include "Unit4.h"
#include "app/Application.h"

namespace {

QImage Shot(QWidget* window) {
  QCoreApplication::processEvents();
  return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ between two shots inside a rectangle of the window.
int ChangedPixels(const QImage& before, const QImage& after, const QRect& area) {
  int changed = 0;
  const QRect inside = area.intersected(before.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
  return changed;
}

// Tabs once round the window from `first`; each control the focus reaches
// must change where it stands, by more than a caret. Returns the controls in the order reached.
QStringList WalkAndCompare(QWidget* window, QWidget* first) {
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  first->setFocus(Qt::TabFocusReason);
  QStringList reached;
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, first);
  if (focus == nullptr) return reached;
  // Once round, and the first control once more, now reached by Tab.
  for (int step = 0; step < 20; ++step) {
    const QImage before = Shot(window);
    QTest::keyClick(focus, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (next == nullptr || next == focus) {
      ADD_FAILURE() << "Tab did not move the focus from " << focus->objectName().toStdString();
      break;
    }
    const QImage after = Shot(window);
    const QRect area(next->mapTo(window, QPoint(0, 0)), next->size());
    // More than a caret: a caret alone (one line high, a pixel wide) is
    // too thin to find the focus by.
    EXPECT_GT(ChangedPixels(before, after, area), next->height())
        << next->objectName().toStdString() << " (" << next->metaObject()->className()
        << ") shows no sign of the focus";
    reached << next->objectName();
    focus = next;
    if (next == first) break;
  }
  return reached;
}

class FocusVisible : public ::testing::Test {
 protected:
  void SetUp() override {
    // Carets stay drawn, so a shot never catches one between blinks.
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override { QApplication::setCursorFlashTime(1000); }
};

TEST_F(FocusVisible, EveryStopOfTheMainWindow) {
  TForm1 form;
  Form1 = &form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QStringList reached = WalkAndCompare(&form, form.RadioGroup1->Item(1));
  EXPECT_EQ(reached, (QStringList{"Edit1", "Button1", "Edit2", "Button2", "Edit3", "Button3", "CheckBox1", "Memo1",
                                  "Button4", "CheckBox2", "Button5", form.RadioGroup1->Item(1)->objectName()}));
  Form1 = nullptr;
}

TEST_F(FocusVisible, EveryStopOfTheBurnWindow) {
  // The scan finds no recorder: an empty program folder and no PATH.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  TForm4::SetProgramFolder(folder.path() + QLatin1Char('/'));
  QStringList errors;
  app::SetErrorPresenter([&](const QString&, const QString& text) { errors << text; });

  auto form = std::make_unique<TForm4>();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QStringList reached = WalkAndCompare(form.get(), form->Memo1);
  EXPECT_EQ(reached, (QStringList{"ComboBox1", "Button1", "Button2", "Button3", "CheckBox1", "Memo1"}));

  form.reset();
  app::SetErrorPresenter(nullptr);
  TForm4::SetProgramFolder(QString());
  qputenv("PATH", path);
}

}  // namespace

#pragma once
// A main window shown for each test, and the program's event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "Unit1.h"
#include "support.h"

namespace unit1 {

// Runs the event loop as the program does, does `start` in it, and returns
// the loop's result once it ends by itself. A loop still running after the
// wait is ended with 99.
inline int RunEventLoop(const std::function<void()>& start) {
  QTimer::singleShot(0, start);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(kWaitMs);
  return QApplication::exec();
}

class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get(), kWaitMs));
  }
  void TearDown() override {
    form_.reset();
    Form1 = nullptr;
  }

  TForm1& form() { return *form_; }
  QStringList Log() { return LogLines(form_->Memo1); }

  // Fills the input list through Add.
  void ChooseInputs(const QStringList& files) {
    DialogAnswers answers([&](app::TFileDialog& dialog) {
      dialog.Files = files;
      return true;
    });
    form().Button1->click();
  }

  ProcessStateGuard state_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace unit1

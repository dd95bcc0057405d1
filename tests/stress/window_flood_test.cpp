// A flood of lines through each window's log: every line the tool prints
// reaches the log, in order, and nothing else does; the burn window's bar
// follows the progress lines to the last one. The time and the log's size
// are reported.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <chrono>
#include <cstdio>
#include <memory>

#include "Unit1.h"
#include "Unit4.h"
#include "support.h"
#include "window_support.h"

namespace stress {
namespace {

constexpr int kLines = 20000;
constexpr int kFloodWaitMs = 600000;  // only against a hang

// The lines of a log. A line read in two pieces shows twice (its beginning,
// then the whole line); such a beginning is left out here, which is safe
// because no line of these floods begins another one.
QStringList LogWithoutBeginnings(const QPlainTextEdit* memo) {
  QStringList lines;
  for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (!lines.isEmpty() && text.startsWith(lines.last()) && !lines.last().isEmpty()) lines.removeLast();
    lines << text;
  }
  return lines;
}

void Report(const char* window, double seconds, const QPlainTextEdit* memo) {
  std::printf("[ figures  ] %s: %d lines reached the log in %.1f s (%d lines in the log); peak memory %.1f MiB\n",
              window, kLines, seconds, memo->document()->blockCount(),
              static_cast<double>(StatusKiB("VmHWM")) / 1024.0);
}

class WindowFlood : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    qputenv("TORVANE_STRESS_LINES", QByteArray::number(kLines));
  }
  void TearDown() override {
    qunsetenv("TORVANE_STRESS_LINES");
    WindowTest::TearDown();
  }
};

TEST_F(WindowFlood, EveryLineReachesTheMainWindowsLog) {
  const QString tools = MakeFolder("tools");
  LinkRecorder(tools + "/vcdimager");
  qputenv("PATH", QFile::encodeName(tools));
  auto form = std::make_unique<TForm1>();
  form->show();
  answers.push_back({"/clips/a.mpg"});
  form->Button1->click();
  form->Edit2->setText(MakeFolder("out") + "/x.bin");

  const auto started = std::chrono::steady_clock::now();
  form->Button3->click();
  ASSERT_TRUE(WaitFor([&] { return form->Button3->isEnabled(); }, kFloodWaitMs));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  QStringList expected{"recorded"};
  for (int i = 0; i < kLines; ++i) expected << QString::asprintf("line %07d", i);
  expected << "Finish";
  EXPECT_EQ(LogWithoutBeginnings(form->Memo1), expected);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  Report("main window", seconds, form->Memo1);
}

TEST_F(WindowFlood, EveryProgressLineReachesTheBurnWindowsLogAndBar) {
  const QString programFolder = MakeFolder("program");
  LinkRecorder(programFolder + "/cdrecord");
  TForm4::SetProgramFolder(programFolder + "/");
  // The bar as it stands just before the job's end puts it back to 0.
  int maximumAtEnd = -1;
  int valueAtEnd = -1;
  const std::unique_ptr<TForm4> form = ShowBurnWindow();
  ASSERT_TRUE(WaitFor([&] { return RecorderListed(*form); }));
  QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged, form.get(), [&](int value) {
    if (value == 0) return;
    maximumAtEnd = form->ProgressBar1->maximum();
    valueAtEnd = value;
  });
  answers.push_back({MakeFolder("cue") + "/disc.cue"});
  const auto started = std::chrono::steady_clock::now();
  form->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).contains("Finish"); }, kFloodWaitMs));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // cdrecord begins each progress line with a carriage return: the first
  // one ends an empty line.
  QStringList expected{"recorded", ""};
  for (int i = 1; i <= kLines; ++i) expected << QString::asprintf("Track 01: %7d of %7d MB written.", i, kLines);
  expected << "Finish";
  EXPECT_EQ(LogWithoutBeginnings(form->Memo1), expected);
  EXPECT_EQ(maximumAtEnd, kLines);
  EXPECT_EQ(valueAtEnd, kLines);
  EXPECT_EQ(form->ProgressBar1->value(), 0);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  Report("burn window", seconds, form->Memo1);
}

}  // namespace
}  // namespace stress

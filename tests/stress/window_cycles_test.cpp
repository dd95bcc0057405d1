// The windows' jobs started, restarted and abandoned many times over: an
// erase pressed again and again while the one before still runs, and burn and
// main windows destroyed while their tools run. Afterwards every tool is
// gone, none is left unreaped, and the program holds no more threads and
// descriptors than before.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <memory>

#include "Unit1.h"
#include "Unit4.h"
#include "support.h"
#include "window_support.h"

namespace stress {
namespace {

constexpr int kRounds = 300;

class WindowCycles : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    programFolder_ = MakeFolder("program");
    LinkRecorder(programFolder_ + "/cdrecord");
    TForm4::SetProgramFolder(programFolder_ + "/");
    const QString tools = MakeFolder("tools");
    LinkRecorder(tools + "/vcdimager");
    qputenv("PATH", QFile::encodeName(tools));
    main_.show();
  }
  void TearDown() override {
    qunsetenv("TORVANE_STRESS_HANG");
    WindowTest::TearDown();
  }

  // Opens a burn window and waits for its scan to list the recorder.
  std::unique_ptr<TForm4> OpenScanned() {
    std::unique_ptr<TForm4> form = ShowBurnWindow();
    EXPECT_TRUE(WaitFor([&] { return RecorderListed(*form); }));
    return form;
  }

  // What the program holds once whatever a window opens the first time is
  // open, and the workers of those first jobs have ended.
  void TakeBaseline() {
    const int threads = ThreadCount();
    {
      auto form = OpenScanned();
      form->Button2->click();
      EXPECT_TRUE(WaitFor([&] { return LogLines(form->Memo1).contains("Finish"); }));
    }
    TakeNewRuns();
    ASSERT_TRUE(ProcessUntil([&] { return ThreadCount() <= threads; }));
    threads_ = ThreadCount();
    descriptors_ = OpenDescriptorCount();
  }

  // Adds the runs recorded since the last look to runs_; how many there were.
  size_t Collect() {
    const std::vector<ToolRun> more = TakeNewRuns();
    runs_.insert(runs_.end(), more.begin(), more.end());
    return more.size();
  }

  // The workers have ended, every tool recorded in runs_ has ended and been
  // reaped, and the program holds what it held before.
  void ExpectNothingLeft() {
    EXPECT_TRUE(ProcessUntil([&] { return ThreadCount() <= threads_; }))
        << ThreadCount() << " threads, " << threads_ << " before";
    Collect();  // a tool may have recorded itself just before it was killed
    std::vector<long> groups;
    for (const ToolRun& run : runs_) groups.push_back(run.pid);
    const std::vector<GroupState> states = WaitForGroupsEnd(groups);
    for (size_t i = 0; i < groups.size(); ++i) {
      EXPECT_TRUE(states[i] == GroupState::Gone || states[i] == GroupState::ReapedElsewhere)
          << "the tool " << groups[i] << (states[i] == GroupState::Alive ? " still ran (killed)" : " was never reaped");
    }
    EXPECT_TRUE(OurZombies().empty());
    // Fewer than before is no leak: the baseline may have caught a descriptor
    // that something outside the runner had open for a moment.
    EXPECT_TRUE(WaitUntil([&] { return OpenDescriptorCount() <= descriptors_; }))
        << OpenDescriptorCount() << " descriptors, " << descriptors_ << " before";
    EXPECT_LE(ThreadCount(), threads_);
  }

  QString programFolder_;
  std::vector<ToolRun> runs_;
  int threads_ = 0;
  int descriptors_ = 0;
};

TEST_F(WindowCycles, EraseStartedAgainWhileTheOneBeforeRuns) {
  TakeBaseline();
  auto form = OpenScanned();
  TakeNewRuns();
  qputenv("TORVANE_STRESS_HANG", "jobs");
  for (int i = 0; i < kRounds; ++i) {
    form->Button2->click();
    // Now and then a tool is let start before the next press stops it.
    if (i % 3 == 0) {
      ASSERT_TRUE(WaitFor([&] { return Collect() > 0; })) << "round " << i;
    } else if (i % 3 == 1) {
      QCoreApplication::processEvents();
    }
  }
  // Every erase but the last was stopped by the next press, and ends so.
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == kRounds - 1; }))
      << LogLines(form->Memo1).count("Finish") << " ends";
  EXPECT_TRUE(form->DosCommand2->IsRunning());
  form->Button3->click();  // Close ends the last one
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == kRounds; }));
  QCoreApplication::processEvents();
  Collect();
  // A stopped tool is no failed one: the log holds what the tools printed
  // and the ends, nothing else.
  const QStringList log = LogLines(form->Memo1);
  EXPECT_EQ(log.count("Finish") + log.count("recorded"), log.size()) << log.join('|').toStdString();
  EXPECT_LE(static_cast<size_t>(log.count("recorded")), runs_.size());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  form.reset();

  for (const ToolRun& run : runs_) EXPECT_EQ(run.args, (QStringList{"dev=0,1,0", "blank=fast"}));
  EXPECT_GE(runs_.size(), static_cast<size_t>(kRounds / 3));
  ExpectNothingLeft();
  std::printf("[ figures  ] %d erases pressed while one ran, %zu recorder runs started, all ended\n", kRounds,
              runs_.size());
}

// Windows destroyed while their tools run, over and over.
struct DestroyCase {
  const char* name;
  bool burnWindow;  // otherwise the main window during Make bin
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class WindowDestroyed : public WindowCycles, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(WindowDestroyed, WhileItsToolRunsLeavesNothingBehind) {
  TakeBaseline();
  const QString out = MakeFolder("out");
  qputenv("TORVANE_STRESS_HANG", GetParam().burnWindow ? "scan" : "jobs");
  for (int i = 0; i < kRounds; ++i) {
    QWidget* window = nullptr;
    if (GetParam().burnWindow) {
      window = new TForm4(&main_);
      window->show();  // starts the scan
    } else {
      auto* form = new TForm1();
      window = form;
      form->show();
      answers.push_back({"/clips/a.mpg"});
      form->Button1->click();
      form->Edit2->setText(out + "/x.bin");
      form->Button3->click();
    }
    // Now and then the tool is let start before the window goes.
    if (i % 2 == 0) {
      ASSERT_TRUE(WaitFor([&] { return Collect() > 0; })) << "round " << i;
    }
    delete window;
    QCoreApplication::processEvents();
  }
  ExpectNothingLeft();
  EXPECT_GE(runs_.size(), static_cast<size_t>(kRounds / 2));
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  std::printf("[ figures  ] %d %s destroyed while their tools ran, %zu tools started, all ended\n", kRounds,
              GetParam().burnWindow ? "burn windows" : "main windows", runs_.size());
}

INSTANTIATE_TEST_SUITE_P(Window, WindowDestroyed,
                         ::testing::Values(DestroyCase{"BurnWindowDuringItsScan", true},
                                           DestroyCase{"MainWindowDuringMakeBin", false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace stress

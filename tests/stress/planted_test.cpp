// Programs planted where a careless search would find them never run, through
// the windows' own command lines: in the current folder (which Make bin makes
// the output folder) and the burn's working folder, and at every prefix of a
// program folder with blanks cut at a blank. Each planted program is a copy
// of the recording stand-in, so that a run of it would show in the records.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "Unit1.h"
#include "Unit4.h"
#include "window_support.h"

namespace stress {
namespace {

const QString kNoProgram = QStringLiteral("A required Program doesn't exist.");

// Every run recorded is the stand-in itself, none a planted copy.
void ExpectOnlyTheStandIn(const std::vector<ToolRun>& runs, const QString& standIn) {
  for (const ToolRun& run : runs) EXPECT_EQ(run.exe, standIn) << "a planted program ran";
}

class PlantedForMakeBin : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlantedForMakeBin, ProgramInTheOutputFolderNeverRuns) {
  const bool standInOnPath = GetParam();
  const QString out = MakeFolder("out");
  Plant(out + "/vcdimager");
  Plant(out + "/vcdimager.exe");
  // Only the stand-in's folder, or an empty one: not even the system's
  // vcdimager may be found.
  const QString tools = MakeFolder("tools");
  if (standInOnPath) LinkRecorder(tools + "/vcdimager");
  qputenv("PATH", QFile::encodeName(tools));
  ASSERT_TRUE(QDir::setCurrent(out));

  auto form = std::make_unique<TForm1>();
  form->show();
  answers.push_back({"/clips/a.mpg"});
  form->Button1->click();
  // With a folder, then typed without one: the output folder is current both times.
  for (const QString& output : {out + "/x.bin", QStringLiteral("y")}) {
    const int finished = static_cast<int>(LogLines(form->Memo1).count("Finish"));
    form->Edit2->setText(output);
    form->Button3->click();
    ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == finished + 1; }));
  }
  ASSERT_EQ(Canonical(QDir::currentPath()), Canonical(out));

  const std::vector<ToolRun> runs = TakeNewRuns();
  ExpectOnlyTheStandIn(runs, Recorder());
  if (standInOnPath) {
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  } else {
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(errors, (QStringList{kNoProgram, kNoProgram}));
    EXPECT_EQ(LogLines(form->Memo1), (QStringList{"Finish", "Finish"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Window, PlantedForMakeBin, ::testing::Bool(),
                         [](const auto& c) { return std::string(c.param ? "StandInOnPath" : "NoneOnPath"); });

// The burn window: cdrecord planted in the program's current folder and in
// the cue sheet's folder (the burn's working folder). While the program
// folder holds the stand-in, every job runs it; once it is gone, the jobs fail
// to start rather than run a planted one.
class PlantedForTheRecorder : public WindowTest {};

TEST_F(PlantedForTheRecorder, ProgramInTheCurrentOrCueFolderNeverRuns) {
  const QString programFolder = MakeFolder("program");
  LinkRecorder(programFolder + "/cdrecord");
  TForm4::SetProgramFolder(programFolder + "/");
  const QString current = MakeFolder("current");
  const QString cueFolder = MakeFolder("cue");
  for (const QString& folder : {current, cueFolder}) {
    Plant(folder + "/cdrecord");
    Plant(folder + "/cdrecord.exe");
  }
  qputenv("PATH", QFile::encodeName(MakeFolder("empty")));
  ASSERT_TRUE(QDir::setCurrent(current));
  const QString cue = cueFolder + "/disc.cue";

  const std::unique_ptr<TForm4> form = ShowBurnWindow();
  ASSERT_TRUE(WaitFor([&] { return RecorderListed(*form); }));
  ASSERT_TRUE(BurnThenErase(*form, cue));
  std::vector<ToolRun> runs = TakeNewRuns();
  EXPECT_EQ(runs.size(), 3u);  // scan, burn, erase
  ExpectOnlyTheStandIn(runs, Recorder());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();

  ASSERT_TRUE(QFile::remove(programFolder + "/cdrecord"));
  answers.push_back({cue});
  form->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == 3 && errors.size() == 1; }));
  form->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == 4 && errors.size() == 2; }));
  runs = TakeNewRuns();
  EXPECT_TRUE(runs.empty()) << runs.size() << " runs, the first of " << runs.front().exe.toStdString();
  EXPECT_EQ(errors, (QStringList{kNoProgram, kNoProgram}));
}

// A program folder with blanks, and a program planted at each text up to one
// of its blanks (with and without ".exe"), where a search that cuts the first
// word at a blank would look.
struct PrefixCase {
  const char* name;
  QString folder;  // under the root
  bool standIn;    // the stand-in lies in the folder
};
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class PlantedAtABlank : public WindowTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(PlantedAtABlank, ProgramAtAPrefixOfTheProgramFolderNeverRuns) {
  const PrefixCase& c = GetParam();
  const QString programFolder = MakeFolder(c.folder);
  if (c.standIn) LinkRecorder(programFolder + "/cdrecord");
  TForm4::SetProgramFolder(programFolder + "/");
  qputenv("PATH", QFile::encodeName(MakeFolder("empty")));
  const QString program = programFolder + "/cdrecord.exe";
  int planted = 0;
  for (qsizetype blank = program.indexOf(' '); blank >= 0; blank = program.indexOf(' ', blank + 1)) {
    const QString prefix = program.left(blank);
    if (!QFileInfo(QFileInfo(prefix).path()).isDir() || QFileInfo::exists(prefix)) continue;
    Plant(prefix);
    Plant(prefix + ".exe");
    planted += 2;
  }
  ASSERT_GE(planted, 2);

  const std::unique_ptr<TForm4> form = ShowBurnWindow();
  if (c.standIn) {
    ASSERT_TRUE(WaitFor([&] { return RecorderListed(*form); }));
    ASSERT_TRUE(BurnThenErase(*form, MakeFolder("cue") + "/disc.cue"));
    const std::vector<ToolRun> runs = TakeNewRuns();
    EXPECT_EQ(runs.size(), 3u);
    ExpectOnlyTheStandIn(runs, Recorder());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  } else {
    // The scan cannot start; nothing else may run in its place.
    ASSERT_TRUE(WaitFor([&] { return errors.size() == 1 && !form->DosCommand1->IsRunning(); }));
    EXPECT_EQ(errors, QStringList{kNoProgram});
    EXPECT_EQ(form->ComboBox1->count(), 0);
    const std::vector<ToolRun> runs = TakeNewRuns();
    EXPECT_TRUE(runs.empty()) << runs.size() << " runs, the first of " << runs.front().exe.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Window, PlantedAtABlank,
                         ::testing::Values(PrefixCase{"OneBlank", "x/my tools", true},
                                           PrefixCase{"TwoBlanks", "x/my cd tools", true},
                                           PrefixCase{"BlanksInTwoFolders", "my apps/cd tools", true},
                                           PrefixCase{"OneBlankNoRecorder", "x/my tools", false},
                                           PrefixCase{"TwoBlanksNoRecorder", "x/my cd tools", false}),
                         [](const auto& c) { return std::string(c.param.name); });

// A program folder holding double quotes as well as blanks: the text at the
// front of the command line cannot carry a double quote, and a reader of it
// that drops the quotes finds another folder, where a program is planted. The
// recorder must come from the program's own folder or PATH (the stand-in is
// on PATH here), never from there.
TEST_F(PlantedForTheRecorder, ProgramFolderWithQuotesLeadsNowhereElse) {
  const QString programFolder = MakeFolder(R"(x/my "cd" tools)");
  LinkRecorder(programFolder + "/cdrecord");
  TForm4::SetProgramFolder(programFolder + "/");
  const QString tools = MakeFolder("tools");
  LinkRecorder(tools + "/cdrecord");
  qputenv("PATH", QFile::encodeName(tools));
  const QString unquoted = MakeFolder("x/my cd tools");
  for (const QString& planted : {unquoted + "/cdrecord", unquoted + "/cdrecord.exe", root + "/x/my", root + "/x/my.exe",
                                 root + R"(/x/my "cd")", root + R"(/x/my "cd".exe)"}) {
    Plant(planted);
  }

  const std::unique_ptr<TForm4> form = ShowBurnWindow();
  ASSERT_TRUE(WaitFor([&] { return !form->DosCommand1->IsRunning(); }));
  ASSERT_EQ(form->ComboBox1->currentIndex(), 0);
  ASSERT_TRUE(BurnThenErase(*form, MakeFolder("cue") + "/disc.cue"));
  const std::vector<ToolRun> runs = TakeNewRuns();
  EXPECT_EQ(runs.size(), 3u);  // scan, burn, erase
  ExpectOnlyTheStandIn(runs, Recorder());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  EXPECT_EQ(LogLines(form->Memo1), (QStringList{"recorded", "Finish", "recorded", "Finish"}));
}

}  // namespace
}  // namespace stress

// Hostile names end to end: through the real windows, with the recording
// stand-in in place of vcdimager (found through PATH) and cdrecord (in the
// burn window's program folder), the tool receives argument for argument
// what the window meant to pass, and nothing else runs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "Unit1.h"
#include "Unit4.h"
#include "window_support.h"

namespace stress {
namespace {

// "%ROOT%" in a case stands for the test's own folder, so that an absolute
// path can be aimed at it.
QString Expand(QString text, const QString& root) { return text.replace(QLatin1String("%ROOT%"), root); }
QStringList Expand(QStringList list, const QString& root) {
  for (QString& text : list) text = Expand(text, root);
  return list;
}

// --- Make bin -------------------------------------------------------------------

struct MakeBinCase {
  const char* name;
  QString label;
  QString outputFolder;  // a folder under the root; empty: the name is typed without a folder
  QString outputName;
  QString inputFolder;  // under the root; the input files need not exist
  QStringList inputs;
  int format = 1;
  bool sector2336 = false;
  bool brokenSvcd = false;
};
void PrintTo(const MakeBinCase& c, std::ostream* os) { *os << c.name; }

const MakeBinCase kMakeBinCases[] = {
    {"Blanks", "My Holiday 2024", "my videos", "summer trip.bin", "my clips", {"clip one.mpg", "clip two.mpg"}},
    {"DoubleQuotes",
     R"(Say "cheese")",
     R"(the "best" of)",
     R"(a"b.bin)",
     R"(in "quotes")",
     {R"(x"y.mpg)", R"("quoted".mpg)", R"(")"}},
    {"LoneQuotes", R"(")", "q", R"(")", "q", {R"("")"}, 2, true, true},
    {"TrailingBackslashes", R"(Video\)", R"(back\)", R"(ends with\)", R"(in\)", {R"(clip\)", R"(two\\)"}},
    {"BackslashesBeforeQuotes", R"(My Video\\ \" \\")", R"(a\"b)", R"(c\\"d\)", R"(e\\\")", {R"(f\"\\)", R"(\\\")"}},
    {"LeadingDashes", "--help", "-rf", "--bin-file=evil.bin", "-v", {"--cue-file=evil.cue", "-"}, 0, true},
    {"ShellCharacters",
     "a;touch INJECTED",
     "x;touch INJECTED&&",
     "$(touch INJECTED).bin",
     "|touch INJECTED|",
     {"`touch INJECTED`.mpg", "a|touch INJECTED", "a&touch INJECTED&", "$HOME $PATH", "*.mpg", ">out <in",
      "'single' quotes"}},
    {"AbsoluteInjection",
     "$(touch %ROOT%/INJECTED-label)",
     "out",
     "x; touch INJECTED-name",
     "in",
     {"; touch %ROOT%/INJECTED-input;.mpg", "`touch %ROOT%/INJECTED-tick`"},
     3},
    {"NonAscii", "Fériés d'été", "日本語 フォルダ", "Ünïcödé 🎬.bin", "клипы", {"клип.mpg", "ελληνικά.mpg"}},
    {"TabsAndPercents", "tab\there", "100% sure", "%s%n%x.bin", "%1 %2", {"100%.mpg", "%s\t%d.mpg"}},
    {"ControlCharacters", "line\nbreak\x01", "cr\rlf\n", "a\nb\rc\x7f.bin", "x\x1b[0m", {"x\ny.mpg", "\r"}},
    {"EmptyLabelAndNoFolder", "", "", "-o --bin-file=evil", "in", {"a.mpg"}},
};

class HostileMakeBin : public WindowTest, public ::testing::WithParamInterface<MakeBinCase> {};

TEST_P(HostileMakeBin, ToolGetsExactlyTheChosenArguments) {
  const MakeBinCase& c = GetParam();
  const QString tools = MakeFolder("tools");
  LinkRecorder(tools + "/vcdimager");
  // PATH keeps the system's folders: a command that reached a shell would run.
  qputenv("PATH", QFile::encodeName(tools) + ":" + qgetenv("PATH"));

  const QString label = Expand(c.label, root);
  QStringList inputs;
  for (const QString& input : Expand(c.inputs, root)) inputs << root + "/" + c.inputFolder + "/" + input;
  QString outputFolder;
  QString outputFile;
  if (c.outputFolder.isEmpty()) {
    // Typed by hand without a folder: the current folder stays.
    outputFolder = MakeFolder("current ;$(touch INJECTED)");
    ASSERT_TRUE(QDir::setCurrent(outputFolder));
    outputFile = c.outputName;
  } else {
    outputFolder = MakeFolder(c.outputFolder);
    outputFile = outputFolder + "/" + c.outputName;
  }

  auto form = std::make_unique<TForm1>();
  form->show();
  answers.push_back(inputs);
  form->Button1->click();  // Add
  if (c.outputFolder.isEmpty()) {
    form->Edit2->setText(outputFile);
  } else {
    answers.push_back({outputFile});
    form->Button2->click();  // Out
  }
  form->Edit3->setText(label);
  form->RadioGroup1->SetItemIndex(c.format);
  form->CheckBox1->setChecked(c.sector2336);
  form->CheckBox2->setChecked(c.brokenSvcd);
  // What the window holds is what the user chose.
  ASSERT_EQ(form->Edit2->text(), outputFile);
  ASSERT_EQ(form->Edit3->text(), label);

  form->Button3->click();  // Make bin
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).contains("Finish"); }))
      << LogLines(form->Memo1).join('|').toStdString();

  static const char* const kTypes[] = {"vcd11", "vcd2", "svcd", "hqvcd"};
  QStringList expected{QStringLiteral("--type=") + kTypes[c.format]};
  if (c.brokenSvcd) expected << "--broken-svcd-mode";
  expected << "--iso-volume-label=" + label;
  if (c.sector2336) expected << "--sector-2336";
  expected << "--cue-file=" + c.outputName + ".cue"
           << "--bin-file=" + c.outputName + ".bin";
  expected << inputs;

  const std::vector<ToolRun> runs = TakeNewRuns();
  ASSERT_EQ(runs.size(), 1u) << "the stand-in ran " << runs.size() << " times";
  EXPECT_EQ(runs[0].exe, Recorder());
  EXPECT_EQ(runs[0].args, expected);
  EXPECT_EQ(Canonical(runs[0].cwd), Canonical(outputFolder));
  EXPECT_EQ(LogLines(form->Memo1), (QStringList{"recorded", "Finish"}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  EXPECT_TRUE(InjectedFiles().isEmpty()) << InjectedFiles().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, HostileMakeBin, ::testing::ValuesIn(kMakeBinCases),
                         [](const auto& c) { return std::string(c.param.name); });

// --- Burn and erase ---------------------------------------------------------------

// The program folder holds blanks and shell characters of its own (a double
// quote cannot stand in a program path on the command line).
const QString kProgramFolder = R"(Program Files (x86) ;&|$(touch INJECTED) `touch INJECTED` \ é)";

struct BurnCase {
  const char* name;
  QString device;     // the address the scan reports
  QString cueFolder;  // under the root
  QString cueName;
  bool overburn;
};
void PrintTo(const BurnCase& c, std::ostream* os) { *os << c.name; }

const BurnCase kBurnCases[] = {
    {"Blanks", "0,1,0", "my discs", "holiday disc.cue", false},
    {"DoubleQuotes", R"(0,1,0")", R"(the "best" discs)", R"(say "hi".cue)", true},
    {"TrailingBackslashes", R"(-dev=\)", R"(back\)", R"(disc\)", false},
    {"BackslashesBeforeQuotes", R"(a\"b\\)", R"(c\\"d)", R"(e\"f\\)", true},
    {"LeadingDashes", "1,10,0", "-rf", "-overburn.cue", false},
    {"ShellCharacters", "$(touch${IFS}%ROOT%/INJECTED-device)", ";touch INJECTED;", "$(touch INJECTED)|a&b.cue", true},
    {"Backticks", ";touch${IFS}INJECTED;", "`touch INJECTED`", "'; touch INJECTED; '.cue", false},
    {"NonAscii", "é,1,0", "ディスク", "été 🎬.cue", true},
    {"TabsAndPercents", "%s", "tab\there", "%s%s%n.cue", false},
    {"ControlCharacters", "0,1,0", "cr\rlf\n", "a\nb\x01.cue", true},
};

class HostileBurn : public WindowTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(HostileBurn, RecorderGetsExactlyTheChosenArguments) {
  const BurnCase& c = GetParam();
  const QString programFolder = MakeFolder(kProgramFolder);
  LinkRecorder(programFolder + "/cdrecord");
  TForm4::SetProgramFolder(programFolder + "/");
  const QString device = Expand(c.device, root);
  qputenv("TORVANE_STRESS_DEVICE", device.toUtf8());
  const QString cueFolder = MakeFolder(c.cueFolder);
  const QString cue = cueFolder + "/" + c.cueName;

  const std::unique_ptr<TForm4> form = ShowBurnWindow();
  ASSERT_TRUE(WaitFor([&] { return RecorderListed(*form); }));
  std::vector<ToolRun> runs = TakeNewRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].exe, Recorder());
  EXPECT_EQ(runs[0].args, QStringList{"--scanbus"});
  EXPECT_EQ(form->DeviceAddress(), device);

  form->CheckBox1->setChecked(c.overburn);
  answers.push_back({cue});
  form->Button1->click();  // Open and Burn
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == 1; }));
  QStringList burn{"dev=" + device, "-v", "-dao"};
  if (c.overburn) burn << "-overburn";
  burn << "driveropts=burnfree"
       << "cuefile=" + cue;
  runs = TakeNewRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].exe, Recorder());
  EXPECT_EQ(runs[0].args, burn);
  EXPECT_EQ(Canonical(runs[0].cwd), Canonical(cueFolder));

  form->Button2->click();  // Erase the CD
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).count("Finish") == 2; }));
  runs = TakeNewRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].exe, Recorder());
  EXPECT_EQ(runs[0].args, (QStringList{"dev=" + device, "blank=fast"}));

  EXPECT_EQ(LogLines(form->Memo1), (QStringList{"recorded", "Finish", "recorded", "Finish"}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  EXPECT_TRUE(InjectedFiles().isEmpty()) << InjectedFiles().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, HostileBurn, ::testing::ValuesIn(kBurnCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace stress

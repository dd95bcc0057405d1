// The burn window's jobs, with a stand-in for cdrecord in the program folder:
// the scan and the recorder list, burning and erasing, the buttons, the
// progress bar, the end of every job, and closing the window while a tool
// runs.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>

#include "../file_dialog_driver.h"
#include "../qt_print.h"
#include "window_support.h"

namespace unit4 {
namespace {

// What the scan prints on a machine with two recorders and a disk: tabs
// around the address, a two-digit address, a disk, the words in other case.
const QByteArray kScan =
    "scsibus0:\\n"
    "\\t0,0,0\\t  0) 'ATA     ' 'DISK            ' '1.0 ' Disk\\n"
    "\\t0,1,0\\t  1) 'VENDOR  ' 'MODEL           ' '1.00' Removable CD-ROM\\n"
    "\\t0,2,0\\t  2) 'OTHER   ' 'LOWER CASE      ' '1.00' removable cd-rom\\n"
    "\\t0,3,0\\t  3) *\\n"
    "scsibus1:\\n"
    "\\t1,10,0\\t110) 'HL-DT-ST' 'DVDRAM GH24NSD1 ' 'LG00' Removable CD-ROM  \\n";

const QStringList kEntries{
    "0,1,0   1) 'VENDOR  ' 'MODEL           ' '1.00' Removable CD-ROM",
    "1,10,0 110) 'HL-DT-ST' 'DVDRAM GH24NSD1 ' 'LG00' Removable CD-ROM  ",
};

QStringList Entries(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// A cue sheet in a folder of its own, away from the current folder, with
// blanks and quotes in its path.
QString MakeCueFolder(const QTemporaryDir& root) {
  QString folder = root.filePath(QStringLiteral("My \"Video\" Discs"));
  QDir().mkpath(folder);
  return folder;
}

class BurnWindowJobs : public BurnWindowTest {};

TEST_F(BurnWindowJobs, ScanListsRecordersAndSelectsTheFirstAtItsEnd) {
  // The first recorder line arrives in two reads: its beginning, which
  // already names a recorder, then the whole line.
  Plan("scan",
       "out scsibus0:\\n\\t0,5,0\\t  5) 'SPLIT' 'LINE' '1' Removable CD-ROM\n"
       "wait rest\n"
       "out  \\n" +
           kScan +
           "\n"
           "touch listed\n"
           "wait end\n");
  Open();
  ASSERT_TRUE(WaitFor([&] { return form_->ComboBox1->count() == 1; }));
  Touch("rest");
  ASSERT_TRUE(WaitFor([&] { return Exists("listed") && form_->ComboBox1->count() == 4; }));
  const QStringList whileRunning{"0,5,0   5) 'SPLIT' 'LINE' '1' Removable CD-ROM",
                                 "0,5,0   5) 'SPLIT' 'LINE' '1' Removable CD-ROM ", kEntries[0], kEntries[1]};
  EXPECT_EQ(Entries(form_->ComboBox1), whileRunning);
  // Nothing is selected until the scan ends, but the user may pick one.
  EXPECT_EQ(form_->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(form_->DeviceAddress(), QString());
  form_->ComboBox1->setCurrentIndex(3);
  EXPECT_EQ(form_->DeviceAddress(), QStringLiteral("1,10,0"));

  Touch("end");
  ASSERT_TRUE(WaitFor([&] { return !form_->DosCommand1->IsRunning(); }));
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(form_->DeviceAddress(), QStringLiteral("0,5,0"));
  // The scan's output reaches no log.
  EXPECT_EQ(form_->Memo1->toPlainText(), QString());

  const std::vector<Call> scans = Calls("scan");
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans[0].args, QStringList{"--scanbus"});
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(BurnWindowJobs, NoRecorderStartsNoJob) {
  Plan("scan", "out scsibus0:\\n\\t0,0,0\\t  0) 'ATA' 'DISK' '1.0' Disk\\n\n");
  Open();
  ASSERT_TRUE(WaitFor([&] { return !Calls("scan").empty() && !form_->DosCommand1->IsRunning(); }));
  EXPECT_EQ(form_->ComboBox1->count(), 0);
  EXPECT_EQ(form_->ComboBox1->currentIndex(), -1);

  form_->Button1->click();  // no dialog may open: none is answered
  EXPECT_TRUE(ButtonsEnabled(true));
  form_->Button2->click();
  EXPECT_FALSE(form_->DosCommand2->IsRunning());
  EXPECT_TRUE(offered_.isEmpty());
  EXPECT_EQ(form_->Memo1->toPlainText(), QString());
  EXPECT_TRUE(Calls("burn").empty());
  EXPECT_TRUE(Calls("erase").empty());
}

TEST_F(BurnWindowJobs, ScanToolThatCannotStart) {
  // An executable whose interpreter does not exist cannot be started.
  const QString broken = PathOf(QStringLiteral("broken"));
  WriteFile(broken, "#!/nonexistent/interpreter\n");
  QFile::setPermissions(broken, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  InstallRecorder(broken);
  Open();
  ASSERT_TRUE(WaitFor([&] { return !errors_.isEmpty(); }));
  EXPECT_EQ(errors_, QStringList{"A required Program doesn't exist."});
  EXPECT_EQ(form_->ComboBox1->count(), 0);
  EXPECT_EQ(form_->ComboBox1->currentIndex(), -1);
}

TEST_F(BurnWindowJobs, FindsTheRecorderInALaterPathEntry) {
  // No recorder beside the program: the lookup goes on by the file name
  // through PATH, entry by entry, as it finds Debian's wodim.
  QTemporaryDir earlier;
  QTemporaryDir later;
  ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("cdrecord"))));
  ASSERT_TRUE(QFile::link(QStringLiteral(UNIT4_FAKE_RECORDER), later.filePath(QStringLiteral("cdrecord"))));
  struct PathGuard {
    QByteArray saved = qgetenv("PATH");
    ~PathGuard() { qputenv("PATH", saved); }
  } guard;
  qputenv("PATH", QFile::encodeName(earlier.path() + QLatin1Char(':') + later.path()));
  OpenWithRecorders("\\t0,1,0\\t 1) 'A' 'B' '1' Removable CD-ROM\\n", 1);
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('|').toStdString();
  const std::vector<Call> scans = Calls("scan");
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans[0].args, QStringList{"--scanbus"});
}

TEST_F(BurnWindowJobs, BurnHoldsTheButtonsAndFollowsTheProgress) {
  OpenWithRecorders(kScan, 2);
  form_->ComboBox1->setCurrentIndex(1);
  QTemporaryDir cueRoot;
  const QString cueFolder = MakeCueFolder(cueRoot);
  const QString cue = QDir::toNativeSeparators(cueFolder + "/movie disc.cue");
  answers_ << cue;

  // Progress lines as cdrecord prints them: each begins with a carriage
  // return and ends only with the next one.
  Plan("burn",
       "out Cdrecord-Clone 1.1.11\\nStarting new track at sector: 0\\n\n"
       "out \\rTrack 01:    0 of  650 MB written.\n"
       "out \\rTrack 01:   12 of  650 MB written (fifo 100%) [buf  99%]  4.0x.\n"
       "touch burning\n"
       "wait go\n"
       "out \\rTrack 01:  649 of  650 MB written (fifo 100%) [buf  99%]  4.0x.\n"
       "out \\nFixating...\\n\n"
       "out \\rTrack 01:  650 of  650 MB written (fifo 100%) [buf  99%]  4.0x.\\n\n"
       "out Track 01: Total bytes read/written: 681574400/681574400 (332800 sectors).\\n\n"
       "out Writing  time:  123.456s\\n\n"
       "touch fixated\n"
       "wait end\n");
  form_->Button1->click();
  EXPECT_TRUE(ButtonsEnabled(false));
  ASSERT_TRUE(WaitFor([&] { return Exists("burning") && form_->ProgressBar1->value() == 12; }));
  EXPECT_EQ(form_->ProgressBar1->maximum(), 650);
  EXPECT_TRUE(ButtonsEnabled(false));

  Touch("go");
  ASSERT_TRUE(WaitFor([&] { return Exists("fixated") && LogHas("Writing  time:  123.456s"); }));
  // From Fixating on the bar stays.
  EXPECT_TRUE(form_->FixatingFlag());
  EXPECT_EQ(form_->ProgressBar1->maximum(), 650);
  EXPECT_EQ(form_->ProgressBar1->value(), 649);
  EXPECT_TRUE(ButtonsEnabled(false));

  Touch("end");
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  EXPECT_TRUE(ButtonsEnabled(true));
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_EQ(form_->ProgressBar1->maximum(), 650);
  const QStringList log = Log();
  EXPECT_EQ(log.last(), QStringLiteral("Finish"));
  EXPECT_EQ(log.count("Finish"), 1);
  EXPECT_TRUE(log.contains("Track 01:   12 of  650 MB written (fifo 100%) [buf  99%]  4.0x."));
  EXPECT_TRUE(log.contains("Fixating..."));
  EXPECT_FALSE(log.join('\n').contains("Failed"));
  // The order of the lines is kept.
  EXPECT_LT(log.indexOf("Fixating..."), log.indexOf("Writing  time:  123.456s"));
  EXPECT_LT(log.lastIndexOf("Cdrecord-Clone 1.1.11"), log.indexOf("Fixating..."));

  const std::vector<Call> burns = Calls("burn");
  ASSERT_EQ(burns.size(), 1u);
  const QString cueArg = "cuefile=" + cue;
  EXPECT_EQ(burns[0].args, (QStringList{"dev=1,10,0", "-v", "-dao", "driveropts=burnfree", cueArg}));
  // The tool runs in the cue sheet's folder; ours stays where it was.
  EXPECT_EQ(QFileInfo(burns[0].cwd).canonicalFilePath(), QFileInfo(cueFolder).canonicalFilePath());
  EXPECT_NE(QDir::currentPath(), QFileInfo(cueFolder).canonicalFilePath());
  EXPECT_EQ(filters_, QStringList{"CUE/BIN|*.cue"});
}

TEST_F(BurnWindowJobs, OverburnAndTheDialogsLastName) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  const QString first = QDir::toNativeSeparators(cueRoot.filePath("a.cue"));
  const QString second = QDir::toNativeSeparators(cueRoot.filePath("b.cue"));
  answers_ << first << second;
  Plan("burn", "out burning\\n\n");
  form_->CheckBox1->setChecked(true);
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 1; }));
  form_->CheckBox1->setChecked(false);
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 2; }));

  EXPECT_EQ(offered_, (QStringList{QString(), first}));
  const std::vector<Call> burns = Calls("burn");
  ASSERT_EQ(burns.size(), 2u);
  EXPECT_EQ(burns[0].args,
            (QStringList{"dev=0,1,0", "-v", "-dao", "-overburn", "driveropts=burnfree", "cuefile=" + first}));
  EXPECT_EQ(burns[1].args, (QStringList{"dev=0,1,0", "-v", "-dao", "driveropts=burnfree", "cuefile=" + second}));
  // The log keeps both jobs.
  EXPECT_EQ(CountInLog("burning"), 2);
}

TEST_F(BurnWindowJobs, CancelledDialogStartsNothing) {
  OpenWithRecorders(kScan, 2);
  form_->Memo1->appendPlainText(QStringLiteral("Fixating..."));
  ASSERT_TRUE(form_->FixatingFlag());
  answers_ << QString();
  form_->Button1->click();
  EXPECT_EQ(offered_.size(), 1);
  EXPECT_TRUE(ButtonsEnabled(true));
  EXPECT_FALSE(form_->DosCommand2->IsRunning());
  // Open and Burn clears the fixating flag even when it starts nothing.
  EXPECT_FALSE(form_->FixatingFlag());
  EXPECT_TRUE(Calls("burn").empty());
}

// The cue sheet dialog shown for real: a typed name is taken whole, quotes
// and all, in the dialog's folder; a y.cue beside it is not burned instead.
TEST_F(BurnWindowJobs, TypedCueNameWithAQuoteIsBurnedWhole) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  const QString cueFolder = MakeCueFolder(cueRoot);
  WriteFile(cueFolder + "/y.cue", "");
  form_->OpenDialog1->FileName = QDir::toNativeSeparators(cueFolder + "/y.cue");  // opens in that folder
  app::SetDialogAnswerer(nullptr);
  Plan("burn", "out burnt\\n\n");

  bool acceptEnabled = false;
  dialogs::DialogDriver driver;
  driver.ready = dialogs::ReadyToType;
  driver.act = [&](QFileDialog& shown) { dialogs::TypeAndAccept(shown, QStringLiteral("x\"y.cue"), &acceptEnabled); };
  driver.Run([&] {
    form_->Button1->click();
    return true;
  });
  EXPECT_TRUE(driver.acted);
  EXPECT_TRUE(acceptEnabled);
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 1; })) << Log().join('|').toStdString();
  const std::vector<Call> burns = Calls("burn");
  ASSERT_EQ(burns.size(), 1u);
  EXPECT_EQ(burns[0].args.last(), "cuefile=" + QDir::toNativeSeparators(cueFolder + "/x\"y.cue"));
}

// The erase runs in the program's own current folder, not in the folder of
// the cue sheet burned last, which may be gone by then.
TEST_F(BurnWindowJobs, EraseRunsInTheCurrentFolderNotTheLastCueSheets) {
  OpenWithRecorders(kScan, 2);
  auto cueRoot = std::make_unique<QTemporaryDir>();
  const QString cueFolder = MakeCueFolder(*cueRoot);
  answers_ << QDir::toNativeSeparators(cueFolder + "/movie.cue");
  Plan("burn", "out burnt\\n\n");
  Plan("erase", "out erased\\n\n");
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  cueRoot.reset();
  ASSERT_FALSE(QFileInfo::exists(cueFolder));

  form_->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 2; }));
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('|').toStdString();
  EXPECT_EQ(Log(), (QStringList{"burnt", "Finish", "erased", "Finish"}));
  const std::vector<Call> erases = Calls("erase");
  ASSERT_EQ(erases.size(), 1u);
  EXPECT_EQ(QFileInfo(erases[0].cwd).canonicalFilePath(), QFileInfo(QDir::currentPath()).canonicalFilePath());
}

TEST_F(BurnWindowJobs, CueInAMissingFolderIsLeftToTheTool) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  const QString cue = QDir::toNativeSeparators(cueRoot.filePath("gone/movie.cue"));
  answers_ << cue;
  Plan("burn", "out cannot open\\n\nexit 2\n");
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('|').toStdString();
  EXPECT_TRUE(LogHas("cannot open"));
  ASSERT_EQ(Calls("burn").size(), 1u);
  EXPECT_EQ(Calls("burn")[0].args.last(), "cuefile=" + cue);
}

// The end of a job: "Failed with exit code N" before "Finish" when the tool
// ended by itself with a code other than 0.
struct EndCase {
  const char* name;
  bool burn;  // otherwise an erase
  int exitCode;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class JobEnd : public BurnWindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(JobEnd, ReportsAFailedTool) {
  const EndCase& c = GetParam();
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  const QByteArray plan = "out last words\\n\nexit " + QByteArray::number(c.exitCode) + "\n";
  Plan(c.burn ? "burn" : "erase", plan);
  (c.burn ? form_->Button1 : form_->Button2)->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  QStringList expected{"last words"};
  if (c.exitCode != 0) expected << QStringLiteral("Failed with exit code %1").arg(c.exitCode);
  expected << "Finish";
  EXPECT_EQ(Log(), expected);
  EXPECT_TRUE(ButtonsEnabled(true));
}

INSTANTIATE_TEST_SUITE_P(Recorder, JobEnd,
                         ::testing::Values(EndCase{"BurnGood", true, 0}, EndCase{"BurnFailed", true, 10},
                                           EndCase{"EraseGood", false, 0}, EndCase{"EraseFailed", false, 255},
                                           EndCase{"EraseOne", false, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

// After a good burn of disc k of a set ("<name>-<k>of<N>.cue"), the log
// names the cue sheet of disc k + 1 just before "Finish", when it is there.
struct SetCase {
  const char* name;
  const char* burnt;           // the cue sheet burnt
  QStringList present;         // the files in its folder besides it
  const char* plan;            // the stand-in's plan for the burn
  const char* next;            // the next cue sheet's name; null: no line
  const char* disc = "";       // "k of N" in that line
  const char* subfolder = "";  // the folder of the set, inside one with blanks and quotes
  bool stop = false;           // the burn is stopped once it runs
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class DiscSet : public BurnWindowTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(DiscSet, AGoodBurnNamesTheNextCueSheet) {
  const SetCase& c = GetParam();
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  QString folder = MakeCueFolder(cueRoot);
  if (*c.subfolder) {
    folder += QLatin1Char('/') + QString::fromUtf8(c.subfolder);
    ASSERT_TRUE(QDir().mkpath(folder));
  }
  const QString burnt = QDir::toNativeSeparators(folder + QLatin1Char('/') + QString::fromUtf8(c.burnt));
  WriteFile(burnt, "FILE \"set.bin\" BINARY\n");
  for (const QString& name : c.present) {
    if (name.endsWith(QLatin1Char('/'))) ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + name));
    else WriteFile(folder + QLatin1Char('/') + name, "FILE \"set.bin\" BINARY\n");
  }
  answers_ << burnt;
  Plan("burn", c.plan);
  form_->Button1->click();
  if (c.stop) {
    ASSERT_TRUE(WaitFor([&] { return Exists("burning"); }));
    form_->DosCommand2->Stop();
  }
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  const QStringList log = Log();
  EXPECT_EQ(log.last(), QStringLiteral("Finish"));
  const QStringList nextLines = log.filter(QStringLiteral("Next:"));
  if (!c.next) {
    EXPECT_TRUE(nextLines.isEmpty()) << nextLines.join('\n').toStdString();
  } else {
    const QString cue = QDir::toNativeSeparators(folder + QLatin1Char('/') + QString::fromUtf8(c.next));
    const QString line =
        QStringLiteral("Next: disc %1, %2. Put in a blank disc and burn it.").arg(QString::fromUtf8(c.disc), cue);
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[log.size() - 2], line) << log.join('\n').toStdString();
    EXPECT_EQ(nextLines.size(), 1);
  }
  // The window's own line leaves the bar as the end of the job left it.
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_EQ(form_->ProgressBar1->maximum(), 100);
  EXPECT_TRUE(ButtonsEnabled(true));
  // The dialog offers the burnt name the next time, not the next disc's.
  EXPECT_EQ(form_->OpenDialog1->FileName, burnt);
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('|').toStdString();
}

const char* const kGood = "out Fixating...\\n\nexit 0\n";
const char* const kNoFixating = "out done\\n\nexit 0\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sets, DiscSet,
    ::testing::Values(
        SetCase{"FirstOfTwo",      "set-1of2.cue", {"set-2of2.cue"},                 kGood, "set-2of2.cue", "2 of 2"},
        SetCase{"SecondOfThree",   "set-2of3.cue", {"set-1of3.cue", "set-3of3.cue"}, kGood, "set-3of3.cue", "3 of 3"},
        SetCase{"UpperCaseCue",    "set-1of2.CUE", {"set-2of2.CUE"},                 kGood, "set-2of2.CUE", "2 of 2"},
        SetCase{"LastOfTwo",       "set-2of2.cue", {"set-1of2.cue"},                 kGood, nullptr},
        SetCase{"NextMissing",     "set-1of2.cue", {"set-3of3.cue", "set-2of2.bin"}, kGood, nullptr},
        SetCase{"NextIsAFolder",   "set-1of2.cue", {"set-2of2.cue/"},                kGood, nullptr},
        SetCase{"NoSet",           "set.cue",      {"set-2of2.cue", "set-1of2.cue"}, kGood, nullptr},
        SetCase{"Failed",          "set-1of2.cue", {"set-2of2.cue"},
                "out No disk / Wrong disk!\\n\nexit 255\n", nullptr},
        SetCase{"Stopped",         "set-1of2.cue", {"set-2of2.cue"},
                "touch burning\nhang\n", nullptr, "", "", true},
        // A folder named "written", in a burn that printed no "Fixating":
        // the line that names it would read as a progress line ("Next:", the
        // "of" of "2 of 2", "written"), yet it moves no bar.
        SetCase{"FolderNamedWritten", "set-1of2.cue", {"set-2of2.cue"}, kNoFixating, "set-2of2.cue", "2 of 2",
                "written"}),
    [](const auto& c) { return std::string(c.param.name); });
// clang-format on

TEST_F(BurnWindowJobs, BurnToolThatCannotStart) {
  OpenWithRecorders(kScan, 2);
  const QString broken = PathOf(QStringLiteral("broken"));
  WriteFile(broken, "#!/nonexistent/interpreter\n");
  QFile::setPermissions(broken, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  InstallRecorder(broken);
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  form_->Memo1->appendPlainText(QStringLiteral("Track 01: 3 of 30 MB written"));
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish") && !errors_.isEmpty(); }));
  EXPECT_EQ(Log(), (QStringList{"Track 01: 3 of 30 MB written", "Finish"}));
  EXPECT_EQ(errors_, QStringList{"A required Program doesn't exist."});
  EXPECT_TRUE(ButtonsEnabled(true));
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_EQ(form_->ProgressBar1->maximum(), 30);
}

TEST_F(BurnWindowJobs, FixatingFlagLastsUntilTheNextOpenAndBurn) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue")) << QString();
  Plan("burn",
       "out \\rTrack 01:   10 of   20 MB written\n"
       "out \\rFixating...\\n\n");
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  ASSERT_TRUE(form_->FixatingFlag());

  // An erase neither clears the flag nor moves the bar with its lines.
  Plan("erase", "out Track 01:    5 of   40 MB written\\n\n");
  form_->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 2; }));
  EXPECT_TRUE(LogHas("Track 01:    5 of   40 MB written"));
  EXPECT_TRUE(form_->FixatingFlag());
  EXPECT_EQ(form_->ProgressBar1->maximum(), 20);
  EXPECT_EQ(form_->ProgressBar1->value(), 0);

  // Open and Burn clears it, even cancelled; the next line counts again.
  form_->Button1->click();
  EXPECT_FALSE(form_->FixatingFlag());
  form_->Memo1->appendPlainText(QStringLiteral("Track 01:    5 of   40 MB written"));
  EXPECT_EQ(form_->ProgressBar1->maximum(), 40);
  EXPECT_EQ(form_->ProgressBar1->value(), 5);
}

TEST_F(BurnWindowJobs, EraseRestartedWhileOneRuns) {
  OpenWithRecorders(kScan, 2);
  Plan("erase", "touch erasing\nwait erase-go\nout erased\\n\n");
  form_->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return Exists("erasing"); }));
  EXPECT_TRUE(ButtonsEnabled(true));  // an erase holds no button
  const std::vector<Call> first = Calls("erase");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].args, (QStringList{"dev=0,1,0", "blank=fast"}));
  QFile::remove(PathOf("erasing"));

  form_->Button2->click();
  // The first tool is ended and its end reported; the new one runs on.
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 1 && Exists("erasing"); }));
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(first[0].pid); }));
  EXPECT_TRUE(form_->DosCommand2->IsRunning());
  EXPECT_EQ(Log(), QStringList{"Finish"});  // a stopped tool is no failed one
  ASSERT_EQ(Calls("erase").size(), 2u);

  Touch("erase-go");
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 2; }));
  EXPECT_EQ(Log(), (QStringList{"Finish", "erased", "Finish"}));
}

TEST_F(BurnWindowJobs, OpenAndBurnWhileAnEraseRuns) {
  OpenWithRecorders(kScan, 2);
  Plan("erase", "touch erasing\nhang\n");
  Plan("burn", "touch burning\nwait go\nout burnt\\n\n");
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  form_->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return Exists("erasing"); }));
  const qint64 eraser = Calls("erase").at(0).pid;

  form_->Button1->click();
  // The erase's late end leaves the buttons held: the burn runs. Its
  // "Finish" is appended all the same.
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 1 && Exists("burning"); }));
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(eraser); }));
  EXPECT_TRUE(ButtonsEnabled(false));
  EXPECT_TRUE(form_->DosCommand2->IsRunning());

  Touch("go");
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 2; }));
  EXPECT_EQ(Log(), (QStringList{"Finish", "burnt", "Finish"}));
  EXPECT_TRUE(ButtonsEnabled(true));
}

// The end of a job that a newer burn replaced, whenever it comes, neither
// frees the buttons nor empties the bar under the running burn.
TEST_F(BurnWindowJobs, LateEndOfAReplacedJobLeavesTheRunningBurnAlone) {
  OpenWithRecorders(kScan, 2);
  Plan("burn", "out \\rTrack 01:   12 of   40 MB written\nwait go\n");
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return form_->ProgressBar1->value() == 12; }));
  ASSERT_TRUE(ButtonsEnabled(false));

  for (const TJobEnd how : {jeStopped, jeEndedByItself}) {
    form_->DosCommand2Terminated(form_->DosCommand2, how == jeStopped ? 259 : 1, how);
    EXPECT_TRUE(ButtonsEnabled(false));
    EXPECT_EQ(form_->ProgressBar1->value(), 12);
    EXPECT_EQ(form_->ProgressBar1->maximum(), 40);
  }
  EXPECT_EQ(CountInLog("Finish"), 2);  // one for every job that ends

  Touch("go");
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 3; }));
  EXPECT_TRUE(ButtonsEnabled(true));
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
}

// An erase that ends while Open and Burn asks for the cue sheet leaves the
// buttons held: the burn that the answer starts runs with them disabled.
TEST_F(BurnWindowJobs, EraseEndingWhileTheCueDialogIsOpen) {
  OpenWithRecorders(kScan, 2);
  Plan("erase", "touch erasing\nwait erase-go\nout erased\\n\n");
  Plan("burn", "touch burning\nwait go\n");
  QTemporaryDir cueRoot;
  form_->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return Exists("erasing"); }));

  bool heldWhileAsking = false;
  app::SetDialogAnswerer([&](app::TFileDialog& dialog) {
    Touch("erase-go");
    EXPECT_TRUE(WaitFor([&] { return CountInLog("Finish") == 1; }));
    heldWhileAsking = ButtonsEnabled(false);
    dialog.Files = QStringList{QDir::toNativeSeparators(cueRoot.filePath("x.cue"))};
    return true;
  });
  form_->Button1->click();
  EXPECT_TRUE(heldWhileAsking);
  ASSERT_TRUE(WaitFor([&] { return Exists("burning"); }));
  EXPECT_TRUE(ButtonsEnabled(false));
  Touch("go");
  ASSERT_TRUE(WaitFor([&] { return CountInLog("Finish") == 2; }));
  EXPECT_TRUE(ButtonsEnabled(true));
}

// Every real exit code is a failure but 0, also those that look like the
// values of a stop or a failed start; those two get no failure line.
struct ReportedEnd {
  const char* name;
  quint32 exitCode;
  TJobEnd how;
  const char* failureLine;  // null: none
};
void PrintTo(const ReportedEnd& c, std::ostream* os) { *os << c.name; }

class ReportedJobEnd : public BurnWindowTest, public ::testing::WithParamInterface<ReportedEnd> {};

TEST_P(ReportedJobEnd, FailureLineFollowsHowTheJobEnded) {
  const ReportedEnd& c = GetParam();
  Open();
  ASSERT_TRUE(WaitFor([&] { return !form_->DosCommand1->IsRunning(); }));
  form_->DosCommand2Terminated(form_->DosCommand2, c.exitCode, c.how);
  QStringList expected;
  if (c.failureLine) expected << QString::fromLatin1(c.failureLine);
  expected << "Finish";
  EXPECT_EQ(Log(), expected);
  EXPECT_TRUE(ButtonsEnabled(true));
}

INSTANTIATE_TEST_SUITE_P(
    Runner, ReportedJobEnd,
    ::testing::Values(ReportedEnd{"Success", 0, jeEndedByItself, nullptr},
                      ReportedEnd{"MinusOne", 0xFFFFFFFFu, jeEndedByItself, "Failed with exit code 4294967295"},
                      ReportedEnd{"TwoFiftyNine", 259, jeEndedByItself, "Failed with exit code 259"},
                      ReportedEnd{"Stopped", 259, jeStopped, nullptr},
                      ReportedEnd{"FailedStart", 0xFFFFFFFFu, jeFailedToStart, nullptr}),
    [](const auto& c) { return std::string(c.param.name); });

// Closing the window from its title bar (or Alt+F4) while a burn runs asks
// first; No keeps the window and the burn. The scan and an erase end without
// a question.
TEST_F(BurnWindowJobs, ClosingDuringABurnAsksFirst) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  Plan("burn", "touch burning\nhang\n");
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return Exists("burning"); }));
  const qint64 burner = Calls("burn").at(0).pid;

  answerYes_ = false;
  EXPECT_FALSE(form_->close());
  const QString question =
      QStringLiteral("A burn is running. Stop it and close the window? A write-once disc will be unusable.");
  EXPECT_EQ(questions_, QStringList{question});
  EXPECT_TRUE(form_->isVisible());
  QTest::qWait(100);
  EXPECT_FALSE(ProcessEnded(burner));
  EXPECT_TRUE(form_->DosCommand2->IsRunning());

  answerYes_ = true;
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(questions_.size(), 2);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(burner); }));
}

TEST_F(BurnWindowJobs, ClosingDuringAnEraseOrTheScanAsksNothing) {
  OpenWithRecorders(kScan, 2);
  Plan("erase", "touch erasing\nhang\n");
  form_->Button2->click();
  ASSERT_TRUE(WaitFor([&] { return Exists("erasing"); }));
  const qint64 eraser = Calls("erase").at(0).pid;
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(questions_.isEmpty());
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(eraser); }));
  delete form_;
  form_ = nullptr;

  Plan("scan", "touch scanning\nhang\n");
  Open();
  ASSERT_TRUE(WaitFor([&] { return Exists("scanning"); }));
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(questions_.isEmpty());
}

// A burn that has ended asks nothing either.
TEST_F(BurnWindowJobs, ClosingAfterABurnAsksNothing) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(questions_.isEmpty());
}

// Closing the window while a tool runs ends it, and the tools it started.
struct CloseCase {
  const char* name;
  bool burning;  // otherwise the scan runs
  enum { CloseButton, TitleBar, Destroyed } how;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingWhileRunning : public BurnWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingWhileRunning, LeavesNoToolBehind) {
  const CloseCase& c = GetParam();
  const char* kind = c.burning ? "burn" : "scan";
  QTemporaryDir cueRoot;
  if (c.burning) {
    OpenWithRecorders(kScan, 2);
    answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
    Plan("burn", "out \\rTrack 01:   1 of  9 MB written\nfork\ntouch forked\nhang\n");
    form_->Button1->click();
  } else {
    Plan("scan", "out \\t0,1,0\\t 1) 'A' 'B' '1' Removable CD-ROM\\n\nfork\ntouch forked\nhang\n");
    Open();
  }
  ASSERT_TRUE(WaitFor([&] { return Exists("forked"); }));
  const std::vector<Call> calls = Calls(kind);
  ASSERT_EQ(calls.size(), 1u);
  const qint64 tool = calls[0].pid;
  const qint64 child = ChildOf(kind);
  ASSERT_GT(child, 0);
  ASSERT_FALSE(ProcessEnded(tool));

  switch (c.how) {
    case CloseCase::CloseButton:
      ASSERT_TRUE(form_->Button3->isEnabled());
      form_->Button3->click();
      break;
    case CloseCase::TitleBar:
      answerYes_ = true;  // a running burn asks first
      form_->close();
      EXPECT_EQ(questions_.size(), c.burning ? 1 : 0);
      break;
    case CloseCase::Destroyed:
      delete form_;
      form_ = nullptr;
      break;
  }
  if (form_) {
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(form_->result(), QDialog::Rejected);
  }
  if (!WaitFor([&] { return ProcessEnded(tool) && ProcessEnded(child); })) {
    ADD_FAILURE() << "the tool " << (ProcessEnded(tool) ? "ended" : "still runs") << ", its child "
                  << (ProcessEnded(child) ? "ended" : "still runs") << "; killed " << KillRunningFrom(folder_.path());
  }
  // The main window destroys the closed window; nothing reaches it afterwards
  // (the sanitizer build catches a late delivery).
  delete form_;
  form_ = nullptr;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Window, ClosingWhileRunning,
                         ::testing::Values(CloseCase{"ScanCloseButton", false, CloseCase::CloseButton},
                                           CloseCase{"ScanTitleBar", false, CloseCase::TitleBar},
                                           CloseCase{"ScanDestroyed", false, CloseCase::Destroyed},
                                           CloseCase{"BurnTitleBar", true, CloseCase::TitleBar},
                                           CloseCase{"BurnDestroyed", true, CloseCase::Destroyed}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(BurnWindowJobs, LongProgressLinesAreReadWhole) {
  OpenWithRecorders(kScan, 2);
  QTemporaryDir cueRoot;
  answers_ << QDir::toNativeSeparators(cueRoot.filePath("x.cue"));
  // Far wider than the log: it wraps over several rows.
  const QByteArray padding(400, 'x');
  Plan("burn", "out \\rTrack 01: 33 of 44 MB written " + padding +
                   " [buf 99%]\n"
                   "touch shown\nwait end\n");
  form_->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return Exists("shown") && form_->ProgressBar1->value() == 33; }));
  EXPECT_EQ(form_->ProgressBar1->maximum(), 44);
  Touch("end");
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }));
}

}  // namespace
}  // namespace unit4

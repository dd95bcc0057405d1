// The burn window's logic: recorder lines, device addresses, the recorder's
// command lines, its progress lines, and the next cue sheet of a set of discs.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/burn.h"
#include "runner/cmdline.h"

namespace {

using burnjob::Progress;

// --- Recorder lines ------------------------------------------------------------

struct RecorderCase {
  // Also the test's name through the lambda at the end of the suite, so it must be unique and made
  // of letters and digits; GoogleTest refuses blanks and dashes.
  const char* name;
  std::string line;
  // The answer expected of IsRecorderLine. When false, the test stops there and the two fields
  // below stay unread, so such rows leave them empty.
  bool recorder;
  std::string entry;  // when recorder
  // The entry up to its first blank. It is cut out, not checked for being three numbers: the entry
  // "Removable CD-ROM" gives "Removable".
  std::string address;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row;
// without it the report would show the raw bytes of the struct.
void PrintTo(const RecorderCase& c, std::ostream* os) { *os << c.name; }

class RecorderLines : public ::testing::TestWithParam<RecorderCase> {};

// Follows a scan line through the three functions in turn: is it a recorder, what entry does it
// become, and what address does that entry give.
TEST_P(RecorderLines, BecomeEntriesWithTheirAddress) {
  const RecorderCase& c = GetParam();
  EXPECT_EQ(burnjob::IsRecorderLine(c.line), c.recorder);
  if (!c.recorder) return;
  const std::string entry = burnjob::RecorderEntry(c.line);
  EXPECT_EQ(entry, c.entry);
  // The address is read from the entry and not from the scan line. In the raw line a tab may stand
  // where DeviceAddress looks for a blank, so RecorderEntry has to run first.
  EXPECT_EQ(burnjob::DeviceAddress(entry), c.address);
}

// Begins with a blank of its own. In the first row the entry therefore has three blanks after
// "0,1,0": one made from the tab, the one that followed it, and this one.
const std::string kModel = " 1) 'VENDOR  ' 'MODEL           ' '1.00' Removable CD-ROM";

// An entry loses its leading blanks and control characters, each later tab becomes one blank, and
// trailing blanks stay. Trimming ends at 0x7f and at bytes from 0x80 up; where char is signed
// those bytes are negative, so a plain comparison with a blank would wrongly drop the start of a
// UTF-8 letter. "Removable CD-ROM" must match in exactly this case. The literals are split after
// \x7f and \xa9 because a hex escape would swallow the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Scan, RecorderLines,
    ::testing::Values(
        // The scan's usual line: a tab before the address and after it.
        RecorderCase{"TabsAroundAddress", "\t0,1,0\t " + kModel, true, "0,1,0  " + kModel, "0,1,0"},
        RecorderCase{"TwoDigitPart", "\t1,10,0\t100) 'HL-DT-ST' 'DVDRAM GH24NSD1 ' 'LG00' Removable CD-ROM", true,
                     "1,10,0 100) 'HL-DT-ST' 'DVDRAM GH24NSD1 ' 'LG00' Removable CD-ROM", "1,10,0"},
        RecorderCase{"AllPartsLong", "\t12,345,6789\t 1) 'A' 'B' Removable CD-ROM", true,
                     "12,345,6789  1) 'A' 'B' Removable CD-ROM", "12,345,6789"},
        RecorderCase{"EveryTabOneBlank", "0,0,0\t\t\tX\tRemovable CD-ROM\t", true, "0,0,0   X Removable CD-ROM ",
                     "0,0,0"},
        RecorderCase{"LeadingControlsAndBlanks", std::string("\x01\x1f \t\x7f") + "2,0,0 Removable CD-ROM", true,
                     "\x7f"
                     "2,0,0 Removable CD-ROM",
                     "\x7f"
                     "2,0,0"},
        RecorderCase{"HighBytesAreNotTrimmed",
                     "\xc3\xa9"
                     "0,1,0 Removable CD-ROM",
                     true,
                     "\xc3\xa9"
                     "0,1,0 Removable CD-ROM",
                     "\xc3\xa9"
                     "0,1,0"},
        RecorderCase{"TrailingBlanksKept", "  3,0,0  Removable CD-ROM   ", true, "3,0,0  Removable CD-ROM   ", "3,0,0"},
        RecorderCase{"WordsOnlyNoBlank", "Removable CD-ROM", true, "Removable CD-ROM", "Removable"},
        RecorderCase{"BlankOnlyInTheWords", "\tRemovableCD-ROM,Removable CD-ROM", true,
                     "RemovableCD-ROM,Removable CD-ROM", "RemovableCD-ROM,Removable"},
        RecorderCase{"DiskIsIgnored", "\t0,0,0\t  0) 'ATA     ' 'DISK            ' '1.0 ' Disk", false, "", ""},
        RecorderCase{"OtherCaseIsIgnored", "\t0,1,0\t  1) 'V' 'M' '1' removable cd-rom", false, "", ""},
        RecorderCase{"UpperCaseIsIgnored", "\t0,1,0\t  1) 'V' 'M' '1' REMOVABLE CD-ROM", false, "", ""},
        RecorderCase{"NoDevice", "\t0,2,0\t  2) *", false, "", ""},
        RecorderCase{"BusHeader", "scsibus0:", false, "", ""}, RecorderCase{"Empty", "", false, "", ""}),
    [](const auto& c) { return std::string(c.param.name); });

// An entry without a blank is its own address, and an empty one gives an empty address, not a
// failure. The part before the blank may as well be a device path.
TEST(DeviceAddress, EmptyEntryMeansNoRecorder) {
  EXPECT_EQ(burnjob::DeviceAddress(""), "");
  EXPECT_EQ(burnjob::DeviceAddress("0,1,0"), "0,1,0");
  EXPECT_EQ(burnjob::DeviceAddress("/dev/sr0 x"), "/dev/sr0");
}

// --- Command lines -------------------------------------------------------------

struct CommandCase {
  const char* name;
  // Ends with its separator: the program name is appended directly, and nothing here adds one.
  std::string folder;
  // Follows "dev=" unchanged, even when it holds a quote.
  std::string device;
  bool overburn;
  std::string cue;
  std::string burn;          // the whole burn line; empty: only its arguments are checked
  std::string erase;         // the whole erase line; empty: only its arguments are checked
  // Has a default so that rows can leave it out; the row whose folder holds a quote sets it.
  std::string program = {};  // the first argument; empty: the folder and "cdrecord.exe"
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

// Checks a command line in two ways: its exact text where the row gives one, and the arguments
// that come back when runner::SplitCommandLine takes it apart. The second check shows that the
// quoting loses nothing, whatever characters the paths hold.
TEST_P(CommandLines, GiveTheToolExactlyItsArguments) {
  const CommandCase& c = GetParam();
  const std::string program = c.program.empty() ? c.folder + "cdrecord.exe" : c.program;

  const std::string burn = burnjob::BurnCommandLine(c.folder, c.device, c.overburn, c.cue);
  // Rows with awkward backslashes or a tab give no text and rely on the split below.
  if (!c.burn.empty()) {
    EXPECT_EQ(burn, c.burn);
  }
  // The expected arguments carry no quoting, since splitting removes it. Their order counts,
  // because whole vectors are compared.
  std::vector<std::string> burnArgs{program, "dev=" + c.device, "-v", "-dao"};
  // The switch stands between "-dao" and the driver options; pushing it later would fail the
  // overburn rows.
  if (c.overburn) burnArgs.push_back("-overburn");
  burnArgs.push_back("driveropts=burnfree");
  // Option and path are one argument: the text cuefile="/home/me/My Videos/a b.cue" has its quote
  // in the middle of a word, and the blanks must not split it.
  burnArgs.push_back("cuefile=" + c.cue);
  EXPECT_EQ(runner::SplitCommandLine(burn), burnArgs) << burn;

  // Erasing takes neither the cue sheet nor the overburn choice, so the same row serves with those
  // two unused.
  const std::string erase = burnjob::EraseCommandLine(c.folder, c.device);
  if (!c.erase.empty()) {
    EXPECT_EQ(erase, c.erase);
  }
  const std::vector<std::string> eraseArgs{program, "dev=" + c.device, "blank=fast"};
  EXPECT_EQ(runner::SplitCommandLine(erase), eraseArgs) << erase;

  // The scan depends on the folder alone. Its arguments are checked for each row; its exact text
  // has a test of its own below.
  const std::vector<std::string> scanArgs{program, "--scanbus"};
  EXPECT_EQ(runner::SplitCommandLine(burnjob::ScanCommandLine(c.folder)), scanArgs);
}

INSTANTIATE_TEST_SUITE_P(
    Recorder, CommandLines,
    ::testing::Values(
        CommandCase{"Plain", R"(C:\Burn\)", "0,1,0", false, R"(D:\Video\movie.cue)",
                    R"(C:\Burn\cdrecord.exe dev=0,1,0 -v -dao driveropts=burnfree cuefile="D:\Video\movie.cue")",
                    R"(C:\Burn\cdrecord.exe dev=0,1,0 blank=fast)"},
        CommandCase{
            "Overburn", R"(C:\Burn\)", "0,1,0", true, R"(D:\Video\movie.cue)",
            R"(C:\Burn\cdrecord.exe dev=0,1,0 -v -dao -overburn driveropts=burnfree cuefile="D:\Video\movie.cue")", ""},
        CommandCase{"TwoDigitAddress", R"(C:\Burn\)", "1,10,0", false, R"(D:\Video\movie.cue)",
                    R"(C:\Burn\cdrecord.exe dev=1,10,0 -v -dao driveropts=burnfree cuefile="D:\Video\movie.cue")",
                    R"(C:\Burn\cdrecord.exe dev=1,10,0 blank=fast)"},
        CommandCase{
            "CueWithBlanks", "/opt/torvane/", "0,1,0", false, "/home/me/My Videos/a b.cue",
            R"(/opt/torvane/cdrecord.exe dev=0,1,0 -v -dao driveropts=burnfree cuefile="/home/me/My Videos/a b.cue")",
            ""},
        CommandCase{
            "CueWithQuotes", "/opt/torvane/", "0,1,0", true, R"(/tmp/say "hi" -overburn.cue)",
            R"(/opt/torvane/cdrecord.exe dev=0,1,0 -v -dao -overburn driveropts=burnfree cuefile="/tmp/say \"hi\" -overburn.cue")",
            ""},
        CommandCase{"CueEndingInBackslashes", R"(C:\Burn\)", "0,1,0", false, R"(D:\odd\\)", "", ""},
        CommandCase{"CueQuoteAfterBackslashes", R"(C:\Burn\)", "0,1,0", false, R"(D:\a\\"b" c.cue)", "", ""},
        CommandCase{"EmptyCue", R"(C:\Burn\)", "0,1,0", false, "",
                    R"(C:\Burn\cdrecord.exe dev=0,1,0 -v -dao driveropts=burnfree cuefile="")", ""},
        CommandCase{
            "FolderWithBlanks", R"(C:\Program Files\Torvane\)", "0,1,0", false, R"(D:\Video\movie.cue)",
            R"("C:\Program Files\Torvane\cdrecord.exe" dev=0,1,0 -v -dao driveropts=burnfree cuefile="D:\Video\movie.cue")",
            R"("C:\Program Files\Torvane\cdrecord.exe" dev=0,1,0 blank=fast)"},
        CommandCase{"FolderWithTab", "/tmp/a\tb/", "0,1,0", false, "/x.cue", "", ""},
        // A quote cannot be carried in the program word: the folder is left
        // out and the bare name looked up.
        CommandCase{"FolderWithQuote", R"(/opt/my "t" dir/)", "0,1,0", false, "/x.cue",
                    R"(cdrecord.exe dev=0,1,0 -v -dao driveropts=burnfree cuefile="/x.cue")",
                    R"(cdrecord.exe dev=0,1,0 blank=fast)", "cdrecord.exe"},
        CommandCase{"AddressWithQuote", "/opt/t/", "0,\"1", false, "/x.cue",
                    R"(/opt/t/cdrecord.exe "dev=0,\"1" -v -dao driveropts=burnfree cuefile="/x.cue")",
                    R"(/opt/t/cdrecord.exe "dev=0,\"1" blank=fast)"}),
    [](const auto& c) { return std::string(c.param.name); });

// A plain test may share the name of the parameterized suite: the rows above run as
// Recorder/CommandLines, this one as CommandLines.
TEST(CommandLines, ScanLineForTheProgramFolder) {
  EXPECT_EQ(burnjob::ScanCommandLine(R"(C:\Burn\)"), R"(C:\Burn\cdrecord.exe --scanbus)");
  EXPECT_EQ(burnjob::ScanCommandLine(R"(C:\Program Files\T\)"), R"("C:\Program Files\T\cdrecord.exe" --scanbus)");
  EXPECT_EQ(burnjob::ScanCommandLine("/usr/lib/torvane/"), "/usr/lib/torvane/cdrecord.exe --scanbus");
}

// --- Progress lines ------------------------------------------------------------

struct ProgressCase {
  const char* name;
  std::string line;
  // The caller keeps this flag from line to line, and ReadProgressLine both reads and changes it.
  // Here each row starts it afresh.
  bool fixatingBefore;
  bool fixatingAfter;
  // Both counts or none: a line with one usable number, such as "12 of MB written", must give
  // nothing.
  std::optional<Progress> progress;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressLines : public ::testing::TestWithParam<ProgressCase> {};

// Checks the flag before the counts, because a line without counts can still change it, as
// "Fixating..." does.
TEST_P(ProgressLines, SetBothCountsOrNothing) {
  const ProgressCase& c = GetParam();
  // A copy, since the function changes its argument and the row is const.
  bool fixating = c.fixatingBefore;
  const std::optional<Progress> got = burnjob::ReadProgressLine(c.line, fixating);
  EXPECT_EQ(fixating, c.fixatingAfter);
  // An assertion and not an expectation: the lines below dereference both optionals, so the test
  // has to stop when just one of them holds a value.
  ASSERT_EQ(got.has_value(), c.progress.has_value());
  if (!got) return;
  EXPECT_EQ(got->maximum, c.progress->maximum);
  EXPECT_EQ(got->position, c.progress->position);
}

constexpr std::optional<Progress> kNone = std::nullopt;
// Takes the total first, the reverse of the order in a line: "12 of  650 MB written" is P(650,
// 12).
constexpr std::optional<Progress> P(int32_t maximum, int32_t position) { return Progress{maximum, position}; }

// The done count is the digits between the first colon and the first "of", the total those between
// that "of" and "written". Digits are joined across whatever separates them: "1: 2 of 3" gives 12
// of 3, and "12.5 of 650.0" gives 125 of 6500. "of" need not be a word: in "3 offset 9 written of
// 7" it is the start of "offset", giving 3 of 9. A position above the total is not cut down. Once
// "Fixating" has been seen, the flag stays set and counts are ignored.
INSTANTIATE_TEST_SUITE_P(
    Recorder, ProgressLines,
    ::testing::Values(
        // The worked example and the rows of the table that goes with it.
        ProgressCase{"WorkedExample", "Track 01:   12 of  650 MB written (fifo 100%) [buf  99%]  4.0x.", false, false,
                     P(650, 12)},
        ProgressCase{"Start", "Track 01:    0 of  650 MB written.", false, false, P(650, 0)},
        ProgressCase{"Full", "Track 01:  650 of  650 MB written.", false, false, P(650, 650)},
        ProgressCase{"Fixating", "Fixating...", false, true, kNone},
        ProgressCase{"TotalBytes", "Track 01: Total bytes read/written: 1234 (56 sectors).", false, false, kNone},
        ProgressCase{"WritingTime", "Writing  time:  123.456s", false, false, kNone},
        ProgressCase{"Finish", "Finish", false, false, kNone},
        ProgressCase{"NoOf", "Track 01: 300 MB written", false, false, kNone},
        // What cdrskin prints.
        ProgressCase{"Cdrskin", "Track 01:    1 of    2 MB written [buf  50%]   0.9x.", false, false, P(2, 1)},
        // The fixating flag.
        ProgressCase{"FixatingAndWritten", "Fixating... Track 01: 1 of 2 MB written", false, true, kNone},
        ProgressCase{"AfterFixating", "Track 01:   12 of  650 MB written", true, true, kNone},
        ProgressCase{"FlagStaysThroughOtherLines", "Finish", true, true, kNone},
        ProgressCase{"FixatingOtherCase", "fixating... Track 01: 1 of 2 MB written", false, false, P(2, 1)},
        ProgressCase{"FixatingTimeLine", "Fixating time:   12.345s", false, true, kNone},
        // Exact words.
        ProgressCase{"WritingTimeOneBlank", "Writing time: 1 of 2 written", false, false, P(2, 1)},
        ProgressCase{"WritingTimeWithCounts", "Writing  time: 1 of 2 written", false, false, kNone},
        ProgressCase{"TotalBytesWithCounts", "Track 01: Total bytes 1 of 2 written", false, false, kNone},
        ProgressCase{"TotalBytesOtherCase", "Track 01: Total Bytes 1 of 2 written", false, false, P(2, 1)},
        ProgressCase{"WrittenOtherCase", "Track 01: 1 of 2 MB Written", false, false, kNone},
        // Where the colon, "of" and "written" stand.
        ProgressCase{"DigitRightBeforeOf", "Track 01:   12of 650 MB written", false, false, P(650, 12)},
        ProgressCase{"DigitRightAfterTheColon", "Track 01:12 of 650 MB written", false, false, P(650, 12)},
        ProgressCase{"DigitsTouchEveryWord", "Track 01:12of650written", false, false, P(650, 12)},
        ProgressCase{"FirstOfDecides", "Track 01: 3 offset 9 written of 7", false, false, P(9, 3)},
        ProgressCase{"OfAfterWritten", "Track 01: 12 written of 650", false, false, kNone},
        ProgressCase{"NoColon", "Track 01   12 of  650 MB written", false, false, kNone},
        ProgressCase{"ColonAfterOf", "Track 01 12 of 650: MB written", false, false, kNone},
        ProgressCase{"OfBeforeColon", "of: 1 of 2 written", false, false, kNone},
        ProgressCase{"FirstColonDecides", "Track 01: 1: 2 of 3 written", false, false, P(3, 12)},
        ProgressCase{"NothingBetweenOfAndWritten", "Track 01: 5 ofwritten", false, false, kNone},
        ProgressCase{"NoDoneDigits", "Track 01: of 650 MB written", false, false, kNone},
        ProgressCase{"NoTotalDigits", "Track 01: 12 of MB written", false, false, kNone},
        ProgressCase{"OnlyWritten", "written", false, false, kNone}, ProgressCase{"Empty", "", false, false, kNone},
        // The counts.
        ProgressCase{"DecimalPointDropped", "Track 01: 12.5 of 650.0 MB written", false, false, P(6500, 125)},
        ProgressCase{"DoneAboveTotal", "Track 01: 700 of 650 MB written", false, false, P(650, 700)},
        ProgressCase{"ZeroTotal", "Track 01:    0 of    0 MB written", false, false, P(0, 0)},
        ProgressCase{"LargestCounts", "T: 2147483647 of 2147483647 written", false, false, P(2147483647, 2147483647)},
        ProgressCase{"LeadingZeros", "T: 000000000000001 of 0000000000002147483647 written", false, false,
                     P(2147483647, 1)},
        ProgressCase{"TotalTooLarge", "T: 1 of 2147483648 written", false, false, kNone},
        ProgressCase{"DoneTooLarge", "T: 2147483648 of 5 written", false, false, kNone},
        ProgressCase{"HugeTotal", "T: 1 of 99999999999999999999999 written", false, false, kNone},
        ProgressCase{"HighBytes",
                     "T\xff: \xe2\x80\xaf"
                     "3 of \xc2\xa0"
                     "4 written",
                     false, false, P(4, 3)}),
    [](const auto& c) { return std::string(c.param.name); });

// Signs, blanks and letters are skipped, so "-5" is 5 and "1 2 3" is 123. Nothing is returned for
// text without digits, which keeps it apart from a real 0, nor for a value above 2147483647, the
// largest a signed 32-bit count can hold.
TEST(DigitsValue, ReadsOnlyTheDigits) {
  EXPECT_EQ(burnjob::DigitsValue(" 650 MB "), 650);
  EXPECT_EQ(burnjob::DigitsValue("0"), 0);
  EXPECT_EQ(burnjob::DigitsValue("-5"), 5);
  EXPECT_EQ(burnjob::DigitsValue("1 2 3"), 123);
  EXPECT_EQ(burnjob::DigitsValue("2147483647"), 2147483647);
  EXPECT_EQ(burnjob::DigitsValue("2147483648"), std::nullopt);
  EXPECT_EQ(burnjob::DigitsValue(" MB "), std::nullopt);
  EXPECT_EQ(burnjob::DigitsValue(""), std::nullopt);
}

// --- The next disc of a set -----------------------------------------------------

struct NextCase {
  const char* name;
  std::string cue;
  // Differs from the cue path in the disc number alone; folder, name, count and the case of the
  // extension are kept.
  std::string next;  // empty: no next disc
  // This and the count stay 0 in rows without a next disc, where the test returns before reading
  // them.
  int number = 0;
  int count = 0;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class NextCueSheets : public ::testing::TestWithParam<NextCase> {};

// Asks for the disc after the one named. The answer comes from the path alone: the files in these
// rows need not exist.
TEST_P(NextCueSheets, NameTheFollowingDiscOfTheSet) {
  const NextCase& c = GetParam();
  const std::optional<burnjob::NextDisc> next = burnjob::NextCueSheet(c.cue);
  if (c.next.empty()) {
    // The path is streamed only when the expectation fails, and then the optional holds a value,
    // so the dereference is sound.
    EXPECT_FALSE(next.has_value()) << next->cuePath;
    return;
  }
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->cuePath, c.next);
  EXPECT_EQ(next->number, c.number);
  EXPECT_EQ(next->count, c.count);
}

// A name must end in a dash, number, "of", count and ".cue", the extension in any case. The number
// runs from 1 to one below the count, without leading zeros and with at most nine digits, which a
// 32-bit int holds. Just the last such ending moves on: "a-1of2-1of3.cue" becomes
// "a-1of2-2of3.cue". The number may grow wider, as from 9 to 10. The ending has to belong to the
// file name, so a folder named like a disc gives nothing, with either kind of separator.
INSTANTIATE_TEST_SUITE_P(
    Sets, NextCueSheets,
    ::testing::Values(
        NextCase{"FirstOfTwo", "/home/me/discs/holiday-1of2.cue", "/home/me/discs/holiday-2of2.cue", 2, 2},
        NextCase{"MiddleOfThree", "/d/film-2of3.cue", "/d/film-3of3.cue", 3, 3},
        NextCase{"NineToTen", "/d/film-9of12.cue", "/d/film-10of12.cue", 10, 12},
        NextCase{"LargestCount", "/d/x-999999998of999999999.cue", "/d/x-999999999of999999999.cue", 999999999,
                 999999999},
        NextCase{"WindowsFolder", R"(C:\Video Discs\holiday-1of2.cue)", R"(C:\Video Discs\holiday-2of2.cue)", 2, 2},
        NextCase{"NoFolder", "holiday-1of2.cue", "holiday-2of2.cue", 2, 2},
        NextCase{"NameWithDashesAndDigits", "/d/my-trip-2024-1of2.cue", "/d/my-trip-2024-2of2.cue", 2, 2},
        NextCase{"NameWithItsOwnSetEnding", "/d/a-1of2-1of3.cue", "/d/a-1of2-2of3.cue", 2, 3},
        NextCase{"BlanksInThePath", "/My Discs/a b-1of2.cue", "/My Discs/a b-2of2.cue", 2, 2},
        NextCase{"OnlyTheEnding", "/d/-1of2.cue", "/d/-2of2.cue", 2, 2},
        NextCase{"UpperCaseExtensionKept", "/d/holiday-1of2.CUE", "/d/holiday-2of2.CUE", 2, 2},
        NextCase{"MixedCaseExtensionKept", "/d/holiday-1of2.Cue", "/d/holiday-2of2.Cue", 2, 2},
        NextCase{"Utf8Name", "/d/\xc3\xa9t\xc3\xa9-1of2.cue", "/d/\xc3\xa9t\xc3\xa9-2of2.cue", 2, 2},
        // The last disc, and numbers that no set has.
        NextCase{"LastOfTwo", "/d/holiday-2of2.cue", ""}, NextCase{"OneOfOne", "/d/holiday-1of1.cue", ""},
        NextCase{"BeyondTheCount", "/d/holiday-3of2.cue", ""}, NextCase{"DiscZero", "/d/holiday-0of2.cue", ""},
        NextCase{"CountZero", "/d/holiday-1of0.cue", ""}, NextCase{"LeadingZeroNumber", "/d/holiday-01of2.cue", ""},
        NextCase{"LeadingZeroCount", "/d/holiday-1of02.cue", ""}, NextCase{"TenDigits", "/d/x-1of1000000000.cue", ""},
        NextCase{"NoNumber", "/d/holiday-of2.cue", ""}, NextCase{"NoCount", "/d/holiday-1of.cue", ""},
        // Names of other kinds.
        NextCase{"NoSetEnding", "/d/holiday.cue", ""}, NextCase{"NoDash", "/d/holiday1of2.cue", ""},
        NextCase{"UnderscoreForDash", "/d/holiday_1of2.cue", ""}, NextCase{"OfInOtherCase", "/d/holiday-1OF2.cue", ""},
        NextCase{"BlankInTheEnding", "/d/holiday-1 of 2.cue", ""}, NextCase{"TheBin", "/d/holiday-1of2.bin", ""},
        NextCase{"CueSheetOfABin", "/d/holiday-1of2.bin.cue", ""},
        NextCase{"MoreAfterTheExtension", "/d/holiday-1of2.cue.txt", ""}, NextCase{"ExtensionOnly", ".cue", ""},
        NextCase{"Empty", "", ""},
        // A folder named like a disc of a set.
        NextCase{"FolderNamedLikeASet", "/d/holiday-1of2.cue/disc.cue", ""},
        NextCase{"FolderNamedLikeASetOnWindows", R"(D:\holiday-1of2.cue\disc.cue)", ""},
        NextCase{"FolderWithATrailingSeparator", "/d/holiday-1of2.cue/", ""},
        NextCase{"FolderWithATrailingBackslash", R"(D:\holiday-1of2.cue\)", ""}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace

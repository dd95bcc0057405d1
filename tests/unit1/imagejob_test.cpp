// The vcdimager command line of the image job, and the split of the output
// file name, for both platforms' separator rules.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "ImageJob.h"
#include "cmdline.h"

using imagejob::ImageChoices;
using imagejob::PathRules;

namespace {

// One row of the split table: an output name, the separator rules to read it by, and the two parts
// it must fall into. In each row the folder followed by the base gives the output back unchanged,
// so a new row can be checked by joining the two.
struct SplitCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold just
  // letters, digits and underscores, as GoogleTest demands of parameter names.
  const char* what;
  // The rules are passed in with the row and do not come from the platform of the build, so one
  // run on either system covers both.
  PathRules rules;
  const char* output;
  // Includes the separator that ends it; empty when the output has none.
  const char* folder;
  const char* base;
};

// GoogleTest finds this overload by the argument's type. Without it a row would be printed as raw
// bytes, which here are mostly pointer values and say nothing about the failing case.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitOutputNameTest : public ::testing::TestWithParam<SplitCase> {};

// Both parts are compared with EXPECT, so a wrong folder does not hide what happened to the base.
TEST_P(SplitOutputNameTest, FolderAndBase) {
  const SplitCase& c = GetParam();
  const imagejob::OutputName name = imagejob::SplitOutputName(c.output, c.rules);
  EXPECT_EQ(name.folder, c.folder);
  EXPECT_EQ(name.base, c.base);
}

// Both tables choose a row's rules with these two names. Under W a backslash, a slash and the
// colon after a drive letter can each end the folder; under P just the slash does, and the other
// two are ordinary characters of a name.
constexpr PathRules W = PathRules::Windows;
constexpr PathRules P = PathRules::Posix;

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitOutputNameTest,
    ::testing::Values(SplitCase{"win_folder", W, R"(C:\Video\holiday)", R"(C:\Video\)", "holiday"},
                      SplitCase{"win_extension_kept", W, R"(C:\Video\holiday.bin)", R"(C:\Video\)", "holiday.bin"},
                      SplitCase{"win_no_folder", W, "holiday", "", "holiday"},
                      SplitCase{"win_trailing_separator", W, R"(C:\Video\)", R"(C:\Video\)", ""},
                      SplitCase{"win_drive_only", W, "C:holiday", "C:", "holiday"},
                      SplitCase{"win_forward_slash", W, "C:/Video/holiday", "C:/Video/", "holiday"},
                      SplitCase{"win_last_of_mixed", W, R"(C:\a/b\c)", R"(C:\a/b\)", "c"},
                      SplitCase{"win_unc", W, R"(\\server\share\trip)", R"(\\server\share\)", "trip"},
                      SplitCase{"win_blanks", W, R"(C:\My Video\my trip.bin)", R"(C:\My Video\)", "my trip.bin"},
                      SplitCase{"posix_folder", P, "/home/ann/Video/holiday", "/home/ann/Video/", "holiday"},
                      SplitCase{"posix_no_folder", P, "holiday.bin", "", "holiday.bin"},
                      SplitCase{"posix_trailing_separator", P, "/tmp/out/", "/tmp/out/", ""},
                      SplitCase{"posix_root", P, "/holiday", "/", "holiday"},
                      SplitCase{"posix_backslash_is_a_name", P, R"(/tmp/a\b)", "/tmp/", R"(a\b)"},
                      SplitCase{"posix_colon_is_a_name", P, "/tmp/x:y", "/tmp/", "x:y"},
                      SplitCase{"posix_backslash_only", P, R"(dir\trip)", "", R"(dir\trip)"},
                      SplitCase{"empty", P, "", "", ""}),
    [](const auto& c) { return std::string(c.param.what); });

// A command line, the arguments vcdimager receives from it, and the text.
struct LineCase {
  const char* what;
  // The number that imagejob::FormatType turns into a name, here seen after --type=: 0 vcd11, 1
  // vcd2, 2 svcd, 3 hqvcd.
  int format;
  bool broken;
  const char* label;
  bool sector2336;
  // Used just to split the output name. The choices carry no rules, so input paths of either style
  // may stand in a row of either kind.
  PathRules rules;
  // The full name as chosen. Its folder does not appear in the command line; the base alone names
  // the cue and bin files.
  const char* output;
  // Raw paths without any quoting; the test passes them through InputList first.
  std::vector<std::string> inputs;
  const char* line;               // exact text; empty: not checked
  std::vector<std::string> argv;  // the tool's arguments after its name
};

// Needed for this row type as well: a dump of its bytes would show the insides of strings and
// vectors instead of the case's name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class ImageCommandLineTest : public ::testing::TestWithParam<LineCase> {};

// Checks the line in two ways. The exact text pins the order of the options and where quotes
// stand; splitting the line again shows that the quoting survives a reader. For the label My
// Holiday the text must hold --iso-volume-label="My Holiday", and the split must give back one
// argument with the blank and without the quotes.
TEST_P(ImageCommandLineTest, TextAndArguments) {
  const LineCase& c = GetParam();
  ImageChoices choices;
  choices.format = c.format;
  choices.brokenSvcdMode = c.broken;
  choices.volumeLabel = c.label;
  choices.sector2336 = c.sector2336;
  // For C:\Video\holiday this stores holiday, which is why the expected names are holiday.cue and
  // holiday.bin with no folder before them.
  choices.outputBase = imagejob::SplitOutputName(c.output, c.rules).base;
  // The choices take the inputs as one text that is already quoted, so the raw paths must not be
  // joined here by hand: a blank in a path would then split it into two arguments.
  choices.inputList = imagejob::InputList(c.inputs);
  const std::string line = imagejob::ImageCommandLine(choices);
  // The first character is read directly, so a row without an exact text must give an empty
  // string, not a null pointer. Such a row is still checked through its arguments below.
  if (*c.line != '\0') {
    EXPECT_EQ(line, c.line);
  }

  const std::vector<std::string> split = runner::SplitCommandLine(line);
  // Has to be an ASSERT: front() and begin() + 1 below are undefined on an empty vector, so the
  // test must stop here.
  ASSERT_FALSE(split.empty());
  // The tool's name is compared on its own, so the rows' argument lists begin with --type.
  EXPECT_EQ(split.front(), "vcdimager.exe");
  EXPECT_EQ(std::vector<std::string>(split.begin() + 1, split.end()), c.argv);
}

// Two paths, so that the rows using them also fix the order of the inputs and the blank between
// them.
const std::vector<std::string> kClips = {R"(C:\Clips\a.mpg)", R"(C:\Clips\b.mpg)"};
// A single input for rows about something else, such as the label or the output name.
const std::vector<std::string> kOne = {"/v/a.mpg"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCommandLineTest,
    ::testing::Values(
        LineCase{
            "two_files_vcd2",
            1,
            false,
            "VideoCD",
            false,
            W,
            R"(C:\Video\holiday)",
            kClips,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="holiday.cue" --bin-file="holiday.bin" "C:\Clips\a.mpg" "C:\Clips\b.mpg")",
            {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=holiday.cue", "--bin-file=holiday.bin",
             R"(C:\Clips\a.mpg)", R"(C:\Clips\b.mpg)"}},
        LineCase{
            "svcd_both_options_in_order",
            2,
            true,
            "HOLIDAY",
            true,
            W,
            R"(D:\out\trip.bin)",
            kClips,
            R"(vcdimager.exe --type=svcd --broken-svcd-mode --iso-volume-label=HOLIDAY --sector-2336 --cue-file="trip.bin.cue" --bin-file="trip.bin.bin" "C:\Clips\a.mpg" "C:\Clips\b.mpg")",
            {"--type=svcd", "--broken-svcd-mode", "--iso-volume-label=HOLIDAY", "--sector-2336",
             "--cue-file=trip.bin.cue", "--bin-file=trip.bin.bin", R"(C:\Clips\a.mpg)", R"(C:\Clips\b.mpg)"}},
        LineCase{
            "vcd11",
            0,
            false,
            "VideoCD",
            false,
            P,
            "/o/x",
            kOne,
            R"(vcdimager.exe --type=vcd11 --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=vcd11", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            "hqvcd",
            3,
            false,
            "VideoCD",
            false,
            P,
            "/o/x",
            kOne,
            R"(vcdimager.exe --type=hqvcd --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=hqvcd", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            "svcd_no_options",
            2,
            false,
            "VideoCD",
            false,
            P,
            "/o/x",
            kOne,
            R"(vcdimager.exe --type=svcd --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=svcd", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            "broken_svcd_mode_only",
            2,
            true,
            "L",
            false,
            P,
            "x",
            kOne,
            R"(vcdimager.exe --type=svcd --broken-svcd-mode --iso-volume-label=L --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=svcd", "--broken-svcd-mode", "--iso-volume-label=L", "--cue-file=x.cue", "--bin-file=x.bin",
             "/v/a.mpg"}},
        LineCase{
            "sector_2336_only",
            1,
            false,
            "L",
            true,
            P,
            "x",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=L --sector-2336 --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=vcd2", "--iso-volume-label=L", "--sector-2336", "--cue-file=x.cue", "--bin-file=x.bin",
             "/v/a.mpg"}},
        LineCase{
            "label_with_blank_is_one_argument",
            1,
            false,
            "My Holiday",
            false,
            P,
            "x",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label="My Holiday" --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=vcd2", "--iso-volume-label=My Holiday", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{"label_with_tab",
                 1,
                 false,
                 "A\tB",
                 false,
                 P,
                 "x",
                 kOne,
                 "",
                 {"--type=vcd2", "--iso-volume-label=A\tB", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            "label_with_quotes",
            1,
            false,
            R"(Say "hi" --sector-2336)",
            false,
            P,
            "x",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label="Say \"hi\" --sector-2336" --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=vcd2", R"(--iso-volume-label=Say "hi" --sector-2336)", "--cue-file=x.cue", "--bin-file=x.bin",
             "/v/a.mpg"}},
        LineCase{
            "label_ending_in_backslash",
            1,
            false,
            R"(a b\)",
            false,
            P,
            "x",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label="a b\\" --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            {"--type=vcd2", R"(--iso-volume-label=a b\)", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{"plain_label_with_backslash_stays_bare",
                 1,
                 false,
                 R"(A\B)",
                 false,
                 P,
                 "x",
                 kOne,
                 R"(vcdimager.exe --type=vcd2 --iso-volume-label=A\B --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
                 {"--type=vcd2", R"(--iso-volume-label=A\B)", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{"empty_label",
                 1,
                 false,
                 "",
                 false,
                 P,
                 "x",
                 kOne,
                 R"(vcdimager.exe --type=vcd2 --iso-volume-label= --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
                 {"--type=vcd2", "--iso-volume-label=", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            "output_without_folder",
            1,
            false,
            "VideoCD",
            false,
            W,
            "holiday",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="holiday.cue" --bin-file="holiday.bin" "/v/a.mpg")",
            {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=holiday.cue", "--bin-file=holiday.bin",
             "/v/a.mpg"}},
        LineCase{
            "output_with_bin_extension",
            1,
            false,
            "VideoCD",
            false,
            P,
            "/o/holiday.bin",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="holiday.bin.cue" --bin-file="holiday.bin.bin" "/v/a.mpg")",
            {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=holiday.bin.cue", "--bin-file=holiday.bin.bin",
             "/v/a.mpg"}},
        LineCase{
            "output_ending_in_separator",
            1,
            false,
            "VideoCD",
            false,
            W,
            R"(C:\Video\)",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file=".cue" --bin-file=".bin" "/v/a.mpg")",
            {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=.cue", "--bin-file=.bin", "/v/a.mpg"}},
        LineCase{
            "output_with_blanks",
            1,
            false,
            "VideoCD",
            false,
            P,
            "/o/my trip",
            kOne,
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="my trip.cue" --bin-file="my trip.bin" "/v/a.mpg")",
            {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=my trip.cue", "--bin-file=my trip.bin",
             "/v/a.mpg"}},
        LineCase{"output_with_quote_cannot_add_arguments",
                 1,
                 false,
                 "VideoCD",
                 false,
                 P,
                 R"(/o/a" --sector-2336 ")",
                 kOne,
                 "",
                 {"--type=vcd2", "--iso-volume-label=VideoCD", R"(--cue-file=a" --sector-2336 ".cue)",
                  R"(--bin-file=a" --sector-2336 ".bin)", "/v/a.mpg"}},
        LineCase{"posix_output_with_backslashes",
                 1,
                 false,
                 "VideoCD",
                 false,
                 P,
                 R"(/o/a\\"b\)",
                 kOne,
                 "",
                 {"--type=vcd2", "--iso-volume-label=VideoCD", R"(--cue-file=a\\"b\.cue)", R"(--bin-file=a\\"b\.bin)",
                  "/v/a.mpg"}},
        LineCase{
            "inputs_with_blanks_quotes_and_trailing_backslash",
            1,
            false,
            "VideoCD",
            false,
            P,
            "x",
            {"/v/my clip.mpg", R"(/v/say "hi".mpg)", R"(/v/odd\)"},
            R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/my clip.mpg" "/v/say \"hi\".mpg" "/v/odd\\")",
            {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/my clip.mpg",
             R"(/v/say "hi".mpg)", R"(/v/odd\)"}}),
    [](const auto& c) { return std::string(c.param.what); });

TEST(InputList, EveryPathQuotedInOrderSingleBlanks) {
  // No inputs give an empty text, not a pair of quotes, which would reach the tool as an empty
  // argument.
  EXPECT_EQ(imagejob::InputList({}), "");
  // Quoted although it holds no blank. The backslashes stay single because none of them stands
  // before a quote.
  EXPECT_EQ(imagejob::InputList({R"(C:\Clips\a.mpg)"}), R"("C:\Clips\a.mpg")");
  // The paths are deliberately out of alphabetical order: b, a, c must come out as b, a, c, so a
  // sorted list would fail.
  EXPECT_EQ(imagejob::InputList({R"(C:\Clips\b.mpg)", R"(C:\Clips\a.mpg)", R"(C:\Clips\c.mpg)"}),
            R"("C:\Clips\b.mpg" "C:\Clips\a.mpg" "C:\Clips\c.mpg")");
}

// These names follow --type= on the command line, and the numbers are those of the format field in
// the table above. Renumbering the formats means changing both.
TEST(FormatType, OnlyTheFourFormats) {
  EXPECT_EQ(imagejob::FormatType(0), "vcd11");
  EXPECT_EQ(imagejob::FormatType(1), "vcd2");
  EXPECT_EQ(imagejob::FormatType(2), "svcd");
  EXPECT_EQ(imagejob::FormatType(3), "hqvcd");
  // The values just outside the range, -1 and 4, must throw; falling back to some format would
  // build a command line for a disc type that nobody chose.
  EXPECT_THROW(imagejob::FormatType(-1), std::out_of_range);
  EXPECT_THROW(imagejob::FormatType(4), std::out_of_range);
}

}  // namespace

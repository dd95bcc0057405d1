// The vcdimager command line of the image job, and the split of the output
// file name, for both platforms' separator rules.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "convert/formats.h"
#include "convert/image.h"
#include "convert/paths.h"
#include "runner/cmdline.h"

using imagejob::ImageChoices;
using imagejob::PathRules;

namespace {

// Checks how an output path is cut into folder and base, when two paths count as one file, and how
// a set of choices becomes a vcdimager command line. Each table of rows feeds one parameterized
// test, and a row's text in what names it both in the test's name and in failure messages. The
// command line rows run the whole chain: the output path is split, the inputs are joined, the line
// is built, and the line is then split again into the arguments the tool would see. Plain tests at
// the end take the input list and the format names by themselves.
struct SplitCase {
  // Becomes the last part of the test's name, so it has to be unique in its table and made of
  // letters, digits and underscores; gtest stops on a name that breaks this.
  const char* what;
  PathRules rules;
  const char* output;
  // The folder keeps its closing separator or drive colon, so folder and base put together give
  // the output path back: "C:" and "holiday" make "C:holiday".
  const char* folder;
  const char* base;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitOutputNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitOutputNameTest, FolderAndBase) {
  const SplitCase& c = GetParam();
  // The rules are passed in rather than taken from the build platform, so the Windows rows and the
  // POSIX rows both run on either system.
  const imagejob::OutputName name = imagejob::SplitOutputName(c.output, c.rules);
  EXPECT_EQ(name.folder, c.folder);
  EXPECT_EQ(name.base, c.base);
}

// In the rows below, backslash, slash and the drive's colon can each end a folder under W. Under P
// the slash alone does, and the other two are ordinary characters of a name.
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

// Whether two paths name one file for certain, and whether they may: Windows'
// file systems fold the case of letters beyond ASCII too, by a table of
// their own, so there any such letter may meet any other.
struct OneFileCase {
  const char* what;
  PathRules rules;
  const char* a;
  const char* b;
  // True means certainty, so a row with true here has true in maybe as well. Under W, letters that
  // differ only in ASCII case still count as the same.
  bool same;   // SamePath
  // The cautious answer: true as soon as the file system might treat the two as one. A false here
  // therefore says that the names surely differ.
  bool maybe;  // MayBeOneFile
};
void PrintTo(const OneFileCase& c, std::ostream* os) { *os << c.what; }

class OneFileTest : public ::testing::TestWithParam<OneFileCase> {};
TEST_P(OneFileTest, Compared) {
  const OneFileCase& c = GetParam();
  EXPECT_EQ(imagejob::SamePath(c.a, c.b, c.rules), c.same);
  EXPECT_EQ(imagejob::MayBeOneFile(c.a, c.b, c.rules), c.maybe);
  // The question has no direction, yet the two names may have different byte lengths, so a
  // comparison that walks both at once could go wrong in one order only.
  EXPECT_EQ(imagejob::MayBeOneFile(c.b, c.a, c.rules), c.maybe) << "in the other order";
}

// Under W a letter beyond ASCII is matched as one unit, whatever its bytes: U+0250 takes two bytes
// and U+2C6F three, and they may still be one file. The dotless i may even meet the ASCII I. The
// number of units has to agree, so two accented letters never meet one, and ASCII beside them must
// match as usual, so x against y settles it. Invalid bytes count one by one: \xff\xfe is two units
// against the single letter \xc3\xa1. A sequence cut off at the end may match a shorter cut of
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFileTest,
    ::testing::Values(OneFileCase{"posix_equal", P, "/a/x.mpg", "/a/x.mpg", true, true},
                      OneFileCase{"posix_case_counts", P, "/a/X.mpg", "/a/x.mpg", false, false},
                      OneFileCase{"posix_accent_case_counts", P, "/a/\u00c1.mpg", "/a/\u00e1.mpg", false, false},
                      OneFileCase{"win_ascii_case", W, R"(C:\A\X.mpg)", R"(c:\a\x.mpg)", true, true},
                      OneFileCase{"win_other_letter", W, R"(C:\a\x.mpg)", R"(C:\a\y.mpg)", false, false},
                      OneFileCase{"win_accent_case", W, "C:\\a\\\u00c1.mpg", "C:\\a\\\u00e1.mpg", false, true},
                      // Three bytes against two, one letter each.
                      OneFileCase{"win_letters_of_other_lengths", W, "C:\\\u0250.mpg", "C:\\\u2c6f.mpg", false, true},
                      OneFileCase{"win_dotless_i_and_ascii", W, "C:\\\u0131.mpg", "C:\\I.mpg", false, true},
                      OneFileCase{"win_more_letters", W, "C:\\\u00e1\u00e1.mpg", "C:\\\u00e1.mpg", false, false},
                      OneFileCase{"win_ascii_differs_beside", W, "C:\\\u00e1x.mpg", "C:\\\u00e1y.mpg", false, false},
                      OneFileCase{"win_emoji", W, "C:\\\U0001F600.mpg", "C:\\\U0001F60E.mpg", false, true},
                      OneFileCase{"win_broken_utf8_counted_by_byte", W, "C:\\\xff\xfe.mpg", "C:\\\xc3\xa1.mpg", false,
                                  false},
                      OneFileCase{"win_cut_sequence", W, "C:\\x\xe1", "C:\\x\xe1\x80", false, true},
                      OneFileCase{"empty", W, "", "", true, true}),
    [](const auto& c) { return std::string(c.param.what); });

const std::vector<std::string> kClips = {R"(C:\Clips\a.mpg)", R"(C:\Clips\b.mpg)"};
// LineCase takes this as its default input, which is why the expected lines of rows without inputs
// of their own end in "/v/a.mpg".
const std::vector<std::string> kOne = {"/v/a.mpg"};

// A command line, the arguments vcdimager receives from it, and the text.
// Each case names what differs from VCD 2.0, label "VideoCD", no options,
// output "x" and the one input /v/a.mpg.
struct LineCase {
  // The rows use designated initializers, which must follow the order of the declarations. A new
  // field therefore goes where the rows can name it in turn, with a default so that the existing
  // rows keep their meaning.
  const char* what;
  // The number that FormatType turns into the --type value: 0 is vcd11, 1 vcd2, 2 svcd and 3
  // hqvcd.
  int format = 1;
  bool broken = false;
  const char* label = "VideoCD";
  bool sector2336 = false;
  PathRules rules = P;
  // A whole path as the user would give it. Just its base shows up in the expected line, so /o/x
  // and x lead to the same text.
  const char* output = "x";
  std::vector<std::string> inputs = kOne;
  // Rows without it, such as the label with a tab, are judged by their arguments alone, so they
  // accept whatever quoting splits back correctly.
  const char* line = "";          // exact text; empty: not checked
  // Compared in full and in order. The options come first, the cue and bin files next and the
  // inputs last.
  std::vector<std::string> argv;  // the tool's arguments after its name
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class ImageCommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ImageCommandLineTest, TextAndArguments) {
  const LineCase& c = GetParam();
  ImageChoices choices;
  choices.format = c.format;
  choices.brokenSvcdMode = c.broken;
  choices.volumeLabel = c.label;
  choices.sector2336 = c.sector2336;
  // The folder is dropped here, so the line names the cue and bin files without one. That makes
  // them relative to the directory the tool is started in.
  choices.outputBase = imagejob::SplitOutputName(c.output, c.rules).base;
  // The inputs go in as one text that is already quoted, not as a list, so their quoting is the
  // work of InputList and not of the command line builder.
  choices.inputList = imagejob::InputList(c.inputs);
  const std::string line = imagejob::ImageCommandLine(choices);
  if (*c.line != '\0') {
    EXPECT_EQ(line, c.line);
  }

  // Splitting the line again proves the quoting: a blank or quote that was not protected would
  // show up as an extra or a changed argument, even where the exact text is not checked.
  const std::vector<std::string> split = runner::SplitCommandLine(line);
  // Has to stop the test, since front() and begin() + 1 below are undefined on an empty vector.
  ASSERT_FALSE(split.empty());
  EXPECT_EQ(split.front(), "vcdimager.exe");
  // The whole vectors are compared, so an argument too many fails just as a wrong one does.
  EXPECT_EQ(std::vector<std::string>(split.begin() + 1, split.end()), c.argv);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCommandLineTest,
    ::testing::Values(
        LineCase{
            .what = "two_files_vcd2",
            .rules = W,
            .output = R"(C:\Video\holiday)",
            .inputs = kClips,
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="holiday.cue" --bin-file="holiday.bin" "C:\Clips\a.mpg" "C:\Clips\b.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=holiday.cue", "--bin-file=holiday.bin",
                     R"(C:\Clips\a.mpg)", R"(C:\Clips\b.mpg)"}},
        LineCase{
            .what = "svcd_both_options_in_order",
            .format = 2,
            .broken = true,
            .label = "HOLIDAY",
            .sector2336 = true,
            .rules = W,
            .output = R"(D:\out\trip.bin)",
            .inputs = kClips,
            .line =
                R"(vcdimager.exe --type=svcd --broken-svcd-mode --iso-volume-label=HOLIDAY --sector-2336 --cue-file="trip.bin.cue" --bin-file="trip.bin.bin" "C:\Clips\a.mpg" "C:\Clips\b.mpg")",
            .argv = {"--type=svcd", "--broken-svcd-mode", "--iso-volume-label=HOLIDAY", "--sector-2336",
                     "--cue-file=trip.bin.cue", "--bin-file=trip.bin.bin", R"(C:\Clips\a.mpg)", R"(C:\Clips\b.mpg)"}},
        LineCase{
            .what = "vcd11",
            .format = 0,
            .output = "/o/x",
            .line =
                R"(vcdimager.exe --type=vcd11 --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd11", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "hqvcd",
            .format = 3,
            .output = "/o/x",
            .line =
                R"(vcdimager.exe --type=hqvcd --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=hqvcd", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "svcd_no_options",
            .format = 2,
            .output = "/o/x",
            .line =
                R"(vcdimager.exe --type=svcd --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=svcd", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "broken_svcd_mode_only",
            .format = 2,
            .broken = true,
            .label = "L",
            .line =
                R"(vcdimager.exe --type=svcd --broken-svcd-mode --iso-volume-label=L --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=svcd", "--broken-svcd-mode", "--iso-volume-label=L", "--cue-file=x.cue",
                     "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "sector_2336_only",
            .label = "L",
            .sector2336 = true,
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=L --sector-2336 --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=L", "--sector-2336", "--cue-file=x.cue", "--bin-file=x.bin",
                     "/v/a.mpg"}},
        LineCase{
            .what = "label_with_blank_is_one_argument",
            .label = "My Holiday",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label="My Holiday" --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=My Holiday", "--cue-file=x.cue", "--bin-file=x.bin",
                     "/v/a.mpg"}},
        LineCase{.what = "label_with_tab",
                 .label = "A\tB",
                 .argv = {"--type=vcd2", "--iso-volume-label=A\tB", "--cue-file=x.cue", "--bin-file=x.bin",
                          "/v/a.mpg"}},
        LineCase{
            .what = "label_with_quotes",
            .label = R"(Say "hi" --sector-2336)",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label="Say \"hi\" --sector-2336" --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", R"(--iso-volume-label=Say "hi" --sector-2336)", "--cue-file=x.cue",
                     "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "label_ending_in_backslash",
            .label = R"(a b\)",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label="a b\\" --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", R"(--iso-volume-label=a b\)", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "plain_label_with_backslash_stays_bare",
            .label = R"(A\B)",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=A\B --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", R"(--iso-volume-label=A\B)", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "empty_label",
            .label = "",
            .line = R"(vcdimager.exe --type=vcd2 --iso-volume-label= --cue-file="x.cue" --bin-file="x.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=", "--cue-file=x.cue", "--bin-file=x.bin", "/v/a.mpg"}},
        LineCase{
            .what = "output_without_folder",
            .rules = W,
            .output = "holiday",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="holiday.cue" --bin-file="holiday.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=holiday.cue", "--bin-file=holiday.bin",
                     "/v/a.mpg"}},
        LineCase{
            .what = "output_with_bin_extension",
            .output = "/o/holiday.bin",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="holiday.bin.cue" --bin-file="holiday.bin.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=holiday.bin.cue",
                     "--bin-file=holiday.bin.bin", "/v/a.mpg"}},
        LineCase{
            .what = "output_ending_in_separator",
            .rules = W,
            .output = R"(C:\Video\)",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file=".cue" --bin-file=".bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=.cue", "--bin-file=.bin", "/v/a.mpg"}},
        LineCase{
            .what = "output_with_blanks",
            .output = "/o/my trip",
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="my trip.cue" --bin-file="my trip.bin" "/v/a.mpg")",
            .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=my trip.cue", "--bin-file=my trip.bin",
                     "/v/a.mpg"}},
        LineCase{.what = "output_with_quote_cannot_add_arguments",
                 .output = R"(/o/a" --sector-2336 ")",
                 .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", R"(--cue-file=a" --sector-2336 ".cue)",
                          R"(--bin-file=a" --sector-2336 ".bin)", "/v/a.mpg"}},
        LineCase{.what = "posix_output_with_backslashes",
                 .output = R"(/o/a\\"b\)",
                 .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", R"(--cue-file=a\\"b\.cue)",
                          R"(--bin-file=a\\"b\.bin)", "/v/a.mpg"}},
        LineCase{
            .what = "inputs_with_blanks_quotes_and_trailing_backslash",
            .inputs = {"/v/my clip.mpg", R"(/v/say "hi".mpg)", R"(/v/odd\)"},
            .line =
                R"(vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file="x.cue" --bin-file="x.bin" "/v/my clip.mpg" "/v/say \"hi\".mpg" "/v/odd\\")",
            .argv = {"--type=vcd2", "--iso-volume-label=VideoCD", "--cue-file=x.cue", "--bin-file=x.bin",
                     "/v/my clip.mpg", R"(/v/say "hi".mpg)", R"(/v/odd\)"}}),
    [](const auto& c) { return std::string(c.param.what); });

// The order given is the order of the tracks, so b, a, c must not come out sorted. There is no
// blank at either end, and an empty list gives an empty text.
TEST(InputList, EveryPathQuotedInOrderSingleBlanks) {
  EXPECT_EQ(imagejob::InputList({}), "");
  EXPECT_EQ(imagejob::InputList({R"(C:\Clips\a.mpg)"}), R"("C:\Clips\a.mpg")");
  EXPECT_EQ(imagejob::InputList({R"(C:\Clips\b.mpg)", R"(C:\Clips\a.mpg)", R"(C:\Clips\c.mpg)"}),
            R"("C:\Clips\b.mpg" "C:\Clips\a.mpg" "C:\Clips\c.mpg")");
}

// These numbers are the ones LineCase::format uses, so renumbering the formats would change the
// meaning of the rows above.
TEST(FormatType, OnlyTheFourFormats) {
  EXPECT_EQ(imagejob::FormatType(0), "vcd11");
  EXPECT_EQ(imagejob::FormatType(1), "vcd2");
  EXPECT_EQ(imagejob::FormatType(2), "svcd");
  EXPECT_EQ(imagejob::FormatType(3), "hqvcd");
  // The nearest numbers outside the range on both sides. They must throw rather than yield some
  // text, which would otherwise end up as a --type value.
  EXPECT_THROW(imagejob::FormatType(-1), std::out_of_range);
  EXPECT_THROW(imagejob::FormatType(4), std::out_of_range);
}

}  // namespace

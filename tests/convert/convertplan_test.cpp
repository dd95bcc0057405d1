// What Make bin does once every input has been looked at: the input list
// split into paths, the plan for each mix of verdicts, the image's input list
// with the converted files in their places, and the clock texts of the
// window's title and log. (A file already at a converted name: convertsteps_test.)
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/disctime.h"
#include "convert/image.h"
#include "convert/plan.h"

using convertjob::Assessment;
using convertjob::TvSystem;
using convertjob::Verdict;
using convertplan::Plan;
using imagejob::DiscFormat;
using imagejob::PathRules;

namespace {

// ------------------------------------------------------------ the input list

struct SplitCase {
  // Serves as the test's name through the lambda that ends the instantiation, and as the text
  // shown on failure. It has to be unique within its suite and made of letters, digits and
  // underscores, which is what gtest accepts in a name.
  const char* what;
  std::vector<std::string> paths;  // as the Add dialog writes them into the list
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// The list the Add dialog writes splits back into its paths, and with nothing
// converted the image's list is the very same text.
TEST_P(SplitTest, RoundTripsTheDialogsList) {
  // The quoted text is not spelled out here but taken from the function that writes it. The test
  // therefore ties writer and splitter to each other: a change of the quoting in one of them alone
  // fails here.
  const std::string text = imagejob::InputList(GetParam().paths);
  const std::vector<std::string> paths = convertplan::SplitInputList(text);
  EXPECT_EQ(paths, GetParam().paths) << text;
  // Equal byte for byte, not just equal in meaning. The plans that convert nothing rest on this,
  // because the image is then made from the list as the dialog wrote it.
  EXPECT_EQ(convertplan::ImageInputList(paths, {}), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         ::testing::Values(SplitCase{"one", {"/home/ann/a.mpg"}},
                                           SplitCase{"two", {"/a/b.mpg", "/c/d.mp4"}},
                                           SplitCase{"blanks", {"/home/ann/my films/a b.mpg", "c.mp4"}},
                                           SplitCase{"quote_and_non_ascii", {"/tmp/song's \"\xc3\xa9t\xc3\xa9\".mp4"}},
                                           SplitCase{"backslashes", {"C:\\Videos\\a.mpg", "D:\\x y\\\\", "e\\\"f.mp4"}},
                                           SplitCase{"starts_with_a_dash", {"-i.mp4", "--type=svcd"}},
                                           SplitCase{"the_same_file_twice", {"/a.mp4", "/a.mp4"}}),
                         [](const auto& c) { return std::string(c.param.what); });

struct TypedCase {
  const char* what;
  // Covers what the round trip above can't reach, such as words without quotes or a quote that is
  // left open.
  const char* text;  // typed by hand
  std::vector<std::string> paths;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.what; }

class TypedListTest : public ::testing::TestWithParam<TypedCase> {};
TEST_P(TypedListTest, SplitAsTheImageToolWouldReadIt) {
  EXPECT_EQ(convertplan::SplitInputList(GetParam().text), GetParam().paths);
}

// Blanks alone give an empty list, not a list with one empty path, and two blanks in a row
// separate words just as one does. An open quote runs to the end of the text, so the blank in "a
// b.mpg stays part of the single path a b.mpg.
INSTANTIATE_TEST_SUITE_P(Cases, TypedListTest,
                         ::testing::Values(TypedCase{"empty", "", {}}, TypedCase{"blanks_only", "  \t ", {}},
                                           TypedCase{"bare_words", "a.mpg  b.mpg", {"a.mpg", "b.mpg"}},
                                           TypedCase{"quoted_with_blank", "\"a b.mpg\" c.mpg", {"a b.mpg", "c.mpg"}},
                                           TypedCase{"unclosed_quote", "\"a b.mpg", {"a b.mpg"}}),
                         [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ the plan

Assessment Ready(TvSystem system) { return {Verdict::Ready, "", system}; }
// With no system suggested MakePlan has to settle on one itself, which the row
// no_rate_suggested_is_pal pins to PAL. The reason is filled in to look like a real verdict; no
// test here compares it.
Assessment Convert(std::optional<TvSystem> suggested = std::nullopt) {
  return {Verdict::Convert, "not an MPEG program stream (mov,mp4,m4a,3gp,3g2,mj2)", suggested};
}
// Relies on a default Assessment meaning that the file goes to the image tool untouched. The rows
// use it for files that are gone and for /in/notes.txt, and expect them to keep their places in
// the list. Such a file doesn't settle the TV system either: a list of nothing else falls back to
// PAL.
Assessment Pass() { return {}; }
// One of these is enough to refuse the whole list, whatever the verdicts on the other files.
Assessment NoVideo() { return {Verdict::NoVideo, "", std::nullopt}; }

// The part of a conversion that a row has to spell out. Its source and temporary name follow from
// these two members and the row's paths, so the test derives them.
struct Converted {
  std::size_t input;
  std::string converted;
  bool operator==(const Converted&) const = default;
};
void PrintTo(const Converted& c, std::ostream* os) { *os << c.input << ":" << c.converted; }

// The lists paths and assessments run in parallel: the verdict at a position belongs to the path
// at the same position, so both need the same length.
struct PlanCase {
  const char* what;
  std::vector<std::string> paths;
  std::vector<Assessment> assessments;
  DiscFormat format;
  Plan::Kind kind;
  std::vector<Converted> conversions;  // with Convert
  // A position in paths, counted from 0: 2 where the song comes last of three files, 0 where both
  // files lack a picture.
  std::size_t refused;                 // with Refused
  // Not compared for a refused plan, where the test returns earlier; PAL just fills the place in
  // those rows.
  TvSystem system;
  const char* imageList;  // with Convert: the image tool's list
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }

class PlanTest : public ::testing::TestWithParam<PlanCase> {};
TEST_P(PlanTest, KindConversionsAndImageList) {
  const PlanCase& c = GetParam();
  // The folder is passed with its slash at the end, and the expected names follow it directly, as
  // in /out/phone.vcd.mpg.
  const Plan plan = convertplan::MakePlan(c.paths, c.assessments, "/out/", c.format, PathRules::Posix);
  // Stops the test on a mismatch, since the kind decides which of the plan's other members are
  // worth reading.
  ASSERT_EQ(plan.kind, c.kind);
  if (c.kind == Plan::Kind::Refused) {
    EXPECT_EQ(plan.refusedInput, c.refused);
    // A refusal drops the work on the other files too: beside the song, phone.mp4 would need
    // converting and still must not be planned.
    EXPECT_TRUE(plan.conversions.empty());
    return;
  }
  std::vector<Converted> got;
  for (const convertplan::Conversion& conversion : plan.conversions) {
    // The position has to point at the very path that is converted. Were it off by one, the
    // image's list would get the converted file in another input's place.
    EXPECT_EQ(conversion.source, c.paths[conversion.input]);
    // ffmpeg writes to this name, and the file is moved to its final one after a good end, so a
    // conversion cut short leaves nothing under the final name.
    EXPECT_EQ(conversion.temporary, conversion.converted + ".part");
    got.push_back({conversion.input, conversion.converted});
  }
  EXPECT_EQ(got, c.conversions);
  EXPECT_EQ(plan.system, c.system);
  const std::string list = convertplan::ImageInputList(c.paths, plan.conversions);
  // These rows leave imageList empty, and the expected text is the list that the dialog would
  // write.
  if (c.kind == Plan::Kind::ImageOnly) {
    EXPECT_EQ(list, imagejob::InputList(c.paths));
  } else {
    EXPECT_EQ(list, c.imageList);
  }
}

// Taken with the verdicts of its row, positions 1 and 3 are converted while 0 and 2 stay. The
// image's list then reads ready.mpg, phone.vcd.mpg, notes.txt, cam.vcd.mpg, in the user's order.
const std::vector<std::string> kMixed = {"/in/ready.mpg", "/in/phone.mp4", "/in/notes.txt", "/in/cam.mkv"};

// A converted name drops the source's folder and extension, so a/phone.mp4, b/phone.mp4 and
// phone.mkv would all be phone.vcd.mpg; the second and third get -2 and -3 before the .vcd.mpg.
// The same path listed twice is another matter: one conversion, at position 0, fills both places
// in the image's list. A ready file's system outranks suggestions, as in the mixed row, where one
// NTSC file beats two PAL suggestions. HQ-VCD shares the ending .svcd.mpg with SVCD.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTest,
    ::testing::Values(PlanCase{"all_ready",
                               {"/in/a.mpg", "/in/b.mpg"},
                               {Ready(TvSystem::Pal), Ready(TvSystem::Pal)},
                               DiscFormat::Vcd2,
                               Plan::Kind::ImageOnly,
                               {},
                               0,
                               TvSystem::Pal,
                               ""},
                      PlanCase{"ready_and_unreadable",
                               {"/in/a.mpg", "/in/gone.mpg"},
                               {Ready(TvSystem::Ntsc), Pass()},
                               DiscFormat::Vcd2,
                               Plan::Kind::ImageOnly,
                               {},
                               0,
                               TvSystem::Ntsc,
                               ""},
                      PlanCase{"only_unreadable",
                               {"/in/gone.mpg"},
                               {Pass()},
                               DiscFormat::Svcd,
                               Plan::Kind::ImageOnly,
                               {},
                               0,
                               TvSystem::Pal,
                               ""},
                      PlanCase{"mixed_in_the_lists_order",
                               kMixed,
                               {Ready(TvSystem::Ntsc), Convert(TvSystem::Pal), Pass(), Convert(TvSystem::Pal)},
                               DiscFormat::Vcd2,
                               Plan::Kind::Convert,
                               {{1, "/out/phone.vcd.mpg"}, {3, "/out/cam.vcd.mpg"}},
                               0,
                               TvSystem::Ntsc,  // the ready file decides
                               "\"/in/ready.mpg\" \"/out/phone.vcd.mpg\" \"/in/notes.txt\" \"/out/cam.vcd.mpg\""},
                      PlanCase{"svcd_names",
                               {"/in/phone.mp4"},
                               {Convert(TvSystem::Ntsc)},
                               DiscFormat::Hqvcd,
                               Plan::Kind::Convert,
                               {{0, "/out/phone.svcd.mpg"}},
                               0,
                               TvSystem::Ntsc,
                               "\"/out/phone.svcd.mpg\""},
                      PlanCase{"no_rate_suggested_is_pal",
                               {"/in/phone.mp4"},
                               {Convert()},
                               DiscFormat::Vcd2,
                               Plan::Kind::Convert,
                               {{0, "/out/phone.vcd.mpg"}},
                               0,
                               TvSystem::Pal,
                               "\"/out/phone.vcd.mpg\""},
                      PlanCase{"a_source_listed_twice_is_converted_once",
                               {"/in/phone.mp4", "/in/a.mpg", "/in/phone.mp4"},
                               {Convert(TvSystem::Film), Ready(TvSystem::Film), Convert(TvSystem::Film)},
                               DiscFormat::Vcd2,
                               Plan::Kind::Convert,
                               {{0, "/out/phone.vcd.mpg"}},
                               0,
                               TvSystem::Film,
                               "\"/out/phone.vcd.mpg\" \"/in/a.mpg\" \"/out/phone.vcd.mpg\""},
                      PlanCase{"two_sources_of_one_name_get_two_files",
                               {"/in/a/phone.mp4", "/in/b/phone.mp4", "/in/phone.mkv"},
                               {Convert(), Convert(), Convert()},
                               DiscFormat::Vcd2,
                               Plan::Kind::Convert,
                               {{0, "/out/phone.vcd.mpg"}, {1, "/out/phone-2.vcd.mpg"}, {2, "/out/phone-3.vcd.mpg"}},
                               0,
                               TvSystem::Pal,
                               "\"/out/phone.vcd.mpg\" \"/out/phone-2.vcd.mpg\" \"/out/phone-3.vcd.mpg\""},
                      PlanCase{"a_file_without_picture_refuses_the_whole_list",
                               {"/in/phone.mp4", "/in/a.mpg", "/in/song.m4a"},
                               {Convert(), Ready(TvSystem::Pal), NoVideo()},
                               DiscFormat::Vcd2,
                               Plan::Kind::Refused,
                               {},
                               2,
                               TvSystem::Pal,
                               ""},
                      PlanCase{"the_first_file_without_picture_is_named",
                               {"/in/song.m4a", "/in/talk.mp3"},
                               {NoVideo(), NoVideo()},
                               DiscFormat::Svcd,
                               Plan::Kind::Refused,
                               {},
                               0,
                               TvSystem::Pal,
                               ""}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ names for the code page

// The converted files go to vcdimager, which on Windows reads its command
// line in the system's code page: the characters of a source's name that the
// code page lacks are replaced, and names that become one get their own.
// "ASCII and Latin-1" stands in for code page 1252.
bool Latin1(char32_t c) { return c <= 0xFF; }

struct NamesCase {
  const char* what;
  PathRules rules;
  std::vector<std::string> paths;
  std::vector<std::string> latin1;      // the converted files with Latin1
  std::vector<std::string> everything;  // ... when every character passes
};
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.what; }

// Gives one name per planned conversion, not per path: a source listed twice shows up once, so the
// row with three emoji paths expects two names.
std::vector<std::string> ConvertedNames(const NamesCase& c, const convertjob::NameCheck& check) {
  const std::vector<Assessment> assessments(c.paths.size(), Convert());
  const Plan plan = convertplan::MakePlan(c.paths, assessments, "/out/", DiscFormat::Vcd2, c.rules, check);
  std::vector<std::string> names;
  for (const convertplan::Conversion& conversion : plan.conversions) {
    // The temporary name is built on the name after replacement, so it doesn't bring back
    // characters that the code page lacks.
    EXPECT_EQ(conversion.temporary, conversion.converted + ".part");
    names.push_back(conversion.converted);
  }
  return names;
}

class NamesTest : public ::testing::TestWithParam<NamesCase> {};
TEST_P(NamesTest, ConvertedFiles) {
  const NamesCase& c = GetParam();
  // Three runs over the same paths. They differ in the check alone, so a difference between the
  // two expected lists comes from the replacement and from clashes that it causes.
  EXPECT_EQ(ConvertedNames(c, Latin1), c.latin1);
  EXPECT_EQ(ConvertedNames(c, convertjob::EveryCharacterPasses), c.everything);
  EXPECT_EQ(ConvertedNames(c, {}), c.everything);  // an empty check passes everything too
}

// Vietnamese, "\u0110\u00e1m c\u01b0\u1edbi \u1ec7" (a wedding): what the
// name begins with.
const std::string kWedding = "\u0110\u00e1m c\u01b0\u1edbi ";

// One underscore stands for one character, not for one byte or one UTF-16 unit: an emoji gives a
// single "_". In the Vietnamese name U+0110 is above 0xFF and becomes "_", U+00E1 stays, and
// U+01B0 and U+1EDB give "__". Clashes are looked for after that, hence -2 and -3 for names that
// were distinct before. In windows_case_after_replacement the second name is expected with -2 even
// when every character passes, so Windows rules may number a name whose spelling differs by more
// than case.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesTest,
    ::testing::Values(
        NamesCase{"plain_ascii_unchanged",
                  PathRules::Posix,
                  {"/in/phone.mp4", "/in/IMG_0001.MOV"},
                  {"/out/phone.vcd.mpg", "/out/IMG_0001.vcd.mpg"},
                  {"/out/phone.vcd.mpg", "/out/IMG_0001.vcd.mpg"}},
        NamesCase{"latin1_unchanged",
                  PathRules::Posix,
                  {"/in/Gr\u00fc\u00dfe.mp4"},
                  {"/out/Gr\u00fc\u00dfe.vcd.mpg"},
                  {"/out/Gr\u00fc\u00dfe.vcd.mpg"}},
        NamesCase{"vietnamese",
                  PathRules::Posix,
                  {"/in/" + kWedding + "\u1ec7.mp4"},
                  {"/out/_\u00e1m c__i _.vcd.mpg"},
                  {"/out/" + kWedding + "\u1ec7.vcd.mpg"}},
        NamesCase{"emoji_surrogate_pair",
                  PathRules::Posix,
                  {"/in/\U0001F600 party.mov"},
                  {"/out/_ party.vcd.mpg"},
                  {"/out/\U0001F600 party.vcd.mpg"}},
        NamesCase{"cjk",
                  PathRules::Windows,
                  {"C:\\Clips\\\u65e5\u672c\u8a9e.mkv"},
                  {"/out/___.vcd.mpg"},
                  {"/out/\u65e5\u672c\u8a9e.vcd.mpg"}},
        NamesCase{"names_that_become_one",
                  PathRules::Posix,
                  {"/in/" + kWedding + "\u1ec7.mp4", "/in/" + kWedding + "\u1ec6.mp4", "/in/_\u00e1m c__i _.mp4"},
                  {"/out/_\u00e1m c__i _.vcd.mpg", "/out/_\u00e1m c__i _-2.vcd.mpg", "/out/_\u00e1m c__i _-3.vcd.mpg"},
                  {"/out/" + kWedding + "\u1ec7.vcd.mpg", "/out/" + kWedding + "\u1ec6.vcd.mpg",
                   "/out/_\u00e1m c__i _.vcd.mpg"}},
        NamesCase{"emoji_that_become_one",
                  PathRules::Posix,
                  {"/in/\U0001F600.mov", "/in/\U0001F60E.mov", "/in/\U0001F600.mov"},
                  {"/out/_.vcd.mpg", "/out/_-2.vcd.mpg"},
                  {"/out/\U0001F600.vcd.mpg", "/out/\U0001F60E.vcd.mpg"}},
        // Windows names ignore the case of ASCII letters.
        NamesCase{"windows_case_after_replacement",
                  PathRules::Windows,
                  {"C:\\a\\\u01c4 x.mp4", "C:\\b\\_ X.mp4"},
                  {"/out/_ x.vcd.mpg", "/out/_ X-2.vcd.mpg"},
                  {"/out/\u01c4 x.vcd.mpg", "/out/_ X-2.vcd.mpg"}},
        // ... and of other letters: two folders' \u00c1.mp4 and \u00e1.mp4
        // would be one converted file there, not on Linux.
        NamesCase{"windows_case_beyond_ascii",
                  PathRules::Windows,
                  {"C:\\a\\\u00c1.mp4", "C:\\b\\\u00e1.mp4"},
                  {"/out/\u00c1.vcd.mpg", "/out/\u00e1-2.vcd.mpg"},
                  {"/out/\u00c1.vcd.mpg", "/out/\u00e1-2.vcd.mpg"}},
        NamesCase{"posix_case_counts",
                  PathRules::Posix,
                  {"/a/\u00c1.mp4", "/b/\u00e1.mp4"},
                  {"/out/\u00c1.vcd.mpg", "/out/\u00e1.vcd.mpg"},
                  {"/out/\u00c1.vcd.mpg", "/out/\u00e1.vcd.mpg"}}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ clock

struct ClockCase {
  const char* what;
  // A double, so fractions, negative values and NaN can all reach Clock and need an answer.
  double seconds;
  const char* text;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.what; }

class ClockTest : public ::testing::TestWithParam<ClockCase> {};
TEST_P(ClockTest, Text) { EXPECT_EQ(convertplan::Clock(GetParam().seconds), GetParam().text); }

// Rounding comes before the split into minutes and seconds: 59.5 becomes 60 and reads 1:00, not
// 0:60. Hours appear from 3600 on, and the minutes are padded only then: 3723 is 3600 + 2 * 60 +
// 3, so 1:02:03, while 754 reads 12:34. NaN needs its own care because it compares false with
// everything, a test for negative values included, and converting it to an integer is undefined.
INSTANTIATE_TEST_SUITE_P(Cases, ClockTest,
                         ::testing::Values(ClockCase{"zero", 0, "0:00"}, ClockCase{"negative", -5, "0:00"},
                                           ClockCase{"seven", 7, "0:07"}, ClockCase{"rounded_up", 59.5, "1:00"},
                                           ClockCase{"rounded_down", 59.4, "0:59"},
                                           ClockCase{"minutes", 12 * 60 + 34, "12:34"},
                                           ClockCase{"hour", 3600, "1:00:00"}, ClockCase{"hours", 3723, "1:02:03"},
                                           ClockCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), "0:00"}),
                         [](const auto& c) { return std::string(c.param.what); });

}  // namespace

// The rules that stand in one place each: the disc formats' table and what
// reads it, the numbered names of converted files, sectors from bytes, the
// time left of a job and the failure that an exit code tells.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "convert/disctime.h"
#include "convert/ffmpeg.h"
#include "convert/formats.h"
#include "convert/image.h"
#include "convert/names.h"
#include "convert/target.h"
#include "runner/outputtype.h"

using convertjob::TvSystem;
using imagejob::DiscFormat;

namespace {

// ------------------------------------------------------------ formats

struct FormatCase {
  DiscFormat format;
  const char* type;       // --type=
  const char* converted;  // the converted file of /clips/a.mp4 in /out/
  // One width serves both TV systems; only the height differs between PAL and NTSC.
  int width, palHeight, ntscHeight;
  const char* filmRate;  // the rate that a film source gets
  const char* codec;     // in ffmpeg's command line
  const char* muxer;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its type
// string instead of a dump of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.type; }

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

// Takes one table row through each function that depends on the format: type name, image command
// line, output path, target size and rate, and ffmpeg line. A change to one format's traits
// therefore shows up here whichever function reads it.
TEST_P(FormatTest, EveryRuleReadsTheFormatsRow) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(imagejob::FormatType(static_cast<int>(c.format)), c.type);
  imagejob::ImageChoices choices;
  choices.format = static_cast<int>(c.format);
  // The blanks on both sides make the match cover the whole argument, so a longer value that
  // merely begins with this type would not pass. They also require that another argument follows
  // it.
  EXPECT_NE(imagejob::ImageCommandLine(choices).find(std::string(" --type=") + c.type + " "), std::string::npos);
  EXPECT_EQ(convertjob::ConvertedPath("/clips/a.mp4", "/out/", c.format, imagejob::PathRules::Posix), c.converted);
  const convertjob::Target pal = convertjob::TargetFor(c.format, TvSystem::Pal);
  EXPECT_EQ(pal.width, c.width);
  EXPECT_EQ(pal.height, c.palHeight);
  EXPECT_EQ(pal.rate, "25");
  const convertjob::Target ntsc = convertjob::TargetFor(c.format, TvSystem::Ntsc);
  EXPECT_EQ(ntsc.width, c.width);
  EXPECT_EQ(ntsc.height, c.ntscHeight);
  EXPECT_EQ(ntsc.rate, "30000/1001");
  // For film only the rate is checked: the VCD rows expect 24000/1001, the SVCD-like rows
  // 30000/1001.
  EXPECT_EQ(convertjob::TargetFor(c.format, TvSystem::Film).rate, c.filmRate);
  const std::string line = convertjob::ConvertCommandLine("/clips/a.mp4", "/out/a.part", {}, pal);
  EXPECT_NE(line.find(std::string(" -c:v ") + c.codec + " "), std::string::npos) << line;
  EXPECT_NE(line.find(std::string(" -f ") + c.muxer + " "), std::string::npos) << line;
}

// The type string doubles as the test's name suffix, so it must be unique and hold only characters
// GoogleTest accepts in names. Vcd11 and Vcd2 differ in nothing but that string, and so do Svcd
// and Hqvcd.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTest,
    ::testing::Values(
        FormatCase{DiscFormat::Vcd11, "vcd11", "/out/a.vcd.mpg", 352, 288, 240, "24000/1001", "mpeg1video", "vcd"},
        FormatCase{DiscFormat::Vcd2, "vcd2", "/out/a.vcd.mpg", 352, 288, 240, "24000/1001", "mpeg1video", "vcd"},
        FormatCase{DiscFormat::Svcd, "svcd", "/out/a.svcd.mpg", 480, 576, 480, "30000/1001", "mpeg2video", "svcd"},
        FormatCase{DiscFormat::Hqvcd, "hqvcd", "/out/a.svcd.mpg", 480, 576, 480, "30000/1001", "mpeg2video", "svcd"}),
    [](const auto& c) { return std::string(c.param.type); });

// Casting an index to DiscFormat must give the row of that same format, so the enum's values and
// the table's order have to change together.
TEST(Formats, OneRowPerFormatInTheRadioGroupsOrder) {
  ASSERT_EQ(imagejob::kFormatCount, 4);
  for (int i = 0; i < imagejob::kFormatCount; ++i)
    EXPECT_EQ(static_cast<int>(imagejob::Traits(static_cast<DiscFormat>(i)).format), i);
}

// ------------------------------------------------------------ numbered names

TEST(NumberedPath, TheNumberGoesBeforeTheFormatsEnding) {
  struct Row {
    const char* path;
    DiscFormat format;
    int n;
    const char* numbered;
  };
  // Numbers 0 and 1 leave the path as it is; from 2 on, "-n" goes in before the whole two-part
  // ending, giving phone-2.vcd.mpg and not phone.vcd-2.mpg. The last row has no folder.
  for (const Row& r : {Row{"/out/phone.vcd.mpg", DiscFormat::Vcd2, 1, "/out/phone.vcd.mpg"},
                       Row{"/out/phone.vcd.mpg", DiscFormat::Vcd2, 0, "/out/phone.vcd.mpg"},
                       Row{"/out/phone.vcd.mpg", DiscFormat::Vcd11, 2, "/out/phone-2.vcd.mpg"},
                       Row{"/out/phone.svcd.mpg", DiscFormat::Svcd, 3, "/out/phone-3.svcd.mpg"},
                       Row{"phone.svcd.mpg", DiscFormat::Hqvcd, 999, "phone-999.svcd.mpg"}})
    EXPECT_EQ(convertjob::NumberedPath(r.path, r.format, r.n), r.numbered) << r.path << " " << r.n;
}

// ------------------------------------------------------------ sectors

TEST(SectorsOf, AStartedSectorCounts) {
  struct Row {
    std::uint64_t bytes, sectorBytes, sectors;
  };
  // Division rounds up: 23360 bytes fill exactly 10 sectors of 2336, and one byte more starts an
  // eleventh. A sector size of 0 is counted as 2352, so 7056 bytes give 3.
  for (const Row& r : {Row{0, 2352, 0}, Row{1, 2352, 1}, Row{2352, 2352, 1}, Row{2353, 2352, 2}, Row{23360, 2336, 10},
                       Row{23361, 2336, 11}, Row{7056, 0, 3}, Row{4650, 2324, 3}})
    EXPECT_EQ(convertjob::SectorsOf(r.bytes, r.sectorBytes), r.sectors) << r.bytes << " / " << r.sectorBytes;
}

// ------------------------------------------------------------ time left

TEST(SecondsLeft, OnlyWithASecondSpentAndOnePercentDone) {
  struct Row {
    double fraction, spent;
    std::optional<double> left;
  };
  // The estimate is spent * (1 - fraction) / fraction: a quarter done in 10 s leaves 30 s. Both
  // limits are inclusive, as 0.01 after 1 s already yields 99. A fraction of 1 or more gives 0
  // whatever the time spent, even under a second.
  for (const Row& r :
       {Row{1, 0, 0.0}, Row{1, 50, 0.0}, Row{1.5, 0.2, 0.0}, Row{0, 5, std::nullopt}, Row{0.009, 5, std::nullopt},
        Row{0.5, 0.999, std::nullopt}, Row{0.01, 1, 99.0}, Row{0.25, 10, 30.0}, Row{0.75, 30, 10.0}}) {
    const std::optional<double> left = convertjob::SecondsLeft(r.fraction, r.spent);
    // Must be an ASSERT: it ends the test on a mismatch, so the comparison below never
    // dereferences an empty r.left.
    ASSERT_EQ(left.has_value(), r.left.has_value()) << r.fraction << " " << r.spent;
    if (left) {
      EXPECT_DOUBLE_EQ(*left, *r.left) << r.fraction << " " << r.spent;
    }
  }
}

// ------------------------------------------------------------ failure line

TEST(HasFailureCode, OnlyAToolThatEndedByItselfWithACodeButZero) {
  struct Row {
    TJobEnd how;
    std::uint32_t code;
    bool failed;
  };
  // How the job ended decides first: 259 is a failure when the tool ended by itself but not when
  // it was stopped. The code is unsigned, so 0xFFFFFFFF counts as a plain nonzero code, yet not
  // for a tool that failed to start.
  for (const Row& r : {Row{jeEndedByItself, 0, false}, Row{jeEndedByItself, 1, true}, Row{jeEndedByItself, 259, true},
                       Row{jeEndedByItself, 0xFFFFFFFFu, true}, Row{jeStopped, 259, false}, Row{jeStopped, 1, false},
                       Row{jeFailedToStart, 0xFFFFFFFFu, false}, Row{jeFailedToStart, 0, false}})
    EXPECT_EQ(HasFailureCode(r.how, r.code), r.failed) << r.how << " " << r.code;
}

}  // namespace

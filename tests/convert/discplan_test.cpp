// The planner of the sets of discs and the fitted bit rate: lists of films
// and clips against the disc sizes. Each plan is checked against the rules
// themselves, worked out here: every millisecond of every file on exactly
// one disc in the list's order, each disc's estimate (the step driver's
// rule) at most the disc, no fewer discs possible, balanced parts, windows
// that keep every disc within the disc whatever cut is found in them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "convert/discplan.h"
#include "convert/disctime.h"
#include "convert/formats.h"
#include "convert/image.h"

using discplan::Answer;
using discplan::DiscSize;
using discplan::File;
using discplan::Plan;
using imagejob::DiscFormat;

namespace {

constexpr std::uint64_t kOverhead = 150 + 450;  // the pause, the image's own
constexpr std::uint64_t kTrack = 225;

File Converted(double minutes) { return {.convert = true, .seconds = minutes * 60, .bytes = 0}; }
// A ready VCD file: 75 packs a second.
File Ready(double minutes, std::uint64_t extraBytes = 0) {
  const auto sectors = static_cast<std::uint64_t>(std::llround(minutes * 60 * 75));
  return {.convert = false, .seconds = minutes * 60, .bytes = sectors * 2324 + extraBytes};
}
discplan::Request Make(std::vector<File> files, DiscFormat format = DiscFormat::Vcd2,
                       DiscSize size = DiscSize::Minutes80, Answer answer = Answer::Split,
                       const std::string& label = "TRIP") {
  discplan::Request r;
  r.files = std::move(files);
  r.format = format;
  r.size = size;
  r.answer = answer;
  r.outputBase = "trip";
  r.volumeLabel = label;
  return r;
}
std::vector<File> Times(int n, const File& f) { return std::vector<File>(static_cast<std::size_t>(n), f); }

std::int64_t Ms(const File& f) { return std::llround(f.seconds * 1000); }
std::uint64_t Ceil(std::uint64_t n, std::uint64_t d) { return n / d + (n % d != 0 ? 1 : 0); }
std::uint64_t WholeSectors(const File& f, DiscFormat format) {
  if (!f.convert) return Ceil(f.bytes, 2324);
  return Ceil(static_cast<std::uint64_t>(Ms(f)) * static_cast<std::uint64_t>(imagejob::Traits(format).sectorsPerSecond),
              1000);
}
// The sectors of a stretch: a converted one at the format's rate, a ready
// one in proportion to its length.
std::uint64_t PartSectors(const File& f, DiscFormat format, std::int64_t from, std::int64_t to) {
  if (from == 0 && to == Ms(f)) return WholeSectors(f, format);
  const auto length = static_cast<std::uint64_t>(to - from);
  if (f.convert) return Ceil(length * static_cast<std::uint64_t>(imagejob::Traits(format).sectorsPerSecond), 1000);
  return Ceil(WholeSectors(f, format) * length, static_cast<std::uint64_t>(Ms(f)));
}

std::string Describe(const Plan& plan) {
  std::string text;
  for (const discplan::Disc& d : plan.discs) {
    text += "disc " + std::to_string(d.number) + " (" + std::to_string(d.sectors) + "):";
    for (const discplan::Part& p : d.parts)
      text += " " + std::to_string(p.file) + "[" + std::to_string(p.startMs) + "," + std::to_string(p.endMs) + ")";
    text += "\n";
  }
  return text;
}

// Every millisecond of every file once, in the list's order; each disc's
// estimate the rule's and within the disc.
void CheckDiscs(const discplan::Request& request, const Plan& plan) {
  ASSERT_EQ(plan.kind, Plan::Kind::Discs);
  std::size_t file = 0;
  std::int64_t at = 0;
  for (const discplan::Disc& d : plan.discs) {
    std::uint64_t sectors = kOverhead;
    for (const discplan::Part& p : d.parts) {
      if (at == Ms(request.files[file]) && p.file == file + 1) {
        ++file;
        at = 0;
      }
      ASSERT_EQ(p.file, file) << Describe(plan);
      ASSERT_EQ(p.startMs, at) << Describe(plan);
      if (Ms(request.files[file]) > 0) {
        ASSERT_GT(p.endMs, p.startMs) << Describe(plan);
      }
      ASSERT_LE(p.endMs, Ms(request.files[file])) << Describe(plan);
      EXPECT_EQ(p.whole, p.startMs == 0 && p.endMs == Ms(request.files[file]));
      sectors += PartSectors(request.files[file], request.format, p.startMs, p.endMs) + kTrack;
      at = p.endMs;
    }
    EXPECT_EQ(d.sectors, sectors) << Describe(plan);
    if (request.answer == Answer::Split) {
      EXPECT_LE(d.sectors, discplan::Capacity(request.size)) << Describe(plan);
    }
  }
  EXPECT_EQ(file + 1, request.files.size()) << Describe(plan);
  EXPECT_EQ(at, Ms(request.files.back())) << Describe(plan);
}

// ------------------------------------------------------------ Split

struct SplitCase {
  const char* name;
  DiscFormat format;
  DiscSize size;
  std::vector<File> files;
  std::size_t discs;
  std::size_t cuts;
  int balanced;  // a file alone on its discs whose parts must be equal; -1: none
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, FewestDiscsWholeFilesBalancedParts) {
  const SplitCase& c = GetParam();
  const discplan::Request request = Make(c.files, c.format, c.size);
  const Plan plan = discplan::PlanDiscs(request);
  CheckDiscs(request, plan);
  ASSERT_EQ(plan.discs.size(), c.discs) << Describe(plan);
  EXPECT_EQ(plan.cuts.size(), c.cuts) << Describe(plan);

  // No fewer discs can hold it: one track a file at the least.
  const std::uint64_t capacity = discplan::Capacity(c.size);
  std::uint64_t least = 0;
  for (const File& f : c.files) least += WholeSectors(f, c.format) + kTrack;
  if (c.discs > 1) {
    EXPECT_GT(least, (c.discs - 1) * (capacity - kOverhead));
  }

  // A file is cut only where its disc ends; the cut's window is at most a
  // minute either side of its point.
  std::size_t cutParts = 0;
  for (std::size_t k = 0; k + 1 < plan.discs.size(); ++k) {
    const discplan::Part& last = plan.discs[k].parts.back();
    if (last.endMs == Ms(c.files[last.file])) continue;
    ASSERT_LT(cutParts, plan.cuts.size());
    const discplan::CutWindow& w = plan.cuts[cutParts++];
    EXPECT_EQ(w.file, last.file);
    EXPECT_EQ(w.pointMs, last.endMs);
    EXPECT_LE(w.fromMs, w.pointMs);
    EXPECT_GE(w.toMs, w.pointMs);
    EXPECT_GE(w.fromMs, w.pointMs - discplan::kCutReachMs);
    EXPECT_LE(w.toMs, w.pointMs + discplan::kCutReachMs);
    EXPECT_GT(w.fromMs, last.startMs);
  }
  EXPECT_EQ(cutParts, plan.cuts.size());
  // Without cuts each disc takes the files in order while they fit.
  if (plan.cuts.empty()) {
    for (std::size_t k = 0; k + 1 < plan.discs.size(); ++k) {
      const File& next = c.files[plan.discs[k + 1].parts.front().file];
      EXPECT_GT(plan.discs[k].sectors + WholeSectors(next, c.format) + kTrack, capacity) << Describe(plan);
    }
  }

  if (c.balanced >= 0) {
    std::vector<std::int64_t> lengths;
    for (const discplan::Disc& d : plan.discs)
      for (const discplan::Part& p : d.parts)
        if (p.file == static_cast<std::size_t>(c.balanced)) lengths.push_back(p.endMs - p.startMs);
    ASSERT_EQ(lengths.size(), c.discs);
    for (const std::int64_t l : lengths)
      EXPECT_LE(std::llabs(l - Ms(c.files[static_cast<std::size_t>(c.balanced)]) / static_cast<std::int64_t>(c.discs)),
                40)
          << Describe(plan);  // a PAL frame
  }

  // Any cut found inside the windows keeps every disc within the disc: each
  // disc's first cut at its window's start and its last at its end, and the
  // other way round.
  for (int pattern = 0; pattern < 4; ++pattern) {
    std::vector<std::optional<std::int64_t>> found;
    for (std::size_t i = 0; i < plan.cuts.size(); ++i) {
      const bool early = pattern < 2 ? ((i % 2 == 0) == (pattern == 0)) : pattern == 2;
      found.emplace_back(early ? plan.cuts[i].fromMs : plan.cuts[i].toMs);
    }
    const Plan cut = discplan::CutAt(request, plan, found);
    SCOPED_TRACE(pattern);
    CheckDiscs(request, cut);
    ASSERT_EQ(cut.discs.size(), plan.discs.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SplitTest,
    ::testing::Values(
        SplitCase{"ThreeHourFilmOn80", DiscFormat::Vcd2, DiscSize::Minutes80, {Converted(180)}, 3, 2, 0},
        SplitCase{"ThreeHourFilmOn74", DiscFormat::Vcd2, DiscSize::Minutes74, {Converted(180)}, 3, 2, 0},
        SplitCase{"ThreeHourFilmOn90", DiscFormat::Vcd2, DiscSize::Minutes90, {Converted(180)}, 3, 2, 0},
        SplitCase{"ThreeHourFilmOn99", DiscFormat::Vcd2, DiscSize::Minutes99, {Converted(180)}, 2, 1, 0},
        // Two of 60 minutes, not 80 + 40.
        SplitCase{"TwoHourFilmOn80", DiscFormat::Vcd2, DiscSize::Minutes80, {Converted(120)}, 2, 1, 0},
        SplitCase{"TwoHourSvcdFilmOn80", DiscFormat::Svcd, DiscSize::Minutes80, {Converted(120)}, 3, 2, 0},
        SplitCase{"FilmTooLongForTwoDiscs", DiscFormat::Vcd2, DiscSize::Minutes80, {Converted(170)}, 3, 2, 0},
        SplitCase{"FortyShortClips", DiscFormat::Vcd2, DiscSize::Minutes74, Times(40, Converted(3)), 2, 0, -1},
        SplitCase{"FortyReadyClips", DiscFormat::Vcd2, DiscSize::Minutes80, Times(40, Ready(2.5)), 2, 0, -1},
        // Filled to the brim the first disc would end inside the fourth.
        SplitCase{"CutBetweenFilesOnly", DiscFormat::Vcd2, DiscSize::Minutes80, Times(6, Converted(25)), 2, 0, -1},
        // 333,000 - 825 sectors: the disc exactly, then a sector over.
        SplitCase{"ReadyFileAtCapacity",
                  DiscFormat::Vcd2,
                  DiscSize::Minutes74,
                  {{.convert = false, .seconds = 4428, .bytes = (333000 - 825) * std::uint64_t{2324}}},
                  1,
                  0,
                  -1},
        SplitCase{"ReadyFileOneSectorOver",
                  DiscFormat::Vcd2,
                  DiscSize::Minutes74,
                  {{.convert = false, .seconds = 4428, .bytes = (333000 - 825) * std::uint64_t{2324} + 1}},
                  2,
                  1,
                  0},
        // No file boundary will do: the file at the brim is cut.
        SplitCase{"ReadyConvertedReady",
                  DiscFormat::Vcd2,
                  DiscSize::Minutes80,
                  {Ready(50), Converted(50), Ready(50)},
                  2,
                  1,
                  -1},
        SplitCase{"ConvertedReadyConverted",
                  DiscFormat::Vcd2,
                  DiscSize::Minutes80,
                  {Converted(50), Ready(50), Converted(50)},
                  2,
                  1,
                  -1},
        SplitCase{"MixedSvcdList",
                  DiscFormat::Svcd,
                  DiscSize::Minutes80,
                  {Converted(20),
                   {.convert = false, .seconds = 1800, .bytes = std::uint64_t{1800} * 150 * 2324},
                   Converted(35),
                   Converted(4)},
                  2,
                  1,
                  -1},
        SplitCase{"ClipsAroundAFilm",
                  DiscFormat::Vcd2,
                  DiscSize::Minutes80,
                  {Converted(30), Converted(120), Converted(30)},
                  3,
                  1,
                  -1},
        SplitCase{"FitsOneDisc", DiscFormat::Vcd2, DiscSize::Minutes80, {Converted(40), Ready(30)}, 1, 0, -1}),
    [](const ::testing::TestParamInfo<SplitCase>& p) { return p.param.name; });

TEST(Split, AFilmAfterAClipFillsTheClipsDisc) {
  // A 30-minute clip and a 2-hour film on 80-minute VCDs fit two discs only
  // with the film's first part on the clip's disc, filled up: the balanced
  // point (60 minutes) does not fit there.
  const discplan::Request request = Make({Converted(30), Converted(120)});
  const Plan plan = discplan::PlanDiscs(request);
  CheckDiscs(request, plan);
  ASSERT_EQ(plan.discs.size(), 2U) << Describe(plan);
  EXPECT_EQ(plan.discs[0].sectors, convertjob::kSectors80) << Describe(plan);
}

TEST(Split, AFileOfUnknownLengthLongerThanADiscIsNamed) {
  const discplan::Request request =
      Make({Converted(5), {.convert = false, .seconds = 0, .bytes = 400000 * std::uint64_t{2324}}});
  const Plan plan = discplan::PlanDiscs(request);
  EXPECT_EQ(plan.kind, Plan::Kind::FileTooLong);
  EXPECT_EQ(plan.file, 1U);
}

TEST(Split, CutsFoundInTheWindowsAreUsedOthersKeepThePoint) {
  const discplan::Request request = Make({Converted(180)});
  const Plan plan = discplan::PlanDiscs(request);
  ASSERT_EQ(plan.cuts.size(), 2U);
  const std::int64_t inside = plan.cuts[0].pointMs - 12340;
  const std::int64_t outside = plan.cuts[1].toMs + 1;
  const Plan cut = discplan::CutAt(request, plan, {inside, outside});
  CheckDiscs(request, cut);
  EXPECT_EQ(cut.discs[0].parts.back().endMs, inside);
  EXPECT_EQ(cut.discs[1].parts.back().endMs, plan.cuts[1].pointMs);
  const Plan none = discplan::CutAt(request, plan, {std::nullopt});
  EXPECT_EQ(none.discs[0].parts.back().endMs, plan.cuts[0].pointMs);
  EXPECT_EQ(none.discs[1].parts.back().endMs, plan.cuts[1].pointMs);
}

// A disc that ends with a file of unknown length (a ready file ffprobe gave
// no duration) ends after it: the cuts found before keep it on its disc.
TEST(Split, CutsFoundKeepAFileOfUnknownLengthOnItsDisc) {
  const discplan::Request request =
      Make({Converted(180), {.convert = false, .seconds = 0, .bytes = 330000 * std::uint64_t{2324}}, Ready(10)});
  const Plan plan = discplan::PlanDiscs(request);
  CheckDiscs(request, plan);
  ASSERT_EQ(plan.discs.size(), 5U) << Describe(plan);
  ASSERT_EQ(plan.discs[3].parts.size(), 1U);
  EXPECT_EQ(plan.discs[3].parts[0].file, 1U);
  const Plan cut = discplan::CutAt(request, plan, std::vector<std::optional<std::int64_t>>(plan.cuts.size()));
  CheckDiscs(request, cut);
  ASSERT_EQ(cut.discs.size(), plan.discs.size());
  for (std::size_t k = 0; k < plan.discs.size(); ++k) {
    EXPECT_EQ(cut.discs[k].parts.size(), plan.discs[k].parts.size()) << "disc " << k + 1;
    EXPECT_EQ(cut.discs[k].sectors, plan.discs[k].sectors) << "disc " << k + 1;
  }
}

TEST(Split, OneImageAnywayIsTheWholeList) {
  const discplan::Request request =
      Make({Converted(180), Ready(10)}, DiscFormat::Vcd2, DiscSize::Minutes80, Answer::OneImage);
  const Plan plan = discplan::PlanDiscs(request);
  CheckDiscs(request, plan);
  ASSERT_EQ(plan.discs.size(), 1U);
  EXPECT_TRUE(plan.cuts.empty());
  EXPECT_GT(plan.discs[0].sectors, convertjob::kSectors80);
  EXPECT_EQ(plan.discs[0].base, "trip");
  EXPECT_EQ(plan.discs[0].label, "TRIP");
}

TEST(Split, DiscSizesAreTheAtipLeadOutStarts) {
  EXPECT_EQ(discplan::Capacity(DiscSize::Minutes74), 333000U);
  EXPECT_EQ(discplan::Capacity(DiscSize::Minutes80), 359999U);
  EXPECT_EQ(discplan::Capacity(DiscSize::Minutes90), 404999U);
  EXPECT_EQ(discplan::Capacity(DiscSize::Minutes99), 449999U);
}

// ------------------------------------------------------------ Fit

struct FitCase {
  const char* name;
  DiscFormat format;
  DiscSize size;
  convertjob::TvSystem system;
  std::vector<File> files;
  Plan::Kind kind;
  std::int64_t bitRate;  // expected exactly where the rate is clamped; else 0
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// A converted stretch at the video bit rate v: the format's sectors a second
// scaled by (v + 224 kbit/s sound) over (the format's own + 224 kbit/s).
std::uint64_t SectorsAt(const File& f, DiscFormat format, std::int64_t v) {
  if (!f.convert) return WholeSectors(f, format);
  const auto own = static_cast<std::uint64_t>(imagejob::Traits(format).videoBitRate == "2040k" ? 2040000 : 1150000);
  return Ceil(static_cast<std::uint64_t>(Ms(f)) *
                  static_cast<std::uint64_t>(imagejob::Traits(format).sectorsPerSecond) *
                  (static_cast<std::uint64_t>(v) + 224000),
              (own + 224000) * 1000);
}
std::uint64_t DiscAt(const std::vector<File>& files, DiscFormat format, std::int64_t v) {
  std::uint64_t sectors = kOverhead;
  for (const File& f : files) sectors += SectorsAt(f, format, v) + kTrack;
  return sectors;
}

// The same stretch as ffmpeg's SVCD muxer writes it: the streams' bits and
// 1.25 % of pack headers, in packs of 2,324 bytes.
std::uint64_t MuxedAt(const File& f, DiscFormat format, std::int64_t v) {
  if (!f.convert) return WholeSectors(f, format);
  return Ceil(static_cast<std::uint64_t>(Ms(f)) * (static_cast<std::uint64_t>(v) + 224000) * 81,
              std::uint64_t{2324} * 8 * 80 * 1000);
}
std::uint64_t MuxedDiscAt(const std::vector<File>& files, DiscFormat format, std::int64_t v) {
  std::uint64_t sectors = kOverhead;
  for (const File& f : files) sectors += MuxedAt(f, format, v) + kTrack;
  return sectors;
}

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, RateFillsTheDiscWithinThreePercent) {
  const FitCase& c = GetParam();
  discplan::Request request = Make(c.files, c.format, c.size, Answer::Fit);
  request.system = c.system;
  const Plan plan = discplan::PlanDiscs(request);
  ASSERT_EQ(plan.kind, c.kind);
  if (c.kind != Plan::Kind::Discs) return;
  EXPECT_EQ(plan.floorBitRate, 800000);
  ASSERT_EQ(plan.discs.size(), 1U);
  EXPECT_TRUE(plan.cuts.empty());
  const std::uint64_t capacity = discplan::Capacity(c.size);
  const std::int64_t v = plan.videoBitRate;
  EXPECT_EQ(v % 1000, 0);
  EXPECT_GE(v, plan.floorBitRate);
  EXPECT_LE(v, 2516000);
  EXPECT_EQ(plan.discs[0].sectors, DiscAt(c.files, c.format, v));
  EXPECT_LE(plan.discs[0].sectors, capacity);
  if (c.bitRate != 0) {
    EXPECT_EQ(v, c.bitRate);
    // Held at the floor only where the image passes the mark there.
    if (c.bitRate == 800000) {
      EXPECT_GT(MuxedDiscAt(c.files, c.format, v), capacity - capacity * 15 / 1000);
    }
  } else {
    EXPECT_GE(plan.discs[0].sectors, capacity - capacity * 3 / 100);
    // The highest such rate: a kbit/s more passes the mark.
    const std::uint64_t mark = capacity - capacity * 15 / 1000;
    EXPECT_GT(DiscAt(c.files, c.format, v + 1000), mark);
    // Aimed at the image that the muxer writes: it stays at or under the
    // mark, and a kbit/s more takes it past the mark (or the estimate past
    // the disc). Aimed with the estimate, whose margin is about 1.4 %, the
    // image came out about 1.4 % short of the mark.
    EXPECT_LE(MuxedDiscAt(c.files, c.format, v), mark);
    EXPECT_TRUE(MuxedDiscAt(c.files, c.format, v + 1000) > mark || DiscAt(c.files, c.format, v + 1000) > capacity)
        << MuxedDiscAt(c.files, c.format, v + 1000) << " of " << capacity;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FitTest,
    ::testing::Values(
        FitCase{"SeventyMinutes",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(70)},
                Plan::Kind::Discs,
                0},
        FitCase{"NtscClips", DiscFormat::Hqvcd, DiscSize::Minutes74, convertjob::TvSystem::Ntsc,
                Times(12, Converted(5)), Plan::Kind::Discs, 0},
        FitCase{"ReadyAndConverted",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {{.convert = false, .seconds = 600, .bytes = std::uint64_t{600} * 125 * 2324}, Converted(50)},
                Plan::Kind::Discs,
                0},
        FitCase{"EightyEightMinutesOn99",
                DiscFormat::Svcd,
                DiscSize::Minutes99,
                convertjob::TvSystem::Pal,
                {Converted(88)},
                Plan::Kind::Discs,
                0},
        // Short: at the format's maximum, well under the disc.
        FitCase{"HalfAnHour",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(30)},
                Plan::Kind::Discs,
                2516000},
        // Only the floor keeps it on the disc, above the mark (as the muxer
        // writes it; 105.6 minutes at the floor are under it, 106 do not fit).
        FitCase{"AtTheFloor",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(105.8)},
                Plan::Kind::Discs,
                800000},
        FitCase{"HundredMinutes",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(100)},
                Plan::Kind::Discs,
                0},
        FitCase{"OverTheFloor",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(106)},
                Plan::Kind::DoesNotFit,
                0},
        FitCase{"TwoHours",
                DiscFormat::Svcd,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(120)},
                Plan::Kind::DoesNotFit,
                0},
        FitCase{"ReadyFilesTooLong",
                DiscFormat::Svcd,
                DiscSize::Minutes74,
                convertjob::TvSystem::Pal,
                {{.convert = false, .seconds = 3000, .bytes = 340000 * std::uint64_t{2324}}, Converted(1)},
                Plan::Kind::DoesNotFit,
                0},
        FitCase{"NotForVcd",
                DiscFormat::Vcd2,
                DiscSize::Minutes80,
                convertjob::TvSystem::Pal,
                {Converted(100)},
                Plan::Kind::FitNotOffered,
                0}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return p.param.name; });

TEST(Fit, AtTheFormatsOwnRateTheEstimateIsTheStepDrivers) {
  for (const DiscFormat format : {DiscFormat::Vcd2, DiscFormat::Svcd}) {
    const int perSecond = imagejob::Traits(format).sectorsPerSecond;
    for (const std::int64_t ms : {1, 999, 1000, 4786987, 7200000}) {
      const auto today = static_cast<std::uint64_t>(std::ceil(static_cast<double>(ms) / 1000 * perSecond));
      EXPECT_EQ(discplan::ConvertedSectors(format, ms), today) << ms;
    }
  }
  EXPECT_EQ(discplan::ConvertedSectors(DiscFormat::Svcd, 1000, 2040000), 125U);
  // At 1,000 kbit/s: 125 x 1,224,000 / 2,264,000 sectors a second.
  EXPECT_EQ(discplan::ConvertedSectors(DiscFormat::Svcd, 2264000, 1000000), 125U * 1224000 / 1000);
}

// ------------------------------------------------------------ names and command lines

struct NameCase {
  const char* label;
  int discs;
  const char* first;  // disc 1's volume label
  const char* album;  // the album id
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label << " x" << c.discs; }

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, LabelsNameTheDiscWithinTheLimits) {
  const NameCase& c = GetParam();
  const discplan::Request request = Make({Converted(c.discs == 1 ? 60.0 : 70.0 * c.discs - 1)}, DiscFormat::Vcd2,
                                         DiscSize::Minutes80, Answer::Split, c.label);
  const Plan plan = discplan::PlanDiscs(request);
  ASSERT_EQ(plan.discs.size(), static_cast<std::size_t>(c.discs));
  EXPECT_EQ(plan.discs[0].label, c.first);
  EXPECT_EQ(plan.discs[0].albumId, c.album);
  for (const discplan::Disc& d : plan.discs) {
    const std::string n = std::to_string(d.number) + "of" + std::to_string(c.discs);
    EXPECT_EQ(d.base, c.discs == 1 ? "trip" : "trip-" + n);
    EXPECT_EQ(d.count, c.discs);
    if (c.discs > 1) {
      EXPECT_LE(d.label.size(), 32U);
      EXPECT_LE(d.albumId.size(), 16U);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, NameTest,
    ::testing::Values(
        NameCase{"HOLIDAY", 2, "HOLIDAY_1OF2", "HOLIDAY"}, NameCase{"", 3, "1OF3", ""},
        // 40 characters: 27 of them and the number; 16 for the album.
        NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ", 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0_1OF2", "ABCDEFGHIJKLMNOP"},
        // Whole characters: "É" is two bytes, cut before the 28th byte.
        NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc3\x89Z", 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1OF2", "ABCDEFGHIJKLMNOP"},
        NameCase{"ABCDEFGHIJKLMNO\xc3\x89", 2, "ABCDEFGHIJKLMNO\xc3\x89_1OF2", "ABCDEFGHIJKLMNO"},
        // One disc: the label as it is, however long.
        NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ", ""}));

TEST(DiscCommandLine, OneDiscIsTodaysLine) {
  for (const bool options : {false, true}) {
    imagejob::ImageChoices choices;
    choices.format = static_cast<int>(options ? DiscFormat::Svcd : DiscFormat::Vcd2);
    choices.brokenSvcdMode = options;
    choices.sector2336 = options;
    choices.volumeLabel = options ? "my label" : "VideoCD";
    choices.outputBase = "holiday";
    choices.inputList = imagejob::InputList({"/clips/a.mpg", "/clips/b.mpg"});
    discplan::Request request = Make({Ready(10), Ready(20)}, options ? DiscFormat::Svcd : DiscFormat::Vcd2,
                                     DiscSize::Minutes80, Answer::Split, choices.volumeLabel);
    request.outputBase = choices.outputBase;
    const Plan plan = discplan::PlanDiscs(request);
    ASSERT_EQ(plan.discs.size(), 1U);
    EXPECT_EQ(discplan::DiscCommandLine(choices, plan.discs[0]), imagejob::ImageCommandLine(choices));
  }
}

TEST(DiscCommandLine, ASetAddsTheAlbumOptions) {
  imagejob::ImageChoices choices;
  choices.volumeLabel = "my trip";
  choices.outputBase = "trip";
  choices.sector2336 = true;
  choices.inputList = imagejob::InputList({"/clips/b.mpg"});
  const discplan::Request request =
      Make({Ready(70), Ready(70)}, DiscFormat::Vcd2, DiscSize::Minutes80, Answer::Split, "my trip");
  const Plan plan = discplan::PlanDiscs(request);
  ASSERT_EQ(plan.discs.size(), 2U);
  EXPECT_EQ(discplan::DiscCommandLine(choices, plan.discs[1]),
            "vcdimager.exe --type=vcd2 --iso-volume-label=\"my trip_2OF2\" --info-album-id=\"my trip\" "
            "--volume-count=2 --volume-number=2 --sector-2336 --cue-file=\"trip-2of2.cue\" "
            "--bin-file=\"trip-2of2.bin\" \"/clips/b.mpg\"");
}

}  // namespace

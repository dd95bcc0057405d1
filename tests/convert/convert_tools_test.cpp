// The conversion with the real tools: clips made here with ffmpeg go through
// ffprobe, the rules and ffmpeg's command line, run by the program's own
// runner; the result must be ready for the disc, of the target's frame and
// rate, with sound and picture of one length, letterboxed, and an image that
// vcdimager makes without a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/assess.h"
#include "convert/cuts.h"
#include "convert/discplan.h"
#include "convert/disctime.h"
#include "convert/ffmpeg.h"
#include "convert/image.h"
#include "convert/names.h"
#include "convert/probe.h"
#include "convert/sniff.h"
#include "convert/target.h"
#include "cmdline.h"
#include "lookup.h"
#include "tool_runs.h"

namespace fs = std::filesystem;
using convertjob::TvSystem;
using convertjob::Verdict;
using imagejob::DiscFormat;

namespace {

using namespace tooltest;

bool HaveTools() {
  const runner::LookupContext context = runner::SystemLookupContext();
  for (const char* tool : {"ffmpeg", "ffprobe", "vcdimager"})
    if (runner::FindProgram(tool, context).empty()) return false;
  return true;
}

// Each stream's span as a player meets it in the muxed file: from its first
// frame's time to its last frame's end, read from every frame that ffprobe's
// parser finds (index 0 the picture, 1 the sound). ffprobe's own stream
// duration of a program stream is only guessed from the last packets near
// the file's end, and a sound packet there holds several frames.
struct Span {
  double start = 1e300, end = -1e300;
  double Length() const { return end - start; }
};
std::vector<Span> StreamSpans(const std::string& path) {
  const ToolRun run = Execute("ffprobe -v error -of csv=p=0 -show_entries packet=stream_index,pts_time,duration_time " +
                              runner::QuoteArg("file:" + path));
  std::vector<Span> spans;
  for (const std::string& line : run.lines) {
    int index = -1;
    double pts = 0, duration = 0;
    // A packet without a time of its own (N/A) lies between others.
    if (std::sscanf(line.c_str(), "%d,%lf,%lf", &index, &pts, &duration) != 3 || index < 0 || index > 7) continue;
    if (spans.size() <= static_cast<size_t>(index)) spans.resize(static_cast<size_t>(index) + 1);
    Span& s = spans[static_cast<size_t>(index)];
    s.start = std::min(s.start, pts);
    s.end = std::max(s.end, pts + duration);
  }
  return spans;
}

// A frame in the middle as 8-bit grey rows.
std::vector<unsigned char> GreyFrame(const std::string& path, const std::string& folder) {
  return Frame(path, folder, 0.5, "gray");
}

enum class Bars { None, TopBottom, Sides };

struct ClipCase {
  const char* what;
  const char* name;
  const char* make;  // ffmpeg's arguments before the output
  TvSystem system;   // what the source suggests
  Bars bars;
  int barSize;                  // rows or columns of black at each edge (by the rules' arithmetic)
  const char* remux = nullptr;  // then copied with these arguments (ffmpeg writes a rotation only so)
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }

class ConvertClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ConvertClipTest, BecomesAVideoCdTrack) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  const ClipCase& c = GetParam();
  Folder folder;
  const std::string source = folder / c.name;
  if (c.remux != nullptr) {
    const std::string first = folder / "first.mp4";
    ASSERT_EQ(MakeClip(c.make, first), "");
    ASSERT_EQ(MakeClip("-i " + runner::QuoteArg("file:" + first) + " " + c.remux, source), "");
  } else {
    ASSERT_EQ(MakeClip(c.make, source), "");
  }

  const convertjob::Probe probe = ProbeOf(source);
  const convertjob::Assessment before = convertjob::Assess(probe, DiscFormat::Vcd2);
  ASSERT_EQ(before.verdict, Verdict::Convert);
  const TvSystem system = convertjob::ChooseSystem({before});
  EXPECT_EQ(system, c.system);
  const convertjob::Target target = convertjob::TargetFor(DiscFormat::Vcd2, system);

  const std::string converted =
      convertjob::ConvertedPath(source, folder / "", DiscFormat::Vcd2, imagejob::PathRules::Posix);
  const std::string temporary = convertjob::TemporaryPath(converted);
  const ToolRun run = Execute(convertjob::ConvertCommandLine(source, temporary, probe, target));
  ASSERT_EQ(run.exitCode, 0) << Joined(run.lines);
  convertjob::ProgressReader progress(probe.durationSeconds);
  for (const std::string& line : run.lines) EXPECT_TRUE(progress.Feed(line)) << "not progress: " << line;
  EXPECT_TRUE(progress.Ended());
  ASSERT_TRUE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(converted));
  fs::rename(temporary, converted);

  const convertjob::Probe after = ProbeOf(converted);
  const convertjob::Assessment ready = convertjob::Assess(after, DiscFormat::Vcd2);
  EXPECT_EQ(ready.verdict, Verdict::Ready) << ready.reason;
  EXPECT_EQ(ready.system, system);
  ASSERT_EQ(after.streams.size(), 2u);
  EXPECT_EQ(after.streams[0].codecName, "mpeg1video");
  EXPECT_EQ(after.streams[0].width, target.width);
  EXPECT_EQ(after.streams[0].height, target.height);
  EXPECT_EQ(after.streams[1].codecName, "mp2");
  EXPECT_EQ(after.streams[1].sampleRate, 44100);
  EXPECT_EQ(after.streams[1].channels, 2);
  EXPECT_EQ(after.streams[1].bitRate, 224000);

  const std::vector<Span> spans = StreamSpans(converted);
  ASSERT_EQ(spans.size(), 2u);
  const double frame = 1.0 / (system == TvSystem::Pal ? 25 : 30000.0 / 1001);
  EXPECT_NEAR(spans[0].Length(), spans[1].Length(), frame) << "picture and sound lengths";
  EXPECT_NEAR(spans[0].start, spans[1].start, frame) << "picture and sound starts";
  EXPECT_GT(spans[0].Length(), 1.5);

  // The bars: black (grey level under 32, the MPEG black of 16 after
  // coding noise) at the edges, the picture (testsrc is bright) inside.
  const std::vector<unsigned char> grey = GreyFrame(converted, folder / "");
  ASSERT_EQ(grey.size(), static_cast<size_t>(target.width * target.height));
  const auto at = [&](int x, int y) {
    return static_cast<int>(grey[static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(x)]);
  };
  const auto rowMean = [&](int y) {
    long sum = 0;
    for (int x = 0; x < target.width; ++x) sum += at(x, y);
    return sum / target.width;
  };
  const auto columnMean = [&](int x) {
    long sum = 0;
    for (int y = 0; y < target.height; ++y) sum += at(x, y);
    return sum / target.height;
  };
  const int inner = c.barSize + 3;  // past the coding blur of the edge
  switch (c.bars) {
    case Bars::TopBottom:
      for (int y = 0; y < c.barSize - 3; ++y) {
        EXPECT_LT(rowMean(y), 32) << "row " << y;
        EXPECT_LT(rowMean(target.height - 1 - y), 32) << "row from the bottom " << y;
      }
      EXPECT_GT(rowMean(inner), 40);
      EXPECT_GT(rowMean(target.height - 1 - inner), 40);
      break;
    case Bars::Sides:
      for (int x = 0; x < c.barSize - 3; ++x) {
        EXPECT_LT(columnMean(x), 32) << "column " << x;
        EXPECT_LT(columnMean(target.width - 1 - x), 32) << "column from the right " << x;
      }
      EXPECT_GT(columnMean(inner), 40);
      EXPECT_GT(columnMean(target.width - 1 - inner), 40);
      break;
    case Bars::None:
      // testsrc's own left edge is dark: only the rows tell.
      EXPECT_GT(rowMean(1), 40);
      EXPECT_GT(rowMean(target.height - 2), 40);
      break;
  }

  // vcdimager takes it without a warning.
  const std::string base = folder / "image";
  imagejob::ImageChoices choices;
  choices.volumeLabel = "VIDEOCD";
  choices.outputBase = base;
  choices.inputList = imagejob::InputList({converted});
  const ToolRun image = Execute(imagejob::ImageCommandLine(choices));
  EXPECT_EQ(image.exitCode, 0) << Joined(image.lines);
  for (const std::string& line : image.lines) {
    EXPECT_EQ(line.find("WARN"), std::string::npos) << line;
    EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
  EXPECT_TRUE(fs::exists(base + ".bin"));
}

constexpr const char* kWide =
    "-f lavfi -i testsrc=s=320x180:r=30:d=2 -f lavfi -i sine=r=48000:d=2 -c:v libx264 -preset ultrafast "
    "-c:a aac -shortest";

INSTANTIATE_TEST_SUITE_P(
    Clips, ConvertClipTest,
    ::testing::Values(
        // 240 * (4/3) / (16/9) = 180 picture rows: 30 black ones above and below.
        ClipCase{"wide_h264_aac_30fps", "phone.mp4", kWide, TvSystem::Ntsc, Bars::TopBottom, 30},
        // Recorded 320x180 with a quarter turn: shown 180x320, 148 columns wide, 102 black at each side.
        ClipCase{"portrait_by_rotation", "portrait.mp4", kWide, TvSystem::Ntsc, Bars::Sides, 102,
                 "-c copy -metadata:s:v:0 rotate=90"},
        ClipCase{"pal_mkv_4_3", "camera.mkv",
                 "-f lavfi -i testsrc=s=320x240:r=25:d=2 -f lavfi -i sine=r=44100:d=2 -c:v mpeg4 -c:a aac -shortest",
                 TvSystem::Pal, Bars::None, 0},
        // Every tenth frame missing and the last six too, as a phone drops
        // frames: no constant rate, and the sound runs on after the last picture.
        ClipCase{"variable_frame_rate", "vfr.mkv",
                 "-f lavfi -i testsrc=s=320x180:r=30:d=2 -f lavfi -i sine=r=48000:d=2 "
                 "-vf select=not(eq(mod(n\\,10)\\,5))*lt(n\\,54) -fps_mode vfr -c:v mpeg4 -c:a aac",
                 TvSystem::Ntsc, Bars::TopBottom, 30},
        // The sound stops 0.4 s before the picture.
        ClipCase{"sound_shorter_than_picture", "short.mp4",
                 "-f lavfi -i testsrc=s=320x180:r=30:d=2 -f lavfi -i sine=r=48000:d=1.6 -c:v libx264 -preset ultrafast "
                 "-c:a aac",
                 TvSystem::Ntsc, Bars::TopBottom, 30},
        ClipCase{"without_sound", "silent.mp4", "-f lavfi -i testsrc=s=320x180:r=30:d=2 -c:v libx264 -preset ultrafast",
                 TvSystem::Ntsc, Bars::TopBottom, 30},
        ClipCase{"hostile_name", "-Grüße \"Ölfeld\" it's.mp4", kWide, TvSystem::Ntsc, Bars::TopBottom, 30}),
    [](const auto& c) { return std::string(c.param.what); });

// Files that are not converted: what the real ffprobe makes of them.
TEST(ConvertTools, FilesThatAreNotConverted) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  Folder folder;
  ASSERT_EQ(MakeClip("-f lavfi -i sine=r=48000:d=2 -c:a aac", folder / "voice.m4a"), "");
  ASSERT_EQ(MakeClip("-f lavfi -i testsrc=s=352x288:r=25:d=2 -f lavfi -i sine=r=44100:d=2 -target pal-vcd -shortest",
                     folder / "ready.mpg"),
            "");
  ASSERT_EQ(MakeClip(kWide, folder / "whole.mp4"), "");
  {
    std::ofstream(folder / "a.mpg") << "not a video at all\n";
    const std::ofstream empty(folder / "empty.mpg");
    // The index of an MP4 is written last: cut, the file has none.
    std::ifstream whole(folder / "whole.mp4", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    std::ofstream(folder / "cut.mp4", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  struct Row {
    const char* name;
    Verdict verdict;
    convertjob::Sniffed sniffed;
  };
  for (const Row& r : {Row{"voice.m4a", Verdict::Convert, convertjob::Sniffed::OtherVideoContainer},
                       Row{"ready.mpg", Verdict::Ready, convertjob::Sniffed::MpegProgramStream},
                       Row{"a.mpg", Verdict::PassThrough, convertjob::Sniffed::Unknown},
                       Row{"empty.mpg", Verdict::PassThrough, convertjob::Sniffed::Unknown},
                       Row{"cut.mp4", Verdict::PassThrough, convertjob::Sniffed::OtherVideoContainer},
                       Row{"missing.mp4", Verdict::PassThrough, convertjob::Sniffed::Unknown}}) {
    EXPECT_EQ(convertjob::Assess(ProbeOf(folder / r.name), DiscFormat::Vcd2).verdict, r.verdict) << r.name;
    std::ifstream in(folder / r.name, std::ios::binary);
    std::string head(size_t{64} * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    EXPECT_EQ(convertjob::SniffHeader(head), r.sniffed) << r.name;
  }
}

// SVCD: MPEG-2 with scan offsets, which vcdimager takes without a warning.
TEST(ConvertTools, SvcdFromTheSameSourceIsReady) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  Folder folder;
  const std::string source = folder / "phone.mp4";
  ASSERT_EQ(MakeClip(kWide, source), "");
  const convertjob::Probe probe = ProbeOf(source);
  const convertjob::Target target = convertjob::TargetFor(DiscFormat::Svcd, TvSystem::Pal);
  const std::string converted =
      convertjob::ConvertedPath(source, folder / "", DiscFormat::Svcd, imagejob::PathRules::Posix);
  const ToolRun run = Execute(convertjob::ConvertCommandLine(source, converted, probe, target));
  ASSERT_EQ(run.exitCode, 0) << Joined(run.lines);
  const convertjob::Assessment a = convertjob::Assess(ProbeOf(converted), DiscFormat::Svcd);
  EXPECT_EQ(a.verdict, Verdict::Ready) << a.reason;
  EXPECT_EQ(a.system, TvSystem::Pal);
  imagejob::ImageChoices choices;
  choices.format = static_cast<int>(DiscFormat::Svcd);
  choices.outputBase = folder / "image";
  choices.inputList = imagejob::InputList({converted});
  const ToolRun image = Execute(imagejob::ImageCommandLine(choices));
  EXPECT_EQ(image.exitCode, 0) << Joined(image.lines);
  for (const std::string& line : image.lines) EXPECT_EQ(line.find("WARN"), std::string::npos) << line;
}

// A set of two discs as the planner names them, made by vcdimager from two
// 1-second clips: vcd-info reads each image's album id, volume count and
// number back from its INFO.VCD, and its volume label from the ISO volume.
TEST(ConvertTools, DiscSetCarriesTheAlbumInfo) {
  if (!HaveTools() || runner::FindProgram("vcd-info", runner::SystemLookupContext()).empty())
    GTEST_SKIP() << "ffmpeg, vcdimager or vcd-info is not installed";
  Folder folder;
  // Two hour-long ready files as the planner sees them: one disc each.
  discplan::Request request;
  for (int i = 0; i < 2; ++i)
    request.files.push_back({.convert = false, .seconds = 3600, .bytes = std::uint64_t{270000} * 2324});
  request.outputBase = folder / "trip";
  request.volumeLabel = "SUMMER";
  const discplan::Plan plan = discplan::PlanDiscs(request);
  ASSERT_EQ(plan.discs.size(), 2U);
  for (const discplan::Disc& disc : plan.discs) {
    const std::string clip = folder / ("clip" + std::to_string(disc.number) + ".mpg");
    ASSERT_EQ(MakeClip("-f lavfi -i testsrc2=size=352x288:rate=25 -f lavfi -i sine=r=44100 -t 1 -target pal-vcd", clip),
              "");
    imagejob::ImageChoices choices;
    choices.volumeLabel = request.volumeLabel;
    choices.outputBase = request.outputBase;
    choices.inputList = imagejob::InputList({clip});
    const ToolRun image = Execute(discplan::DiscCommandLine(choices, disc));
    ASSERT_EQ(image.exitCode, 0) << Joined(image.lines);
    for (const std::string& line : image.lines) EXPECT_EQ(line.find("WARN"), std::string::npos) << line;
    const std::string cue = folder / ("trip-" + std::to_string(disc.number) + "of2.cue");
    ASSERT_TRUE(fs::exists(cue)) << cue;
    const ToolRun info = Execute("vcd-info -B --cue-file=" + runner::QuoteArg(cue) + " --show-info-all --show-pvd-all");
    const std::string text = Joined(info.lines);
    EXPECT_NE(text.find("album id: `SUMMER'"), std::string::npos) << text;
    EXPECT_NE(text.find("volume count: 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("volume number: " + std::to_string(disc.number) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("volume id: `SUMMER_" + std::to_string(disc.number) + "OF2'"), std::string::npos) << text;
  }
}

// ---------------------------------------------------------------- cuts

// A VCD file whose picture changes at 3 s (test pattern to colour bars) and
// at 5 s (to plain red): the scene search of the window [2 s, 6 s] finds
// both, in the file's time line (the program stream starts at 0.47 s),
// within a frame; a window without a change finds none.
TEST(ConvertTools, SceneSearchFindsTheChangesInItsWindow) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  Folder folder;
  const std::string clip = folder / "scenes.mpg";
  ASSERT_EQ(MakeClip("-f lavfi -i testsrc=s=352x288:r=25:d=3 -f lavfi -i smptebars=s=352x288:r=25:d=2 "
                     "-f lavfi -i color=c=red:s=352x288:r=25:d=3 -f lavfi -i sine=r=44100:d=8 "
                     "-filter_complex [0:v][1:v][2:v]concat=n=3:v=1:a=0[v] -map [v] -map 3:a -target pal-vcd",
                     clip),
            "");
  struct Case {
    std::int64_t fromMs, toMs;
    std::vector<std::int64_t> changes;
  };
  const ToolRun probed = Execute(cuts::StartTimeCommandLine(clip));
  ASSERT_EQ(probed.exitCode, 0) << Joined(probed.lines);
  const std::int64_t startUs = cuts::ParseStartTime(probed.lines);
  EXPECT_GT(startUs, 0);  // a program stream's clock starts later than 0
  // The picture starts at most a frame after the file (its sound first).
  const std::vector<cuts::KeyFrame> keys = cuts::ParseKeyFrames(Execute(cuts::KeyFramesCommandLine(clip)).lines);
  ASSERT_FALSE(keys.empty());
  ASSERT_LT(keys.front().ptsUs, 40000);
  // Changes at 3 s and 5 s of the picture; windows at several seek points
  // (ffmpeg times some of them a frame late without -copyts).
  const std::int64_t three = 3000 + keys.front().ptsUs / 1000, five = 5000 + keys.front().ptsUs / 1000;
  const Case cases[] = {{2000, 6000, {three, five}},
                        {1500, 5500, {three, five}},
                        {2500, 6500, {three, five}},
                        {3500, 4800, {}},
                        {4000, 7900, {five}}};
  for (const Case& c : cases) {
    const ToolRun run = Execute(cuts::SceneSearchCommandLine(clip, c.fromMs, c.toMs));
    ASSERT_EQ(run.exitCode, 0) << Joined(run.lines);
    const std::vector<std::int64_t> found = cuts::ParseSceneTimes(run.lines, startUs);
    ASSERT_EQ(found.size(), c.changes.size()) << c.fromMs << "\n" << Joined(run.lines);
    // Within a frame (25 frames/s): the one at the change, not the next.
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_LT(std::llabs(found[i] - c.changes[i]), 20) << found[i];
    // Only the scene lines and their scores: nothing else on the output.
    EXPECT_EQ(run.lines.size(), 2 * found.size()) << Joined(run.lines);
  }
  const discplan::CutWindow window{.file = 0, .pointMs = 4600, .fromMs = 2000, .toMs = 6000};
  const ToolRun run = Execute(cuts::SceneSearchCommandLine(clip, window.fromMs, window.toMs));
  EXPECT_LT(std::llabs(cuts::ChooseCut(window, cuts::ParseSceneTimes(run.lines, startUs)) - five), 20);
}

// Each frame's MD5 of a file's picture, in order.
std::vector<std::string> FrameDigests(const std::string& path) {
  const ToolRun run = Execute("ffmpeg -nostdin -hide_banner -v error -i " + runner::QuoteArg("file:" + path) +
                              " -map 0:v -f framemd5 -");
  std::vector<std::string> digests;
  for (const std::string& line : run.lines) {
    if (line.empty() || line[0] == '#') continue;
    digests.push_back(line.substr(line.rfind(',') + 1));
  }
  return digests;
}

// The frames ffprobe decodes of a file: the picture's and the sound's.
std::pair<int, int> FrameCounts(const std::string& path) {
  const ToolRun run =
      Execute("ffprobe -v error -count_frames -show_entries stream=codec_type,nb_read_frames -of csv=p=0 " +
              runner::QuoteArg("file:" + path));
  std::pair<int, int> counts{-1, -1};
  for (const std::string& line : run.lines) {
    int n = -1;
    if (std::sscanf(line.c_str(), "video,%d", &n) == 1) counts.first = n;
    if (std::sscanf(line.c_str(), "audio,%d", &n) == 1) counts.second = n;
  }
  return counts;
}

// A 20 s VCD file copied into two parts at the GOP start nearest 10 s: every
// picture once and in order (the last of the first part is the source's
// frame before the first of the second), every MP2 frame once, and
// vcdimager takes both parts as one disc's tracks.
TEST(ConvertTools, CopyCutAtAGopStartKeepsEveryFrameOnce) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  Folder folder;
  const std::string source = folder / "source.mpg";
  ASSERT_EQ(MakeClip("-f lavfi -i testsrc=s=352x288:r=25:d=20 -f lavfi -i sine=f=440:r=44100:d=20 -target pal-vcd",
                     source),
            "");
  const ToolRun listed = Execute(cuts::KeyFramesCommandLine(source));
  ASSERT_EQ(listed.exitCode, 0) << Joined(listed.lines);
  const std::vector<cuts::KeyFrame> keys = cuts::ParseKeyFrames(listed.lines);
  ASSERT_GT(keys.size(), 10U);
  EXPECT_LT(std::llabs(keys.front().ptsUs), 40000);  // the file's time line starts at its first frame
  const std::optional<cuts::KeyFrame> key = cuts::NearestGopStart(keys, 10000);
  ASSERT_TRUE(key.has_value());
  EXPECT_LE(std::llabs(key->ptsUs - 10000000), 300000);  // GOPs of 15 frames: 0.6 s
  const std::int64_t boundary = cuts::BoundaryUs(*key);

  const std::string first = folder / "part1.mpg", second = folder / "part2.mpg";
  for (const auto& [path, from, to] : {std::tuple{first, std::int64_t{0}, std::optional<std::int64_t>(boundary)},
                                       std::tuple{second, boundary, std::optional<std::int64_t>()}}) {
    const ToolRun cut = Execute(cuts::CopyPartCommandLine(source, path, DiscFormat::Vcd2, from, to));
    ASSERT_EQ(cut.exitCode, 0) << Joined(cut.lines);
  }
  const auto [sourcePictures, sourceSounds] = FrameCounts(source);
  const auto [pictures1, sounds1] = FrameCounts(first);
  const auto [pictures2, sounds2] = FrameCounts(second);
  ASSERT_EQ(sourcePictures, 500);
  EXPECT_EQ(pictures1 + pictures2, sourcePictures);
  // The key frame's index in the source (25 frames/s from its first frame).
  EXPECT_EQ(pictures1, (key->ptsUs - keys.front().ptsUs + 20000) / 40000);
  // The sound: every MP2 frame (1,152 samples) once, none lost at the cut.
  EXPECT_EQ(sounds1 + sounds2, sourceSounds);
  EXPECT_GT(sounds1, 0);

  const std::vector<std::string> all = FrameDigests(source), part1 = FrameDigests(first), part2 = FrameDigests(second);
  ASSERT_EQ(all.size(), 500U);
  ASSERT_FALSE(part1.empty());
  ASSERT_FALSE(part2.empty());
  EXPECT_EQ(part1.back(), all[part1.size() - 1]);
  EXPECT_EQ(part2.front(), all[part1.size()]);
  std::vector<std::string> joined = part1;
  joined.insert(joined.end(), part2.begin(), part2.end());
  EXPECT_EQ(joined, all);

  const ToolRun image =
      Execute("vcdimager -t vcd2 -c " + runner::QuoteArg(folder / "cut.cue") + " -b " +
              runner::QuoteArg(folder / "cut.bin") + " " + runner::QuoteArg(first) + " " + runner::QuoteArg(second));
  ASSERT_EQ(image.exitCode, 0) << Joined(image.lines);
  for (const std::string& line : image.lines) EXPECT_EQ(line.find("invalid"), std::string::npos) << line;
}

// ---------------------------------------------------------------- every family

// Torvane's conversion of a clip, written straight to `converted`.
std::string Convert(const std::string& source, const convertjob::Probe& probe, const convertjob::Target& target,
                    const std::string& converted) {
  const ToolRun run = Execute(convertjob::ConvertCommandLine(source, converted, probe, target));
  return run.exitCode == 0 ? std::string() : "conversion failed:\n" + Joined(run.lines);
}

// A converted file read back with one ffmpeg run: the grey frame at
// `seconds`, and a copy of every stream to framecrc, which gives each
// stream's codec (and the picture's size, the sound's rate) and each packet's
// time, from which each stream's span (see StreamSpans).
struct ReadBack {
  std::vector<std::string> codecs;  // per stream
  std::string dimensions;           // of stream 0, "352x288"
  std::string sampleRate;           // of stream 1
  std::vector<Span> spans;
  std::vector<unsigned char> grey;
};
ReadBack ReadBackOf(const std::string& path, const std::string& folder, double seconds) {
  const std::string raw = folder + "/frame.raw";
  const ToolRun run = Execute("ffmpeg -nostdin -v error -y -i " + runner::QuoteArg("file:" + path) +
                              " -map 0:v:0 -ss " + std::to_string(seconds) + " -frames:v 1 -f rawvideo -pix_fmt gray " +
                              runner::QuoteArg("file:" + raw) + " -map 0 -c copy -f framecrc pipe:1");
  EXPECT_EQ(run.exitCode, 0) << Joined(run.lines);
  ReadBack back;
  std::vector<double> timeBase;
  for (const std::string& line : run.lines) {
    unsigned index = 0;
    char text[64] = {};
    long long num = 0, den = 0, dts = 0, pts = 0, duration = 0;
    if (std::sscanf(line.c_str(), "#tb %u: %lld/%lld", &index, &num, &den) == 3 && index < 8 && den > 0) {
      if (timeBase.size() <= index) timeBase.resize(index + 1, 0);
      timeBase[index] = static_cast<double>(num) / static_cast<double>(den);
    } else if (std::sscanf(line.c_str(), "#codec_id %u: %63s", &index, text) == 2 && index < 8) {
      if (back.codecs.size() <= index) back.codecs.resize(index + 1);
      back.codecs[index] = text;
    } else if (std::sscanf(line.c_str(), "#dimensions 0: %63s", text) == 1) {
      back.dimensions = text;
    } else if (std::sscanf(line.c_str(), "#sample_rate 1: %63s", text) == 1) {
      back.sampleRate = text;
    } else if (std::sscanf(line.c_str(), "%u, %lld, %lld, %lld", &index, &dts, &pts, &duration) == 4 &&
               index < timeBase.size() && pts != std::numeric_limits<long long>::min()) {
      if (back.spans.size() <= index) back.spans.resize(index + 1);
      Span& span = back.spans[index];
      span.start = std::min(span.start, static_cast<double>(pts) * timeBase[index]);
      span.end = std::max(span.end, static_cast<double>(pts + duration) * timeBase[index]);
    }
  }
  std::ifstream in(raw, std::ios::binary);
  back.grey.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return back;
}

const convertjob::Stream* VideoOf(const convertjob::Probe& probe) {
  for (const convertjob::Stream& s : probe.streams)
    if (s.codecType == "video") return &s;
  return nullptr;
}

// ---------------------------------------------------------------- songs

// The last moment (seconds) at which a file's sound, decoded as a player
// decodes it (mono, 44.1 kHz), stands above quiet: a sine of lavfi's
// default level is far above it, the padding silence of MP2 far below.
double LastSound(const std::string& path, const std::string& folder) {
  const std::string raw = folder + "/sound.raw";
  const ToolRun run = Execute("ffmpeg -nostdin -v error -y -i " + runner::QuoteArg("file:" + path) +
                              " -map 0:a:0 -ac 1 -ar 44100 -f s16le " + runner::QuoteArg("file:" + raw));
  EXPECT_EQ(run.exitCode, 0) << Joined(run.lines);
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t last = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (sample > 1000 || sample < -1000) last = i / 2 + 1;
  }
  return static_cast<double>(last) / 44100;
}

struct SongCase {
  const char* what;
  const char* name;
  const char* make;  // ffmpeg's arguments before the output; "SONG" is the 10 s MP3
  convertjob::PictureSource picture;
  bool blackPicture;  // what the frame in the middle shows: black, or testsrc's bright picture
};
void PrintTo(const SongCase& c, std::ostream* os) { *os << c.what; }

class SongTest : public ::testing::TestWithParam<SongCase> {};

// A song with a picture shorter than its sound, or none: the track holds the
// sound's whole length, its last picture (the cover, or black) shown to the
// end, and the image is made without a warning.
TEST_P(SongTest, KeepsTheWholeSound) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  const SongCase& c = GetParam();
  Folder folder;
  const std::string song = folder / "song.mp3";
  ASSERT_EQ(MakeClip("-f lavfi -i sine=f=440:r=44100:d=10 -c:a libmp3lame -b:a 128k", song), "");
  const double sound = LastSound(song, folder / "");
  ASSERT_NEAR(sound, 10, 0.05);
  std::string source = song;
  if (*c.make != '\0') {
    std::string make = c.make;
    make.replace(make.find("SONG"), 4, runner::QuoteArg("file:" + song));
    source = folder / c.name;
    ASSERT_EQ(MakeClip(make, source), "");
  }

  const convertjob::Probe probe = ProbeOf(source);
  const convertjob::Assessment before = convertjob::Assess(probe, DiscFormat::Vcd2);
  ASSERT_EQ(before.verdict, Verdict::Convert);
  EXPECT_EQ(before.picture, c.picture);
  EXPECT_NEAR(convertjob::TrackSeconds(probe), sound, 0.1);
  const convertjob::Target target = convertjob::TargetFor(DiscFormat::Vcd2, TvSystem::Pal);
  const std::string converted = folder / "song.vcd.mpg";
  ASSERT_EQ(Convert(source, probe, target, converted), "");

  const convertjob::Assessment ready = convertjob::Assess(ProbeOf(converted), DiscFormat::Vcd2);
  EXPECT_EQ(ready.verdict, Verdict::Ready) << ready.reason;
  const ReadBack back = ReadBackOf(converted, folder / "", 8);
  EXPECT_EQ(back.codecs, (std::vector<std::string>{"mpeg1video", "mp2"}));
  ASSERT_EQ(back.spans.size(), 2u);
  constexpr double kFrame = 1 / 25.0;
  EXPECT_NEAR(back.spans[1].Length(), sound, kFrame) << "the sound's length";
  // The held picture is cut by the muxer where the sound has ended: its
  // last frame in, and the one after it, which the encoder had sent on.
  EXPECT_GE(back.spans[0].Length(), back.spans[1].Length() - kFrame) << "the picture's length";
  EXPECT_LE(back.spans[0].Length(), back.spans[1].Length() + 2 * kFrame) << "the picture's length";
  EXPECT_NEAR(back.spans[0].start, back.spans[1].start, kFrame);
  EXPECT_NEAR(LastSound(converted, folder / ""), sound, kFrame) << "the sound to its end";
  // The picture late in the track: the held one, or black.
  ASSERT_EQ(back.grey.size(), static_cast<size_t>(target.width * target.height));
  long sum = 0;
  for (const unsigned char g : back.grey) sum += g;
  const long mean = sum / static_cast<long>(back.grey.size());
  if (c.blackPicture) EXPECT_LT(mean, 24);
  else EXPECT_GT(mean, 40);

  imagejob::ImageChoices choices;
  choices.outputBase = folder / "image";
  choices.inputList = imagejob::InputList({converted});
  const ToolRun image = Execute(imagejob::ImageCommandLine(choices));
  EXPECT_EQ(image.exitCode, 0) << Joined(image.lines);
  for (const std::string& line : image.lines) {
    EXPECT_EQ(line.find("WARN"), std::string::npos) << line;
    EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Songs, SongTest,
    ::testing::Values(
        SongCase{"mkv_one_frame_picture", "song.mkv",
                 "-f lavfi -i testsrc=s=320x240:r=25:d=0.04 -i SONG -map 0:v -map 1:a -c:v libx264 -preset "
                 "ultrafast -c:a copy",
                 convertjob::PictureSource::HeldVideo, false},
        SongCase{"mp4_one_frame_picture", "song.mp4",
                 "-f lavfi -i testsrc=s=320x240:r=25:d=0.04 -i SONG -map 0:v -map 1:a -c:v libx264 -preset "
                 "ultrafast -c:a copy",
                 convertjob::PictureSource::HeldVideo, false},
        SongCase{"video_ending_early", "early.mkv",
                 "-f lavfi -i testsrc=s=320x240:r=25:d=3 -i SONG -map 0:v -map 1:a -c:v mpeg4 -c:a copy",
                 convertjob::PictureSource::HeldVideo, false},
        SongCase{"mp3_with_cover", "cover.mp3",
                 "-i SONG -f lavfi -i testsrc=s=300x300:r=1:d=1 -map 0:a -map 1:v -c:a copy -c:v mjpeg "
                 "-disposition:v:0 attached_pic",
                 convertjob::PictureSource::Cover, false},
        SongCase{"sound_only", "song.mp3", "", convertjob::PictureSource::Black, true}),
    [](const auto& c) { return std::string(c.param.what); });

// testsrc2 and a tone, `seconds` long, as the first two inputs.
std::string Pattern(const std::string& size, const std::string& rate, const std::string& sampleRate = "48000",
                    const std::string& seconds = "1") {
  return "-f lavfi -i testsrc2=s=" + size + ":r=" + rate + ":d=" + seconds + " -f lavfi -i sine=r=" + sampleRate +
         ":d=" + seconds + " ";
}

// The rows (or columns) of a grey frame that hold picture: the first and the
// last whose brightest sample stands above the black bars and their coding
// noise. testsrc2 has no line that dark.
struct Extent {
  int first = -1, last = -1;
  int Size() const { return first < 0 ? 0 : last - first + 1; }
};
Extent PictureExtent(const std::vector<unsigned char>& grey, int width, int height, bool rows) {
  Extent e;
  const int lines = rows ? height : width, along = rows ? width : height;
  for (int i = 0; i < lines; ++i) {
    int brightest = 0;
    for (int j = 0; j < along; ++j) {
      const int x = rows ? j : i, y = rows ? i : j;
      brightest =
          std::max(brightest, static_cast<int>(
                                  grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]));
    }
    if (brightest <= 64) continue;
    if (e.first < 0) e.first = i;
    e.last = i;
  }
  return e;
}

struct FamilyCase {
  const char* what;
  const char* name;
  std::string make;   // ffmpeg's arguments before the output
  const char* remux;  // then copied with these (a rotation is written only so), or null
  double seconds;     // the picture's length as made
  TvSystem system;    // what its rate suggests
  double aspect;      // its display aspect, rotation applied
  bool deinterlace;   // what its probe must lead to
  convertjob::ColourPath colour;
};
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.what; }

class FamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// Each family converts to a VCD track of its TV system (MPEG-1 of the
// system's frame, MP2 at 44.1 kHz), keeps its length
// (within two frames) and its shape (the picture inside the black bars
// within 4 lines of what its display aspect gives).
TEST_P(FamilyTest, ConvertsKeepingLengthAndShape) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  const FamilyCase& c = GetParam();
  Folder folder;
  const std::string source = folder / c.name;
  if (c.remux != nullptr) {
    const std::string first = folder / (std::string("first-") + c.name);
    ASSERT_EQ(MakeClip(c.make, first), "");
    ASSERT_EQ(MakeClip("-i " + runner::QuoteArg("file:" + first) + " " + c.remux, source), "");
  } else {
    ASSERT_EQ(MakeClip(c.make, source), "");
  }

  const convertjob::Probe probe = ProbeOf(source);
  const convertjob::Stream* video = VideoOf(probe);
  ASSERT_NE(video, nullptr);
  const convertjob::PictureHandling handling = convertjob::HandlingOf(*video);
  EXPECT_EQ(handling.deinterlace, c.deinterlace) << "field order \"" << video->fieldOrder << "\"";
  EXPECT_EQ(handling.colour, c.colour) << video->colorTransfer << " " << video->colorPrimaries;
  const convertjob::Assessment before = convertjob::Assess(probe, DiscFormat::Vcd2);
  ASSERT_EQ(before.verdict, Verdict::Convert);
  const TvSystem system = convertjob::ChooseSystem({before});
  EXPECT_EQ(system, c.system);
  const convertjob::Target target = convertjob::TargetFor(DiscFormat::Vcd2, system);
  const std::string line = convertjob::ConvertCommandLine(source, "x", probe, target);
  EXPECT_EQ(line.find("bwdif") != std::string::npos, c.deinterlace) << line;

  const std::string converted = folder / "converted.mpg";
  ASSERT_EQ(Convert(source, probe, target, converted), "");
  const ReadBack back = ReadBackOf(converted, folder / "", c.seconds / 2);
  EXPECT_EQ(back.codecs, (std::vector<std::string>{"mpeg1video", "mp2"}));
  EXPECT_EQ(back.dimensions, std::to_string(target.width) + "x" + std::to_string(target.height));
  EXPECT_EQ(back.sampleRate, "44100");

  const std::vector<Span>& spans = back.spans;
  ASSERT_EQ(spans.size(), 2u);
  const double frame = system == TvSystem::Pal ? 1 / 25.0 : system == TvSystem::Film ? 1001 / 24000.0 : 1001 / 30000.0;
  EXPECT_NEAR(spans[0].Length(), c.seconds, 2 * frame) << "the picture's length";
  EXPECT_NEAR(spans[1].Length(), spans[0].Length(), frame) << "the sound's length";

  const std::vector<unsigned char>& grey = back.grey;
  ASSERT_EQ(grey.size(), static_cast<size_t>(target.width * target.height));
  constexpr double kFrameAspect = 4.0 / 3.0;
  const double wantRows = c.aspect >= kFrameAspect ? target.height * kFrameAspect / c.aspect : target.height;
  const double wantColumns = c.aspect >= kFrameAspect ? target.width : target.width * c.aspect / kFrameAspect;
  const Extent rows = PictureExtent(grey, target.width, target.height, true);
  const Extent columns = PictureExtent(grey, target.width, target.height, false);
  EXPECT_NEAR(rows.Size(), wantRows, 4) << "rows " << rows.first << ".." << rows.last;
  EXPECT_NEAR(rows.first, (target.height - wantRows) / 2, 4) << "rows " << rows.first << ".." << rows.last;
  EXPECT_NEAR(columns.Size(), wantColumns, 4) << "columns " << columns.first << ".." << columns.last;
  EXPECT_NEAR(columns.first, (target.width - wantColumns) / 2, 4)
      << "columns " << columns.first << ".." << columns.last;
}

using convertjob::ColourPath;
const char* const kHlg =
    "-vf zscale=tin=bt709:min=bt709:pin=bt709:rin=tv:t=arib-std-b67:p=bt2020:m=bt2020nc:r=tv,format=yuv420p10le "
    "-c:v libx265 -preset ultrafast -x265-params log-level=error -color_primaries bt2020 -color_trc arib-std-b67 "
    "-colorspace bt2020nc ";
const char* const kPq =
    "-vf zscale=tin=bt709:min=bt709:pin=bt709:rin=tv:t=smpte2084:p=bt2020:m=bt2020nc:r=tv:npl=100,format=yuv420p10le "
    "-c:v libx265 -preset ultrafast -x265-params log-level=error -color_primaries bt2020 -color_trc smpte2084 "
    "-colorspace bt2020nc ";

INSTANTIATE_TEST_SUITE_P(
    Corpus, FamilyTest,
    ::testing::Values(
        FamilyCase{"avchd_1080i50_h264_ac3", "00001.mts",
                   Pattern("1920x1080", "50", "48000", "0.6") +
                       "-vf tinterlace=mode=interleave_top,setfield=tff -flags +ildct+ilme -c:v libx264 -preset "
                       "ultrafast -color_primaries bt709 -color_trc bt709 -colorspace bt709 -c:a ac3 -f mpegts",
                   nullptr, 0.6, TvSystem::Pal, 16.0 / 9, true, ColourPath::Matrix},
        FamilyCase{"iphone_hdr_hevc_hlg_upright", "IMG_0001.MOV", Pattern("320x180", "30") + kHlg + "-c:a aac",
                   "-c copy -metadata:s:v:0 rotate=90", 1, TvSystem::Ntsc, 9.0 / 16, false, ColourPath::ToneMapHlg},
        FamilyCase{"hdr10_hevc_pq", "hdr10.mkv", Pattern("320x180", "24000/1001") + kPq + "-c:a aac", nullptr, 1,
                   TvSystem::Film, 16.0 / 9, false, ColourPath::ToneMapPq},
        FamilyCase{"wmv8_wma2", "clip.wmv", Pattern("320x240", "25") + "-c:v wmv2 -c:a wmav2 -f asf", nullptr, 1,
                   TvSystem::Pal, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"divx3_mp3", "divx.avi", Pattern("320x240", "30", "44100") + "-c:v msmpeg4 -c:a libmp3lame", nullptr,
                   1, TvSystem::Ntsc, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"dv_pal_576i", "dv.avi",
                   Pattern("720x576", "50", "48000", "0.6") +
                       "-vf tinterlace=mode=interleave_bottom,setfield=bff,setsar=16/15 -pix_fmt yuv420p -c:v dvvideo "
                       "-c:a pcm_s16le",
                   nullptr, 0.6, TvSystem::Pal, 4.0 / 3, true, ColourPath::Matrix},
        FamilyCase{"dv_ntsc_480i", "dvntsc.avi",
                   Pattern("720x480", "60000/1001", "48000", "0.6") +
                       "-vf tinterlace=mode=interleave_bottom,setfield=bff,setsar=8/9 -pix_fmt yuv411p -c:v dvvideo "
                       "-c:a pcm_s16le",
                   nullptr, 0.6, TvSystem::Ntsc, 4.0 / 3, true, ColourPath::Matrix},
        FamilyCase{"camera_mjpeg_ima_adpcm", "MVI_0001.AVI", Pattern("320x240", "30") + "-c:v mjpeg -c:a adpcm_ima_wav",
                   nullptr, 1, TvSystem::Ntsc, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"flash_flv1_mp3", "clip.flv", Pattern("320x240", "25", "44100") + "-c:v flv -c:a libmp3lame",
                   nullptr, 1, TvSystem::Pal, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"realmedia_rv20", "clip.rm", Pattern("352x288", "25", "8000") + "-c:v rv20 -c:a real_144 -ac 1",
                   nullptr, 1, TvSystem::Pal, 352.0 / 288, false, ColourPath::Matrix},
        FamilyCase{"av1_opus", "av1.webm", Pattern("320x240", "25") + "-c:v libsvtav1 -preset 12 -c:a libopus", nullptr,
                   1, TvSystem::Pal, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"theora_vorbis", "clip.ogv", Pattern("320x240", "25") + "-c:v libtheora -c:a libvorbis", nullptr, 1,
                   TvSystem::Pal, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"prores_pcm24", "prores.mov",
                   Pattern("320x180", "25") +
                       "-c:v prores -color_primaries bt709 -color_trc bt709 -colorspace bt709 -c:a pcm_s24le",
                   nullptr, 1, TvSystem::Pal, 16.0 / 9, false, ColourPath::Matrix},
        FamilyCase{"vp9_opus", "vp9.webm",
                   Pattern("320x180", "30") + "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -c:a libopus", nullptr, 1,
                   TvSystem::Ntsc, 16.0 / 9, false, ColourPath::Matrix},
        FamilyCase{"xvid_mp3", "xvid.avi", Pattern("320x240", "25", "44100") + "-c:v libxvid -c:a libmp3lame", nullptr,
                   1, TvSystem::Pal, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"h263_aac_3gp", "phone.3gp", Pattern("176x144", "15") + "-c:v h263 -c:a aac", nullptr, 1,
                   TvSystem::Ntsc, 176.0 / 144, false, ColourPath::Matrix},
        FamilyCase{"mpeg4_asp_aac_mp4", "asp.mp4", Pattern("320x240", "25") + "-c:v mpeg4 -c:a aac", nullptr, 1,
                   TvSystem::Pal, 4.0 / 3, false, ColourPath::Matrix},
        FamilyCase{"dvd_mpeg2_ac3_16x9", "VTS_01_1.VOB",
                   Pattern("720x576", "50", "48000", "0.6") +
                       "-vf tinterlace=mode=interleave_top,setfield=tff,setsar=64/45 -flags +ildct+ilme -c:v "
                       "mpeg2video -b:v 6M -c:a ac3 -f vob",
                   nullptr, 0.6, TvSystem::Pal, 16.0 / 9, true, ColourPath::Matrix},
        FamilyCase{"broadcast_ts_mpeg2_480i", "broadcast.ts",
                   Pattern("720x480", "60000/1001", "48000", "0.6") +
                       "-vf tinterlace=mode=interleave_top,setfield=tff,setsar=8/9 -flags +ildct+ilme -c:v mpeg2video "
                       "-b:v 6M -c:a mp2 -f mpegts",
                   nullptr, 0.6, TvSystem::Ntsc, 4.0 / 3, true, ColourPath::Matrix},
        FamilyCase{"h264_two_sound_tracks_mkv", "two.mkv",
                   Pattern("320x180", "30") +
                       "-f lavfi -i sine=f=880:r=48000:d=1 -map 0:v -map 1:a -map 2:a -c:v libx264 -preset ultrafast "
                       "-c:a aac",
                   nullptr, 1, TvSystem::Ntsc, 16.0 / 9, false, ColourPath::Matrix}),
    [](const auto& c) { return std::string(c.param.what); });

// ---------------------------------------------------------------- HDR colours

// Twelve patches (6 across, 2 down, 64x144 each): six hues at saturation
// 2/3 (the main patches), the same six light at saturation about 0.29.
struct Rgb {
  int r, g, b;
};
constexpr Rgb kPatches[12] = {{0xC0, 0x40, 0x40}, {0xC0, 0xC0, 0x40}, {0x40, 0xC0, 0x40}, {0x40, 0xC0, 0xC0},
                              {0x40, 0x40, 0xC0}, {0xC0, 0x40, 0xC0}, {0xE0, 0xA0, 0xA0}, {0xE0, 0xE0, 0xA0},
                              {0xA0, 0xE0, 0xA0}, {0xA0, 0xE0, 0xE0}, {0xA0, 0xA0, 0xE0}, {0xE0, 0xA0, 0xE0}};
constexpr size_t kMainPatches = 6;

// The patches as an RGB picture, 384x288 (4:3: it fills the disc's frame).
std::string PatchPicture() {
  std::string graph, top, bottom;
  for (int i = 0; i < 12; ++i) {
    char colour[96];
    std::snprintf(colour, sizeof colour, "color=c=0x%02X%02X%02X:s=64x144:r=25:d=1[p%d];", kPatches[i].r, kPatches[i].g,
                  kPatches[i].b, i);
    graph += colour;
    (i < 6 ? top : bottom) += "[p" + std::to_string(i) + "]";
  }
  return "-f lavfi -i \"" + graph + top + "hstack=inputs=6[top];" + bottom +
         "hstack=inputs=6[bottom];[top][bottom]vstack,format=rgb24\" ";
}

struct Hsv {
  double hue = 0, saturation = 0, value = 0;  // degrees, 0..1, 0..1
};
Hsv ToHsv(double r, double g, double b) {
  const double high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
  Hsv c;
  c.value = high;
  c.saturation = high > 0 ? range / high : 0;
  if (range <= 0) return c;
  if (high == r) c.hue = 60 * std::fmod((g - b) / range + 6, 6);
  else if (high == g) c.hue = 60 * ((b - r) / range + 2);
  else c.hue = 60 * ((r - g) / range + 4);
  return c;
}
double HueDistance(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// Each patch's colour in a decoded RGB frame of `width` x `height`: the mean
// of a 12x12 box at its centre.
std::vector<Hsv> PatchColours(const std::vector<unsigned char>& rgb, int width, int height) {
  std::vector<Hsv> colours;
  for (int i = 0; i < 12; ++i) {
    const int cx = (2 * (i % 6) + 1) * width / 12, cy = (2 * (i / 6) + 1) * height / 4;
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = cy - 6; y < cy + 6; ++y)
      for (int x = cx - 6; x < cx + 6; ++x, ++n)
        for (int k = 0; k < 3; ++k)
          sum[k] += rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3 +
                        static_cast<size_t>(k)];
    colours.push_back(ToHsv(sum[0] / n / 255, sum[1] / n / 255, sum[2] / n / 255));
  }
  return colours;
}

// The patches converted to a PAL VCD the way Torvane converts the file, as a
// player shows them.
std::vector<Hsv> ConvertedPatches(const std::string& source, const convertjob::Probe& probe, const Folder& folder) {
  const convertjob::Target target = convertjob::TargetFor(DiscFormat::Vcd2, TvSystem::Pal);
  const std::string converted = folder / "patches.mpg";
  EXPECT_EQ(Convert(source, probe, target, converted), "");
  const std::vector<unsigned char> rgb = Frame(converted, folder / "", 0.5, "rgb24");
  if (rgb.size() != static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 3) {
    ADD_FAILURE() << "no frame";
    return {};
  }
  return PatchColours(rgb, target.width, target.height);
}

// The bounds: the SDR BT.709 clip keeps each main patch's hue within 3
// degrees and its saturation within 5% of the picture's own (the matrix
// turned into BT.601); an HDR clip (HLG, PQ; 10-bit BT.2020) keeps each main
// patch's hue within 5 degrees of the converted SDR clip's, each main
// patch's saturation within 10%, the mean saturation ratio of all twelve
// within 0.9..1.1, and its brightness (HSV value) within 0.5..1.05 of the
// SDR one's (tone-mapping dims). The same HLG clip converted as if it had no
// colour description must miss them: the measure sees the fault.
TEST(ConvertTools, HdrColoursMatchTheSamePictureInSdr) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  Folder folder;
  const std::string picture = PatchPicture();
  const std::string sdr = folder / "sdr.mp4", hlg = folder / "hlg.mov", pq = folder / "pq.mkv";
  ASSERT_EQ(MakeClip(picture +
                         "-vf zscale=tin=bt709:pin=bt709:t=bt709:p=bt709:m=bt709:r=tv,format=yuv420p -c:v libx264 "
                         "-preset ultrafast -color_primaries bt709 -color_trc bt709 -colorspace bt709",
                     sdr),
            "");
  ASSERT_EQ(MakeClip(picture + kHlg, hlg), "");
  ASSERT_EQ(MakeClip(picture + kPq, pq), "");

  const convertjob::Probe sdrProbe = ProbeOf(sdr);
  ASSERT_EQ(convertjob::HandlingOf(*VideoOf(sdrProbe)).matrix, "bt709");
  const std::vector<Hsv> reference = ConvertedPatches(sdr, sdrProbe, folder);
  ASSERT_EQ(reference.size(), 12u);
  for (size_t i = 0; i < kMainPatches; ++i) {
    const Hsv own = ToHsv(kPatches[i].r / 255.0, kPatches[i].g / 255.0, kPatches[i].b / 255.0);
    EXPECT_LE(HueDistance(reference[i].hue, own.hue), 3) << "SDR patch " << i;
    EXPECT_NEAR(reference[i].saturation / own.saturation, 1, 0.05) << "SDR patch " << i;
  }

  struct Row {
    const char* what;
    std::string path;
    convertjob::ColourPath colour;
    bool dropDescription;  // converted as if the file told no colours
    bool fits;
  };
  for (const Row& row : {Row{"hlg", hlg, convertjob::ColourPath::ToneMapHlg, false, true},
                         Row{"pq", pq, convertjob::ColourPath::ToneMapPq, false, true},
                         Row{"hlg_read_as_sdr", hlg, convertjob::ColourPath::Matrix, true, false}}) {
    SCOPED_TRACE(row.what);
    convertjob::Probe probe = ProbeOf(row.path);
    ASSERT_NE(VideoOf(probe), nullptr);
    if (row.dropDescription) {
      for (convertjob::Stream& s : probe.streams) s.colorTransfer = s.colorPrimaries = s.colorSpace = "";
    }
    EXPECT_EQ(convertjob::HandlingOf(*VideoOf(probe)).colour, row.colour);
    const std::vector<Hsv> patches = ConvertedPatches(row.path, probe, folder);
    ASSERT_EQ(patches.size(), 12u);
    bool fits = true;
    double ratios = 0;
    for (size_t i = 0; i < 12; ++i) {
      const double ratio = patches[i].saturation / reference[i].saturation;
      ratios += ratio;
      const double hue = HueDistance(patches[i].hue, reference[i].hue);
      const double value = patches[i].value / reference[i].value;
      std::printf("%s patch %2zu: hue %5.1f (SDR %5.1f), saturation %.3f (SDR %.3f), value %.3f (SDR %.3f)\n", row.what,
                  i, patches[i].hue, reference[i].hue, patches[i].saturation, reference[i].saturation, patches[i].value,
                  reference[i].value);
      if (i < kMainPatches && (hue > 5 || std::fabs(ratio - 1) > 0.1)) fits = false;
      if (value < 0.5 || value > 1.05) fits = false;
    }
    const double meanRatio = ratios / 12;
    if (std::fabs(meanRatio - 1) > 0.1) fits = false;
    EXPECT_EQ(fits, row.fits) << "mean saturation ratio " << meanRatio;
  }
}

// ---------------------------------------------------------------- fields

// A white bar moving across grey, fast: each field of an interlaced frame
// holds it at another place. Deinterlaced, a frame shows it once, at full
// brightness; blended (fields scaled together), twice, half bright.
struct InterlacedCase {
  const char* what;
  const char* name;
  int width, height, bar, step;  // the bar's width and its move per field, in source pixels
  const char* fields;            // the filters that make the 50p pattern interlaced
  const char* encode;
  TvSystem system;
};
void PrintTo(const InterlacedCase& c, std::ostream* os) { *os << c.what; }

// How many times the bar shows along the middle row of a grey frame: runs
// clearly brighter than the grey (128), and the brightest sample.
struct Edges {
  int runs = 0, brightest = 0;
};
Edges BarsAlongTheMiddle(const std::vector<unsigned char>& grey, int width, int height) {
  Edges e;
  bool inside = false;
  for (int x = 0; x < width; ++x) {
    const int v = grey[static_cast<size_t>(height / 2) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    e.brightest = std::max(e.brightest, v);
    if (v > 160 && !inside) ++e.runs;
    inside = v > 160;
  }
  return e;
}

class InterlacedTest : public ::testing::TestWithParam<InterlacedCase> {};

TEST_P(InterlacedTest, MovingEdgeShowsOnce) {
  if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe or vcdimager is not installed";
  const InterlacedCase& c = GetParam();
  Folder folder;
  const std::string source = folder / c.name;
  const std::string w = std::to_string(c.width), h = std::to_string(c.height);
  ASSERT_EQ(MakeClip("-f lavfi -i \"color=c=gray:s=" + w + "x" + h + ":r=50:d=0.6[bg];color=c=white:s=" +
                         std::to_string(c.bar) + "x" + h + ":r=50:d=0.6[bar];[bg][bar]overlay=x='mod(n*" +
                         std::to_string(c.step) + "\\," + std::to_string(c.width - c.bar) + ")':y=0," + c.fields +
                         "\" -f lavfi -i sine=r=48000:d=0.6 " + c.encode,
                     source),
            "");
  convertjob::Probe probe = ProbeOf(source);
  ASSERT_NE(VideoOf(probe), nullptr);
  EXPECT_TRUE(convertjob::HandlingOf(*VideoOf(probe)).deinterlace) << VideoOf(probe)->fieldOrder;
  const convertjob::Target target = convertjob::TargetFor(DiscFormat::Vcd2, c.system);

  // Then the same clip converted as if it were progressive: the measure sees
  // the blend.
  for (const bool deinterlaced : {true, false}) {
    SCOPED_TRACE(deinterlaced ? "deinterlaced" : "read as progressive");
    if (!deinterlaced) {
      for (convertjob::Stream& s : probe.streams) s.fieldOrder = "progressive";
      ASSERT_FALSE(convertjob::HandlingOf(*VideoOf(probe)).deinterlace);
    }
    const std::string converted = folder / "converted.mpg";
    ASSERT_EQ(Convert(source, probe, target, converted), "");
    const std::vector<double> times = {0.2, 0.4};
    const std::vector<std::vector<unsigned char>> frames = Frames(converted, folder / "", times, "gray");
    for (size_t i = 0; i < times.size(); ++i) {
      const double seconds = times[i];
      const std::vector<unsigned char>& grey = frames[i];
      ASSERT_EQ(grey.size(), static_cast<size_t>(target.width * target.height));
      const Edges e = BarsAlongTheMiddle(grey, target.width, target.height);
      if (deinterlaced) {
        EXPECT_EQ(e.runs, 1) << "at " << seconds << " s";
        EXPECT_GT(e.brightest, 225) << "at " << seconds << " s";
      } else {
        EXPECT_EQ(e.runs, 2) << "at " << seconds << " s";
        EXPECT_LT(e.brightest, 225) << "at " << seconds << " s";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, InterlacedTest,
    ::testing::Values(InterlacedCase{"avchd_1080i_top_first", "00002.mts", 1920, 1080, 96, 240,
                                     "tinterlace=mode=interleave_top,setfield=tff",
                                     "-flags +ildct+ilme -c:v libx264 -preset ultrafast -c:a ac3 -f mpegts",
                                     TvSystem::Pal},
                      InterlacedCase{"dv_576i_bottom_first", "dv.avi", 720, 576, 40, 100,
                                     "tinterlace=mode=interleave_bottom,setfield=bff,setsar=16/15",
                                     "-pix_fmt yuv420p -c:v dvvideo -c:a pcm_s16le", TvSystem::Pal},
                      InterlacedCase{"dvd_mpeg2_top_first", "VTS_01_1.VOB", 720, 576, 40, 100,
                                     "tinterlace=mode=interleave_top,setfield=tff,setsar=16/15",
                                     "-flags +ildct+ilme -c:v mpeg2video -b:v 8M -c:a ac3 -f vob", TvSystem::Pal}),
    [](const auto& c) { return std::string(c.param.what); });

}  // namespace

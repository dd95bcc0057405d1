// The conversion with the real tools: clips made here with ffmpeg go through
// ffprobe, the rules and ffmpeg's command line, run by the program's own
// runner; the result must be ready for the disc, of the target's frame and
// rate, with sound and picture of one length, letterboxed, and an image that
// vcdimager makes without a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ConvertJob.h"
#include "cmdline.h"
#include "job.h"
#include "lookup.h"

namespace fs = std::filesystem;
using convertjob::TvSystem;
using convertjob::Verdict;
using imagejob::DiscFormat;

namespace {

struct ToolRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output and error, in order
};

class Collector : public runner::JobHost {
 public:
  void Deliver(const runner::LineBatch& batch) override {
    for (const auto& line : batch.lines)
      if (line.type == otEntireLine) run.lines.emplace_back(batch.TextOf(line));
  }
  void Terminated(const runner::JobEnd& end) override {
    run.exitCode = end.kind == jeEndedByItself ? static_cast<int>(end.exitCode) : -1;
  }
  ToolRun run;
};

ToolRun Execute(const std::string& commandLine) {
  runner::Job job(runner::SpawnRequest{commandLine, ""});
  Collector host;
  job.Run(host);
  return host.run;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

bool HaveTools() {
  const runner::LookupContext context = runner::SystemLookupContext();
  for (const char* tool : {"ffmpeg", "ffprobe", "vcdimager"})
    if (runner::FindProgram(tool, context).empty()) return false;
  return true;
}

class Folder {
 public:
  Folder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("torvane-convert-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// ffmpeg's arguments that make a test clip, written to `path`.
std::string MakeClip(const std::string& arguments, const std::string& path) {
  const ToolRun made =
      Execute("ffmpeg -nostdin -hide_banner -v error -y " + arguments + " " + runner::QuoteArg("file:" + path));
  return made.exitCode == 0 ? std::string() : "clip not made:\n" + Joined(made.lines);
}

convertjob::Probe ProbeOf(const std::string& path) {
  return convertjob::ParseProbe(Execute(convertjob::ProbeCommandLine(path)).lines);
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
  const std::string raw = folder + "/frame.gray";
  const ToolRun run = Execute("ffmpeg -nostdin -v error -y -ss 0.5 -i " + runner::QuoteArg("file:" + path) +
                              " -frames:v 1 -f rawvideo -pix_fmt gray " + runner::QuoteArg("file:" + raw));
  EXPECT_EQ(run.exitCode, 0) << Joined(run.lines);
  std::ifstream in(raw, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  for (const Row& r : {Row{"voice.m4a", Verdict::NoVideo, convertjob::Sniffed::OtherVideoContainer},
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

}  // namespace

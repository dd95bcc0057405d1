// The cuts of a long file: the scene search's command line and its output
// read, the choice of the cut, the key frames' list read, the GOP start
// chosen and the copy cut's command line.
#include "convert/cuts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/discplan.h"
#include "convert/formats.h"

namespace {

using imagejob::DiscFormat;

TEST(SceneSearch, CommandLineSeeksBeforeTheInputAndPrintsOnlyTheScenes) {
  EXPECT_EQ(cuts::SceneSearchCommandLine("-film \"a\".mpg", 3540000, 3660000),
            "ffmpeg.exe -nostdin -hide_banner -v error -nostats -copyts -ss 3540.000000 -t 120.000000 -i "
            "\"file:-film \\\"a\\\".mpg\" -map 0:v:0 -an -sn -dn -vf "
            "\"scale=160:-2,select='gt(scene,0.3)',metadata=print:key=lavfi.scene_score:file=-\" -f null -");
}

TEST(SceneSearch, TimesAreInTheFilesTimeLine) {
  // The metadata filter's lines with -copyts: the file's own timestamps,
  // here of a VCD file that starts at 0.469089 s.
  const std::vector<std::string> lines = {
      "frame:0    pts:313200  pts_time:3.48",   "lavfi.scene_score=0.836103",
      "frame:1    pts:493200  pts_time:5.5204", "lavfi.scene_score=0.513930",
      "frame:2    pts:N/A     pts_time:N/A",    "[mpeg @ 0x55] some complaint",
      "frame:3    pts:40000   pts_time:0.4",
  };
  EXPECT_EQ(cuts::ParseSceneTimes(lines, 469089), (std::vector<std::int64_t>{3011, 5051}));
  EXPECT_EQ(cuts::ParseSceneTimes(lines, 0), (std::vector<std::int64_t>{3480, 5520, 400}));
  EXPECT_TRUE(cuts::ParseSceneTimes({}, 0).empty());
}

TEST(SceneSearch, StartTime) {
  EXPECT_EQ(cuts::StartTimeCommandLine("a b.mpg"),
            "ffprobe.exe -v error -show_entries format=start_time -of csv=nk=0 -i \"file:a b.mpg\"");
  struct Case {
    std::vector<std::string> lines;
    std::int64_t us;
  };
  const Case cases[] = {
      {{"format,start_time=0.469089"}, 469089},
      {{"format,start_time=N/A"}, 0},
      {{"[mpeg @ 0x1] Header missing", "format,start_time=1.500000"}, 1500000},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(cuts::ParseStartTime(c.lines), c.us) << ::testing::PrintToString(c.lines);
}

TEST(SceneSearch, TheNearestChangeInsideTheWindowIsTheCut) {
  const discplan::CutWindow window{.file = 0, .pointMs = 60000, .fromMs = 30000, .toMs = 90000};
  struct Case {
    std::vector<std::int64_t> scenes;
    std::int64_t cut;
  };
  const Case cases[] = {
      {{}, 60000},                     // none: the point
      {{20000, 95000}, 60000},         // only outside the window
      {{31000, 58000, 63000}, 58000},  // the nearest
      {{57000, 63000}, 57000},         // as near: the earlier
      {{30000}, 30000},                // the window's edges belong to it
      {{90000}, 90000},
      {{29999, 90001}, 60000},
  };
  for (const Case& c : cases) EXPECT_EQ(cuts::ChooseCut(window, c.scenes), c.cut) << ::testing::PrintToString(c.scenes);
}

TEST(CopyCut, KeyFramesCommandLine) {
  EXPECT_EQ(cuts::KeyFramesCommandLine("film.mpg"),
            "ffprobe.exe -v error -select_streams v:0 -show_entries "
            "format=start_time:packet=pts_time,dts_time,flags,pos -of csv=nk=0 -i \"file:film.mpg\"");
}

TEST(CopyCut, KeyFramesAreReadInTheFilesTimeLine) {
  // ffprobe's list of a VCD file (its start time 0.469089), shortened.
  const std::vector<std::string> lines = {
      "packet,pts_time=0.480000,dts_time=0.440000,flags=K_,pos=2048",
      "packet,pts_time=0.520000,dts_time=0.480000,flags=__,pos=30000",
      "packet,pts_time=1.080000,dts_time=1.040000,flags=K_,pos=N/A",
      "packet,pts_time=1.120000,dts_time=1.080000,flags=__",
      "packet,pts_time=N/A,dts_time=1.500000,flags=K_",
      "packet,pts_time=1.680000,dts_time=N/A,flags=K_",
      "[mpeg @ 0x55] Header missing",
      "format,start_time=0.469089",
  };
  EXPECT_EQ(cuts::ParseKeyFrames(lines), (std::vector<cuts::KeyFrame>{
                                             {.ptsUs = 10911, .dtsUs = -29089, .pos = 2048},
                                             {.ptsUs = 610911, .dtsUs = 570911},
                                             {.ptsUs = 1210911, .dtsUs = 1210911},
                                         }));
}

TEST(CopyCut, TheNearestGopStartButNotTheFirst) {
  const std::vector<cuts::KeyFrame> keys = {
      {.ptsUs = 0, .dtsUs = -40000},
      {.ptsUs = 600000, .dtsUs = 560000},
      {.ptsUs = 1200000, .dtsUs = 1160000},
      {.ptsUs = 1800000, .dtsUs = 1760000},
  };
  struct Case {
    std::int64_t ms;
    std::optional<std::int64_t> ptsUs;
  };
  const Case cases[] = {
      {0, 600000},    {1000, 1200000},  {899, 600000}, {900, 600000} /* as near: the earlier */,
      {901, 1200000}, {99000, 1800000},
  };
  for (const Case& c : cases) {
    const std::optional<cuts::KeyFrame> key = cuts::NearestGopStart(keys, c.ms);
    ASSERT_TRUE(key.has_value()) << c.ms;
    EXPECT_EQ(key->ptsUs, c.ptsUs) << c.ms;
  }
  EXPECT_FALSE(cuts::NearestGopStart({keys.front()}, 1000).has_value());
  EXPECT_FALSE(cuts::NearestGopStart({}, 1000).has_value());
  // The boundary lies just below the key frame's decode time.
  EXPECT_EQ(cuts::BoundaryUs(keys[2]), 1159000);
}

TEST(CopyCut, PartCommandLines) {
  struct Case {
    DiscFormat format;
    std::int64_t fromUs;
    std::optional<std::int64_t> toUs;
    const char* line;
  };
  const Case cases[] = {
      // The first part: from the start.
      {DiscFormat::Vcd2, 0, 10170911,
       "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i \"file:in.mpg\" -t 10.170911 -map 0:v -map 0:a? "
       "-c copy -f vcd -packetsize 2324 -muxrate 1411200 -muxpreload 0.44 \"file:out.mpg\""},
      // The last: from its start (after the input) to the end.
      {DiscFormat::Vcd11, 10000000, std::nullopt,
       "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i \"file:in.mpg\" -ss 10.000000 -map 0:v -map 0:a? "
       "-c copy -f vcd -packetsize 2324 -muxrate 1411200 -muxpreload 0.44 \"file:out.mpg\""},
      // One between: its start and its length.
      {DiscFormat::Svcd, 3600123456, 7200000000,
       "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i \"file:in.mpg\" -ss 3600.123456 -t 3599.876544 "
       "-map 0:v -map 0:a? -c copy -f svcd -packetsize 2324 \"file:out.mpg\""},
      {DiscFormat::Hqvcd, 1, std::nullopt,
       "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i \"file:in.mpg\" -ss 0.000001 -map 0:v -map 0:a? "
       "-c copy -f svcd -packetsize 2324 \"file:out.mpg\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cuts::CopyPartCommandLine("in.mpg", "out.mpg", c.format, c.fromUs, c.toUs), c.line);
}

}  // namespace

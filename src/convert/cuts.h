#pragma once
// Cutting a long file for a set of discs: the search of a scene change on
// the stretch of a planned cut, and the cutting of a ready MPEG program
// stream at a GOP start without re-encoding. Plain C++, no Qt.
//
// Times are in the file's own time line as ffmpeg's -ss reads it: seconds
// from the file's start time (ffprobe's format start_time; a VCD's program
// stream starts at about 0.47 s), not the raw timestamps.
//
// The scene search decodes the window only: ffmpeg seeks before the input
// (-ss A -t D). Its frames are timed with the file's own timestamps
// (-copyts), from which the file's start time is taken: without -copyts
// they would be timed from A, but on MPEG-PS ffmpeg 5.1 then corrects what
// it takes for a jump in the timestamps after some seeks and times every
// frame one frame late (a VCD file: -ss 1.5 and 2.5 right, -ss 2 40 ms
// late). The picture is made small before the scene filter; only the
// metadata filter's lines are printed on standard output ("frame:N pts:P
// pts_time:T" and the score).
//
// The copy cut, measured with Debian's ffmpeg 5.1 on MPEG-PS:
// - With -c copy, ffmpeg's -t (output side) ends each stream at the first
//   packet whose DECODE time (dts) reaches the limit, and output -ss drops
//   each stream's packets until the first whose decode time reaches it
//   (for the picture, the first key frame at or after it). The picture's
//   key frame has its dts one frame (more with B-frames) before its pts: a
//   limit at the key frame's pts keeps that key frame in the part before,
//   and a start at its pts drops the whole GOP. The one boundary that is
//   exact for both parts is just below the key frame's dts
//   (BoundaryUs: 1 ms below): the picture is divided in decode order at
//   the GOP start, every frame once; the sound at the same time, every MP2
//   frame once (those that start before it in the first part). The sound's
//   boundary is thus the key frame's decode time, one frame interval (with
//   B-frames, a few) before the first picture of the second part is shown;
//   each part keeps its timestamps, so picture and sound stay in step.
// - -ss before the input with -c copy is NOT exact: it keeps the sound
//   from where the seek lands (a 20 s VCD cut at 10 s: twelve MP2 frames,
//   0.31 s, in both parts). Nor is it safe as a coarse seek before the
//   exact one: the timestamps after a seek may be moved by a frame (above).
//   A part is read from the file's start (a copy reads, it does not
//   decode).
// - A part that starts with B-frames of an open GOP (they refer to the
//   GOP before) starts with those frames undecodable; ffmpeg's own VCD and
//   SVCD files have no B-frames (or closed GOPs).
// Only the picture and the sound streams are copied (a ready SVCD's
// subtitle streams are not).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/discplan.h"
#include "convert/formats.h"

namespace cuts {

// The scene filter's threshold (0..1 of the picture changed).
inline constexpr std::string_view kSceneThreshold = "0.3";
// The width of the picture that the scene filter compares.
inline constexpr int kSceneWidth = 160;

// ffprobe's command line that prints a file's start time.
std::string StartTimeCommandLine(std::string_view path);
// The start time (microseconds) in ffprobe's lines ("format,start_time=");
// 0 where it does not say.
std::int64_t ParseStartTime(const std::vector<std::string>& lines);

// ffmpeg's command line that prints the scene changes of a file between
// fromMs and toMs (its own time line).
std::string SceneSearchCommandLine(std::string_view path, std::int64_t fromMs, std::int64_t toMs);
// The times (ms, the file's time line) of the scene changes that the search
// printed, in order, for a file that starts at startUs; other lines are
// ignored.
std::vector<std::int64_t> ParseSceneTimes(const std::vector<std::string>& lines, std::int64_t startUs);
// The cut: the scene change nearest the window's point within the window
// (the earlier of two as near), or the point where there is none.
std::int64_t ChooseCut(const discplan::CutWindow& window, const std::vector<std::int64_t>& scenes);

// A key frame of the picture (the start of a GOP), in microseconds of the
// file's time line: when it is shown and when it is decoded.
struct KeyFrame {
  std::int64_t ptsUs = 0, dtsUs = 0;
  std::int64_t pos = -1;  // the byte in the file where its packet starts; -1 unknown
  friend bool operator==(const KeyFrame&, const KeyFrame&) = default;
};

// ffprobe's command line that lists the picture's packets (their times,
// flags and places in the file) and the file's start time (csv, key=value).
std::string KeyFramesCommandLine(std::string_view path);
// The key frames of that list, in the file's time line, in order.
std::vector<KeyFrame> ParseKeyFrames(const std::vector<std::string>& lines);
// The GOP start shown nearest `ms` (the earlier of two as near), the
// file's first one excepted (a cut there leaves an empty part); none
// without another.
std::optional<KeyFrame> NearestGopStart(const std::vector<KeyFrame>& keys, std::int64_t ms);
// The copy cut's boundary at a GOP start: just below its decode time.
std::int64_t BoundaryUs(const KeyFrame& key);

// ffmpeg's command line that copies the part [fromUs, toUs) of a ready
// MPEG file (boundaries from BoundaryUs; fromUs 0: from the start, no
// toUs: to the end) into `target`, muxed for the disc format as ffmpeg's
// -target muxes it.
std::string CopyPartCommandLine(std::string_view source, std::string_view target, imagejob::DiscFormat format,
                                std::int64_t fromUs, std::optional<std::int64_t> toUs);

}  // namespace cuts

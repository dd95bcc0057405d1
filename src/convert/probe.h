#pragma once
// ffprobe: its command line for one file, the reading of its key=value
// output and of its complaint about a file that it could not read, and the
// streams of a probe. Plain C++ on UTF-8 text, no Qt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace convertjob {

// The prober. On POSIX the runner also finds it without ".exe".
inline constexpr std::string_view kProbeTool = "ffprobe.exe";

// ffprobe's command line for one file; it prints key=value lines.
std::string ProbeCommandLine(std::string_view path);

struct Stream {
  std::string codecType;  // "video", "audio", ...
  std::string codecName;  // "h264", "mpeg1video", "mp2", ...
  int width = 0;
  int height = 0;
  int sarNum = 0, sarDen = 0;    // sample aspect ratio; 0 when unknown
  int rateNum = 0, rateDen = 0;  // r_frame_rate
  int avgNum = 0, avgDen = 0;    // avg_frame_rate
  std::int64_t bitRate = 0;      // bit/s; 0 when unknown
  int sampleRate = 0;            // Hz
  int channels = 0;
  int rotation = 0;  // degrees as the file records them (-90, 90, 180, ...)
  // The stream's own length in seconds, 0 when unknown: Matroska's DURATION
  // tag where there is one (ffprobe's stream duration there is the file's),
  // else ffprobe's stream duration.
  double durationSeconds = 0;
  bool durationFromTag = false;
  bool attachedPicture = false;  // a cover picture (of a sound file), not a motion video
  bool noDecoder = false;        // ffprobe knows no pixel format for it: it has no decoder for this picture
  // The picture's sample format and colour description, with ffprobe's
  // names; empty where the file does not tell ("unknown").
  std::string pixFmt{};          // "yuv420p", "yuv420p10le", "yuvj420p", ...
  std::string colorSpace{};      // the YCbCr matrix: "bt709", "smpte170m", "bt470bg", "bt2020nc", ...
  std::string colorTransfer{};   // "bt709", "arib-std-b67" (HLG), "smpte2084" (PQ), ...
  std::string colorPrimaries{};  // "bt709", "bt2020", ...
  std::string colorRange{};      // "tv" (16-235) or "pc" (0-255)
  std::string fieldOrder{};      // "progressive", or interlaced: "tt", "bb" (top/bottom field first), "tb", "bt"
};

struct Probe {
  bool readable = false;       // ffprobe read the file as a media file
  std::string formatName;      // "mpeg", "mov,mp4,m4a,3gp,3g2,mj2", ...
  double durationSeconds = 0;  // 0 when unknown
  std::vector<Stream> streams;
};

// Reads every line that ffprobe printed for one file, in order. Lines that
// are not its key=value output (error messages) are ignored.
Probe ParseProbe(const std::vector<std::string>& lines);

// What ffprobe said of a file that it could not read, briefly: its error
// lines (those that are not its key=value output), each without the
// "[demuxer @ 0x...] " and the "file:PATH: " in front of it, each message
// once, at most three, joined by "; ". Empty when it said nothing.
std::string ProbeComplaint(const std::vector<std::string>& lines, std::string_view path);

// The first stream of a type ("video", "audio"); for "video" the first
// motion picture (no cover picture). Null when there is none.
const Stream* FirstOf(const Probe& probe, std::string_view type);
// A sound file's cover: the first attached picture; null without one.
const Stream* CoverOf(const Probe& probe);
// The place of a stream among the streams of its type, as ffmpeg's "0:v:N"
// and "0:a:N" count them (cover pictures are video streams there).
int IndexAmongType(const Probe& probe, const Stream* stream);

}  // namespace convertjob

#pragma once
// ffmpeg: the conversion's command line (the picture's fields and colours,
// its frame, the sound, the format's rates), the reading of its progress
// lines, and its version.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/probe.h"
#include "convert/target.h"

namespace convertjob {

// The converter; on POSIX the runner also finds it without ".exe".
inline constexpr std::string_view kConvertTool = "ffmpeg.exe";

// How the picture's fields and colours are treated on the way to the disc.
// Video CD and SVCD players decode every picture with the BT.601 matrix in
// the 16-235 range, and the MPEG streams carry no colour description.
enum class ColourPath {
  Matrix,      // SDR: the source's YCbCr matrix (BT.709, BT.601, ...) turned into BT.601 while scaling
  WideGamut,   // SDR with BT.2020 primaries: primaries and matrix converted through linear light
  ToneMapHlg,  // HDR, hybrid log-gamma (arib-std-b67): tone-mapped to SDR, then BT.601
  ToneMapPq,   // HDR10, perceptual quantizer (smpte2084): tone-mapped to SDR, then BT.601
};
struct PictureHandling {
  bool deinterlace = false;  // interlaced source: fields made into whole frames before scaling
  ColourPath colour = ColourPath::Matrix;
  // The source's matrix as ffmpeg's scale filter names it ("bt709", "bt601",
  // "bt2020", ...): what the file says; else BT.2020 for HDR and BT.2020
  // pictures, BT.709 for HD frame sizes (1280 wide or more, or more than 576
  // rows) and BT.601 for SD ones.
  std::string matrix;
};
PictureHandling HandlingOf(const Stream& video);

// ffmpeg's command line that converts `source` into `temporaryPath` for the
// target: an interlaced picture deinterlaced at its frame rate, its colours
// made BT.601 (HDR tone-mapped to SDR), the picture scaled into the frame
// with black bars (never stretched), the recorded rotation applied, a
// constant frame rate, the sound resampled to MP2 at 44.1 kHz stereo (a
// silent track when the source has none), the picture of PictureOf (the
// last frame held to the sound's end, a cover or a black picture for sound
// only), the format's bit rates and buffer sizes, progress as key=value
// lines on standard output and only errors on standard error.
std::string ConvertCommandLine(std::string_view source, std::string_view temporaryPath, const Probe& probe,
                               const Target& target);

// Reads ffmpeg's -progress lines. Feed returns true for a line of that
// output (which is not logged) and false for any other line (an error line,
// which is).
class ProgressReader {
 public:
  explicit ProgressReader(double durationSeconds);
  bool Feed(std::string_view line);
  double Fraction() const;  // 0..1
  bool Ended() const;       // "progress=end" was read
  // Seconds left, from the time spent so far and the fraction done
  // (convertjob::SecondsLeft); empty until there is enough to tell.
  std::optional<double> SecondsLeft(double secondsSpent) const;

 private:
  double duration_ = 0;
  double done_ = 0;
  bool ended_ = false;
};

}  // namespace convertjob

namespace convertsteps {

// The oldest ffmpeg the conversion's command line works with: -fps_mode
// came with 5.1 (Debian 12's version).
inline constexpr int kOldestFfmpegMajor = 5;
inline constexpr int kOldestFfmpegMinor = 1;
std::string VersionCommandLine();
struct ToolVersion {
  int major = 0, minor = 0;
  std::string text;  // as ffmpeg prints it, "5.1.9-0+deb12u1"
};
// From `ffmpeg -version`'s first line; empty when it names no release
// (a build from git: "N-112345-g...", "2023-08-10-git-...") or is not there.
std::optional<ToolVersion> ParseFfmpegVersion(const std::vector<std::string>& lines);

}  // namespace convertsteps

#pragma once
// The conversion that may come before an image job: which inputs are videos
// that the chosen disc format cannot take as they are, what they become,
// the command lines of ffprobe (to look at a file) and ffmpeg (to convert
// it), and the reading of what those tools print. Plain C++ on UTF-8 text,
// no Qt.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ImageJob.h"

namespace convertjob {

// The tools. On POSIX the runner also finds them without ".exe".
inline constexpr std::string_view kProbeTool = "ffprobe.exe";
inline constexpr std::string_view kConvertTool = "ffmpeg.exe";

// What the first bytes of a file say it is, without any tool: an MPEG
// program stream (pack header), a container that only a conversion can put
// on a disc (MP4/MOV, Matroska/WebM, AVI, MPEG-TS, FLV, Ogg, ...), or
// something else (text, empty, unknown: it goes to vcdimager untouched).
enum class Sniffed { MpegProgramStream, OtherVideoContainer, Unknown };
Sniffed SniffHeader(std::string_view firstBytes);

// ffprobe's command line for one file; it prints key=value lines.
std::string ProbeCommandLine(std::string_view path);

// The extensions (lower case, without the dot) of the files that Torvane
// takes: MPEG files, the video files it converts and sound files. The Add
// dialog's filter for them is made from this list.
std::span<const std::string_view> MediaExtensions();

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

enum class TvSystem { Pal, Ntsc, Film };  // Film: NTSC at 23.976 frames/s

enum class Verdict {
  Ready,        // the chosen format takes it as it is
  Convert,      // a video (or sound only) that must be converted first
  PassThrough,  // not a video Torvane can read: to vcdimager untouched
  NoVideo,      // media without a picture that cannot be shown: refused (Assess shows sound with a picture)
};

// Where a converted track's picture comes from, and which stream sets its
// length. No sound is cut: a picture that ends before the sound has its
// last frame held until the sound ends.
enum class PictureSource {
  Video,      // the source's motion picture; it sets the length (the sound padded with silence or cut to it)
  HeldVideo,  // the source's motion picture, which ends before its sound: its last frame held to the sound's end
  Cover,      // sound only: its cover picture (attached_pic), shown for the sound's whole length
  Black,      // sound only, without a cover: a black picture for the sound's whole length
};
// The picture of a source that has a sound or a picture. HeldVideo when the
// sound (or, when its own length is unknown, the file) outlasts the
// picture's known length by more than kHeldPictureMargin; a cover that
// ffprobe has no decoder for gives Black.
inline constexpr double kHeldPictureMargin = 0.1;
PictureSource PictureOf(const Probe& probe);

// The converted track's length as the probe tells it: the file's duration,
// or the sound's own length where the sound sets the track's length and is
// longer.
double TrackSeconds(const Probe& probe);

struct Assessment {
  Verdict verdict = Verdict::PassThrough;
  std::string reason;              // why it must be converted, for the question
  std::optional<TvSystem> system;  // of a ready file, or what the source's rate suggests
  // With Convert: an MPEG file that misses the format's norm only where
  // vcdimager takes it anyway, with a warning (MP2 sound at another bit rate
  // on a VCD, a VCD's MPEG-1 on an SVCD); `system` is its own.
  bool imagerTakesIt = false;
  PictureSource picture = PictureSource::Video;  // with Convert
};

Assessment Assess(const Probe& probe, imagejob::DiscFormat format);

// The TV system for the converted files: that of the ready files when there
// are any (one disc holds one system), otherwise what the sources' rates
// suggest (the first source that suggests one), PAL when none does.
TvSystem ChooseSystem(const std::vector<Assessment>& inputs);

struct Target {
  imagejob::DiscFormat format = imagejob::DiscFormat::Vcd2;
  TvSystem system = TvSystem::Pal;
  int width = 0, height = 0;
  std::string rate;  // "25", "30000/1001", "24000/1001"
};

// The frame size and rate of a format in a system. Film falls back to NTSC
// (29.97) where the format does not allow 23.976. VCD 1.1 predates PAL
// on Video CD, but vcdimager takes PAL there (it warns): a disc holds one
// system, so PAL stays PAL when a PAL file decides it.
Target TargetFor(imagejob::DiscFormat format, TvSystem system);

// Whether a character (a Unicode code point) of a file name reaches the
// tools that read their command line in the system's code page (vcdimager,
// cdrecord) exactly. The caller supplies it: on Windows the runner's check
// against the ANSI code page; on POSIX, where arguments are bytes, every
// character does; an empty check passes every character too.
using NameCheck = std::function<bool(char32_t)>;
bool EveryCharacterPasses(char32_t character);

// The length of the UTF-8 sequence at the start of `text` (not empty) and
// its code point; 0 when it is not a valid one (a stray continuation byte,
// an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// A name Torvane makes from another (the source's name for its converted
// file) with each character that `passes` refuses replaced by '_' (a
// character outside the Basic Multilingual Plane, a surrogate pair in
// UTF-16, is one '_'). A byte that is not part of valid UTF-8 is checked as
// U+FFFD. Everything else is kept byte for byte, so with every character
// passing the name is unchanged.
std::string PassableName(std::string_view name, const NameCheck& passes);

// Where the converted file of a source goes: the output folder, the
// source's name without its extension, then ".vcd.mpg" (VCD 1.1/2.0) or
// ".svcd.mpg" (SVCD/HQVCD). outputFolder is imagejob::OutputName::folder
// (possibly empty: the current folder), taken as it is; the name from the
// source is made passable (PassableName), since the converted file goes to
// vcdimager.
std::string ConvertedPath(std::string_view sourcePath, std::string_view outputFolder, imagejob::DiscFormat format,
                          imagejob::PathRules rules, const NameCheck& passes = EveryCharacterPasses);

// The name ffmpeg writes to until the file is complete; renamed to the
// converted path only then.
std::string TemporaryPath(std::string_view convertedPath);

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
  // Seconds left, from the time spent so far and the fraction done; empty
  // until there is enough to tell.
  std::optional<double> SecondsLeft(double secondsSpent) const;

 private:
  double duration_ = 0;
  double done_ = 0;
  bool ended_ = false;
};

// The time left of a conversion from the fraction done and the seconds spent
// on it: none when it is done, nothing to tell before a second and 1 % have
// gone by.
std::optional<double> SecondsLeft(double fraction, double secondsSpent);

// The disc time of an image: its bin file's sectors (2,352 bytes each, or
// 2,336 with vcdimager's --sector-2336) at 75 sectors a second, and whether
// it fits a 74-minute (333,000 sectors) and an 80-minute (359,999 sectors)
// CD-R. The time counts a started second as a whole one.
inline constexpr std::uint64_t kRawSectorBytes = 2352;
// A blank's ATIP gives the start of its lead-out as a time: the disc holds
// that many sectors from 00:00:00, the 150 of the pause before track 1 and
// then the .bin. A 74-minute CD-R's lead-out starts at 74:00:00, an
// 80-minute one's at 79:59:74 (LBA 359,849), as recorders report them.
constexpr std::uint64_t AtipSectors(int minutes, int seconds, int frames) {
  return (static_cast<std::uint64_t>(minutes) * 60 + static_cast<std::uint64_t>(seconds)) * 75 +
         static_cast<std::uint64_t>(frames);
}
inline constexpr std::uint64_t kSectors74 = AtipSectors(74, 0, 0);
inline constexpr std::uint64_t kSectors80 = AtipSectors(79, 59, 74);
struct DiscTime {
  std::uint64_t sectors = 0;
  int minutes = 0, seconds = 0;
  bool fits74 = false, fits80 = false;
};
DiscTime DiscTimeOfBin(std::uint64_t binBytes, std::uint64_t sectorBytes = kRawSectorBytes);
DiscTime DiscTimeOfSectors(std::uint64_t sectors);

// The log's line for it, e.g. "Disc time: 12:34 (56,550 sectors)." and, when
// it is too long, "It does not fit an 80-minute CD-R (359,999 sectors)." or
// "It does not fit a 74-minute CD-R (333,000 sectors)." after it.
std::string DiscTimeText(const DiscTime& time);

}  // namespace convertjob

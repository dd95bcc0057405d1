#include "convert/ffmpeg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "convert/assess.h"
#include "convert/disctime.h"
#include "convert/parse.h"
#include "runner/cmdline.h"

namespace convertjob {

namespace {

// The picture inside the frame: its size, rounded to even numbers, that
// shows the source's shape in a 4:3 frame. Zero when the probe does not tell.
struct Fit {
  int width = 0, height = 0;
};

Fit FitInto(const Stream& v, const Target& t) {
  if (v.width <= 0 || v.height <= 0) return {};
  double w = v.width, h = v.height;
  if (v.sarNum > 0 && v.sarDen > 0) w = w * v.sarNum / v.sarDen;
  const int quarter = ((v.rotation % 360) + 360) % 360;
  if (quarter == 90 || quarter == 270) std::swap(w, h);
  const double shape = w / h;                // display aspect of the source
  constexpr double kFrameShape = 4.0 / 3.0;  // the disc's frame
  const auto even = [](double x, int most) { return std::clamp(2 * static_cast<int>(std::lround(x / 2)), 2, most); };
  if (shape >= kFrameShape) return {t.width, even(t.height * kFrameShape / shape, t.height)};
  return {even(t.width * shape / kFrameShape, t.width), t.height};
}

// The matrix that ffmpeg's scale filter knows by this ffprobe name; empty for
// one it does not know. Constant-luminance BT.2020 (bt2020c, hardly ever
// met) is taken as the usual non-constant one.
std::string_view ScaleMatrix(std::string_view space) {
  if (space == "bt709") return "bt709";
  if (space == "smpte170m" || space == "bt470bg") return "bt601";
  if (space == "bt2020nc" || space == "bt2020c") return "bt2020";
  if (space == "fcc") return "fcc";
  if (space == "smpte240m") return "smpte240m";
  return {};
}

// The same matrix in the zscale filter's words (zimg has no SMPTE 240M
// matrix; BT.709 is within a hair of it).
std::string_view ZscaleMatrix(std::string_view scaleMatrix) {
  if (scaleMatrix == "bt601") return "smpte170m";
  if (scaleMatrix == "bt2020") return "bt2020nc";
  if (scaleMatrix == "fcc") return "fcc";
  return "bt709";
}

bool OneOf(std::string_view value, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), value) != names.end();
}

// The range of the source's samples, when the file or its sample format
// tells: "tv" (16-235) or "pc" (0-255, JPEG's "yuvj" formats).
std::string_view RangeOf(const Stream& v) {
  if (v.colorRange == "tv" || v.colorRange == "pc") return v.colorRange;
  if (StartsWith(v.pixFmt, "yuvj")) return "pc";
  return {};
}

// zscale's conversion of an HDR or wide-gamut picture into SDR BT.601. The
// names put into the filter graph come from fixed lists, never from the file.
std::string ZscaleChain(const Stream& v, const PictureHandling& h) {
  const std::string_view range = RangeOf(v).empty() ? std::string_view("tv") : RangeOf(v);
  const std::string_view primaries = OneOf(v.colorPrimaries, {"bt709", "bt2020", "smpte431", "smpte432"})
                                         ? std::string_view(v.colorPrimaries)
                                         : std::string_view("bt2020");
  std::string in =
      ":pin=" + std::string(primaries) + ":min=" + std::string(ZscaleMatrix(h.matrix)) + ":rin=" + std::string(range);
  if (h.colour == ColourPath::WideGamut) {
    // SDR in BT.2020: zimg converts the primaries through linear light itself.
    const std::string_view transfer = OneOf(v.colorTransfer, {"bt709", "bt2020-10", "bt2020-12", "smpte170m"})
                                          ? std::string_view(v.colorTransfer)
                                          : std::string_view("bt709");
    return "zscale=tin=" + std::string(transfer) + in + ":t=bt709:p=bt709:m=smpte170m:r=tv,format=yuv420p";
  }
  // HDR: linear light (1.0 = 100 cd/m2), BT.709 primaries, Hable's curve
  // on the brightest component (hue and saturation kept: desat=0), then
  // BT.709's transfer and the BT.601 matrix in the 16-235 range.
  const char* const transfer = h.colour == ColourPath::ToneMapHlg ? "arib-std-b67" : "smpte2084";
  return std::string("zscale=tin=") + transfer + in +
         ":t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=hable:desat=0,"
         "zscale=t=bt709:m=smpte170m:r=tv,format=yuv420p";
}

// Seconds as ffmpeg reads a duration, to the microsecond, whatever the
// C locale's decimal point.
std::string Seconds(double seconds) {
  const auto us = static_cast<std::int64_t>(std::llround(std::clamp(seconds, 0.0, 1e9) * 1e6));
  std::string fraction = std::to_string(us % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  return std::to_string(us / 1000000) + "." + fraction;
}

// ffmpeg's -target for the format in the system.
std::string_view TargetName(const Target& t) {
  const imagejob::FormatTraits& traits = imagejob::Traits(t.format);
  switch (t.system) {
    case TvSystem::Pal:
      return traits.palTarget;
    case TvSystem::Film:
      return traits.filmTarget;
    case TvSystem::Ntsc:
      break;
  }
  return traits.ntscTarget;
}

}  // namespace

PictureHandling HandlingOf(const Stream& video) {
  PictureHandling h;
  // DV (SD) is interlaced by its format: its decoder marks every frame so,
  // but the stream does not tell a field order.
  const std::string& f = video.fieldOrder;
  h.deinterlace = OneOf(f, {"tt", "bb", "tb", "bt"}) || (f.empty() && video.codecName == "dvvideo");
  if (video.colorTransfer == "arib-std-b67") h.colour = ColourPath::ToneMapHlg;
  else if (video.colorTransfer == "smpte2084") h.colour = ColourPath::ToneMapPq;
  else if (video.colorPrimaries == "bt2020") h.colour = ColourPath::WideGamut;
  const std::string_view known = ScaleMatrix(video.colorSpace);
  if (!known.empty()) h.matrix = known;
  // HDR and BT.2020 pictures without a matrix of their own use BT.2020's.
  else if (h.colour != ColourPath::Matrix) h.matrix = "bt2020";
  // An untagged picture: HD sizes are BT.709 (cameras and phones, ITU-R
  // BT.709 and the HD broadcast norms), SD sizes BT.601 (DV, DVD, analogue
  // captures).
  else h.matrix = video.width >= 1280 || video.height > 576 ? "bt709" : "bt601";
  return h;
}

std::string ConvertCommandLine(std::string_view source, std::string_view temporaryPath, const Probe& probe,
                               const Target& target) {
  const PictureSource picture = PictureOf(probe);
  const Stream* video = picture == PictureSource::Cover   ? CoverOf(probe)
                        : picture == PictureSource::Black ? nullptr
                                                          : FirstOf(probe, "video");
  const Stream* audio = FirstOf(probe, "audio");
  const std::string w = std::to_string(target.width), h = std::to_string(target.height);
  std::string line = runner::QuoteProgram(kConvertTool);
  line += " -nostdin -hide_banner -v error -nostats -progress pipe:1 -y -i ";
  line += runner::QuoteArg(std::string("file:") + std::string(source));
  if (audio == nullptr) line += " -f lavfi -i anullsrc=r=44100:cl=stereo";
  if (picture == PictureSource::Black) line += " -f lavfi -i color=c=black:s=" + w + "x" + h + ":r=" + target.rate;

  // The picture: the first real video stream (or the cover, or the black
  // picture); the sound: the first sound stream, or the silence.
  line += video != nullptr ? " -map 0:v:" + std::to_string(IndexAmongType(probe, video)) : std::string(" -map 1:v:0");
  line += audio != nullptr ? " -map 0:a:" + std::to_string(IndexAmongType(probe, audio)) : std::string(" -map 1:a:0");
  // One stream without end sets the length at the other's end: the sound
  // (or the silence) padded without end is cut where the last picture is
  // written; a held picture, a cover or the black one where the sound ends.
  // -shortest alone stops only after the sound already sent on is written;
  // the muxer's own shortest flag, with the interleaving allowed to wait for
  // the picture, drops what lies past it.
  line += " -shortest -fflags +shortest -max_interleave_delta 100M";

  PictureHandling handling;
  if (video != nullptr) handling = HandlingOf(*video);
  else handling.matrix = "bt601";
  std::string filters;
  // Fields into frames first, one frame for each frame (the rate kept), and
  // only frames marked interlaced: scaling or dropping frames before would
  // blend the two moments of a frame's fields.
  if (handling.deinterlace) filters += "bwdif=mode=send_frame:parity=auto:deint=interlaced,";
  // A cover is one frame without a time, which the fps filter drops: it is
  // repeated at the disc's rate at the end of the chain instead.
  if (picture != PictureSource::Cover) filters += "fps=" + target.rate + ",";
  const Fit fit = video != nullptr ? FitInto(*video, target) : Fit{};
  if (fit.width > 0) {
    filters += "scale=" + std::to_string(fit.width) + ":" + std::to_string(fit.height);
  } else {
    filters += "scale=" + w + ":" + h + ":force_original_aspect_ratio=decrease:force_divisible_by=2";
  }
  if (handling.colour == ColourPath::Matrix) {
    // Scaled, then turned into BT.601 in the 16-235 range at the disc's
    // size: swscale changes a matrix through RGB, which in the same pass as
    // the scaling costs about a third more CPU for an HD source.
    filters += ",scale=in_color_matrix=" + handling.matrix + ":out_color_matrix=bt601";
    const std::string_view range = video != nullptr ? RangeOf(*video) : std::string_view();
    if (!range.empty()) filters += ":in_range=" + std::string(range);
    filters += ":out_range=tv";
  } else {
    // Scaled first (the conversion in floating point costs per pixel), then
    // tone-mapped or converted.
    filters += "," + ZscaleChain(*video, handling);
  }
  if (fit.width > 0) {
    filters += ",pad=" + w + ":" + h + ":" + std::to_string((target.width - fit.width) / 2 / 2 * 2) + ":" +
               std::to_string((target.height - fit.height) / 2 / 2 * 2) + ":black";
  } else {
    filters += ",pad=" + w + ":" + h + ":(ow-iw)/2:(oh-ih)/2:black";
  }
  filters += ",setdar=4/3,format=yuv420p";
  switch (picture) {
    case PictureSource::Video:
      break;
    case PictureSource::HeldVideo:
      // The last frame repeated without end once the picture has ended.
      filters += ",tpad=stop_mode=clone:stop=-1";
      break;
    case PictureSource::Cover:
      // Its one frame repeated without end from the start.
      filters += ",loop=loop=-1:size=1,setpts=N/(" + target.rate + ")/TB";
      break;
    case PictureSource::Black:
      // Made at the disc's size and rate.
      filters = "setdar=4/3,format=yuv420p";
      break;
  }
  line += " -vf " + filters;
  // Sound from time 0 like the constant-rate picture, silence for gaps; and
  // at the end where the picture sets the length: without end for a picture
  // that lasts the sound, up to the picture's own length for a held one,
  // none where the sound sets the length alone.
  line += " -af aresample=async=1:first_pts=0";
  if (picture == PictureSource::Video) line += ",apad";
  else if (picture == PictureSource::HeldVideo) line += ",apad=whole_dur=" + Seconds(video->durationSeconds);
  line += " -target ";
  line += TargetName(target);
  line += " -r " + target.rate + " -fps_mode cfr";
  const imagejob::FormatTraits& format = imagejob::Traits(target.format);
  line += " -c:v ";
  line += format.videoCodec;
  line += " -b:v ";
  if (target.videoBitRate > 0) line += std::to_string(target.videoBitRate / 1000) + "k";
  else line += format.videoBitRate;
  line += " -maxrate ";
  line += format.maxRate;
  line += " -minrate ";
  line += format.minRate;
  line += " -bufsize ";
  line += format.bufferSize;
  line += format.videoOptions;
  line += " -c:a mp2 -ar 44100 -ac 2 -b:a 224k";
  line += " -f ";
  line += format.muxer;
  line += ' ';
  line += runner::QuoteArg(std::string("file:") + std::string(temporaryPath));
  return line;
}

// ---------------------------------------------------------------- progress

namespace {

bool IsProgressKey(std::string_view key) {
  static constexpr std::array<std::string_view, 13> kKeys = {"frame",      "fps",         "bitrate",
                                                             "total_size", "out_time_us", "out_time_ms",
                                                             "out_time",   "dup_frames",  "drop_frames",
                                                             "speed",      "progress",    "fps_max",
                                                             "q"};
  if (std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end()) return true;
  // stream_<file>_<stream>_q and _psnr...: the quantizer of each output stream.
  if (!StartsWith(key, "stream_")) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_'; });
}

}  // namespace

ProgressReader::ProgressReader(double durationSeconds)
    : duration_(std::isfinite(durationSeconds) && durationSeconds > 0 ? durationSeconds : 0) {}

bool ProgressReader::Feed(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  const std::string_view key = line.substr(0, eq);
  const std::string_view value = line.substr(eq + 1);
  if (!IsProgressKey(key)) return false;
  if (value.find_first_of(" \t") != std::string_view::npos && key != "bitrate" && key != "speed" && key != "out_time" &&
      key != "fps")
    return false;
  if (key == "out_time_us" || key == "out_time_ms") {
    // Both count microseconds; "N/A" before the first frame.
    const std::int64_t us = NumberOrZero<std::int64_t>(value);
    if (us > 0) done_ = static_cast<double>(us) / 1e6;
  } else if (key == "progress" && value == "end") {
    ended_ = true;
  }
  return true;
}

double ProgressReader::Fraction() const {
  if (ended_) return 1;
  if (duration_ <= 0) return 0;
  return std::clamp(done_ / duration_, 0.0, 1.0);
}

bool ProgressReader::Ended() const { return ended_; }

std::optional<double> ProgressReader::SecondsLeft(double secondsSpent) const {
  return convertjob::SecondsLeft(Fraction(), secondsSpent);
}

}  // namespace convertjob

namespace convertsteps {

std::string VersionCommandLine() { return runner::QuoteProgram(convertjob::kConvertTool) + " -version"; }

std::optional<ToolVersion> ParseFfmpegVersion(const std::vector<std::string>& lines) {
  constexpr std::string_view kStart = "ffmpeg version ";
  for (std::string_view line : lines) {
    if (line.substr(0, kStart.size()) != kStart) continue;
    line.remove_prefix(kStart.size());
    const std::string_view word = line.substr(0, line.find(' '));
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == 'n') digits.remove_prefix(1);  // release tags of ffmpeg's git
    ToolVersion v;
    const char* p = digits.data();
    const char* const end = digits.data() + digits.size();
    auto r = std::from_chars(p, end, v.major);
    // Builds from git name a date ("2023-08-10-git-...") or a commit count ("N-112345-g...").
    if (r.ec != std::errc() || r.ptr == p || v.major > 100) return std::nullopt;
    if (r.ptr != end && *r.ptr == '.') {
      const char* q = r.ptr + 1;
      r = std::from_chars(q, end, v.minor);
      if (r.ec != std::errc() || r.ptr == q) v.minor = 0;
    }
    v.text = std::string(word);
    return v;
  }
  return std::nullopt;
}

}  // namespace convertsteps

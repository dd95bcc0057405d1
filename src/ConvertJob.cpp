#include "ConvertJob.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "cmdline.h"

namespace convertjob {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool At(std::string_view bytes, size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

// ---------------------------------------------------------------- sniffing

bool IsTransportStream(std::string_view bytes) {
  // Sync bytes at three packets in a row (plain 188-byte packets, or the
  // 192-byte packets of Blu-ray/AVCHD .m2ts with a 4-byte prefix).
  for (const size_t packet : {size_t{188}, size_t{192}}) {
    const size_t first = packet == 188 ? 0 : 4;
    if (bytes.size() < first + 2 * packet + 1) continue;
    if (bytes[first] == 0x47 && bytes[first + packet] == 0x47 && bytes[first + 2 * packet] == 0x47) return true;
  }
  return false;
}

}  // namespace

Sniffed SniffHeader(std::string_view firstBytes) {
  const std::string_view b = firstBytes;
  using namespace std::string_view_literals;
  if (At(b, 0, "\x00\x00\x01\xBA"sv)) return Sniffed::MpegProgramStream;
  // ISO base media (MP4, MOV, 3GP, M4V): 'ftyp' first; older QuickTime
  // files begin with another top-level atom.
  for (const std::string_view atom : {"ftyp"sv, "moov"sv, "mdat"sv, "wide"sv, "free"sv, "skip"sv, "pnot"sv})
    if (At(b, 4, atom)) return Sniffed::OtherVideoContainer;
  const bool riff = At(b, 0, "RIFF");
  if (riff && (At(b, 8, "AVI ") || At(b, 8, "AVIX"))) return Sniffed::OtherVideoContainer;
  if (At(b, 0, "\x1A\x45\xDF\xA3"sv)) return Sniffed::OtherVideoContainer;                  // Matroska, WebM
  if (At(b, 0, "FLV\x01"sv)) return Sniffed::OtherVideoContainer;                           // Flash video
  if (At(b, 0, "OggS\x00"sv)) return Sniffed::OtherVideoContainer;                          // Ogg (Theora, ...)
  if (At(b, 0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11"sv)) return Sniffed::OtherVideoContainer;  // ASF, WMV
  if (At(b, 0, "\x00\x00\x01\xB3"sv)) return Sniffed::OtherVideoContainer;  // MPEG video, no system layer
  if (IsTransportStream(b)) return Sniffed::OtherVideoContainer;
  return Sniffed::Unknown;
}

// ---------------------------------------------------------------- probing

std::string ProbeCommandLine(std::string_view path) {
  std::string line(kProbeTool);
  line +=
      " -v error -of flat -show_entries "
      "format=format_name,duration"
      ":stream=codec_type,codec_name,width,height,sample_aspect_ratio,r_frame_rate,avg_frame_rate,bit_rate,"
      "sample_rate,channels,pix_fmt,color_space,color_transfer,color_primaries,color_range,field_order,duration"
      ":stream_tags=rotate,DURATION:stream_side_data=rotation:stream_disposition=attached_pic";
  // "file:" keeps a name that starts with '-' from being an option and one
  // that looks like a protocol ("concat:", "http:") from being one.
  line += " -i ";
  line += runner::QuoteArg(std::string("file:") + std::string(path));
  return line;
}

std::span<const std::string_view> MediaExtensions() {
  static constexpr std::array<std::string_view, 31> kExtensions =
      {// MPEG: program streams (ready or not), DVD files and MPEG video.
       "mpg", "mpeg", "vob", "m2v",
       // Phones and cameras: MP4/MOV, 3GPP, AVCHD and other transport streams, DV.
       "mp4", "m4v", "mov", "3gp", "3g2", "mts", "m2ts", "ts", "dv",
       // Matroska/WebM, AVI, Windows Media, Flash, Ogg, RealMedia.
       "mkv", "webm", "avi", "divx", "wmv", "asf", "flv", "ogv", "rm", "rmvb",
       // Sound files.
       "mp3", "m4a", "aac", "wav", "flac", "ogg", "opus", "wma"};
  return kExtensions;
}

namespace {

// The value of a flat line: a quoted text with backslash escapes, or a bare
// number.
std::string FlatValue(std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return std::string(raw);
  raw = raw.substr(1, raw.size() - 2);
  std::string value;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\' && i + 1 < raw.size()) {
      c = raw[++i];
      if (c == 'n') c = '\n';
      else if (c == 'r') c = '\r';
      else if (c == 't') c = '\t';
    }
    value += c;
  }
  return value;
}

template <typename T>
T Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return T{};
  return value;
}

double Decimal(std::string_view text) {
  // from_chars for double is locale-free; reject anything but plain numbers.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return 0;
  return value;
}

// "30000/1001" or "16:9"; 0/0 when it is not two numbers.
void Ratio(std::string_view text, char separator, int& num, int& den) {
  num = den = 0;
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return;
  const int n = Number<int>(text.substr(0, at));
  const int d = Number<int>(text.substr(at + 1));
  if (n <= 0 || d <= 0) return;
  num = n;
  den = d;
}

// ffprobe says "unknown" (and "reserved", "unspecified" in older versions)
// where a file does not tell.
std::string Known(const std::string& value) {
  return value == "unknown" || value == "reserved" || value == "unspecified" ? std::string() : value;
}

// Matroska's "HH:MM:SS.nnnnnnnnn"; 0 when it is not that.
double ClockSeconds(std::string_view text) {
  const size_t first = text.find(':');
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos || first == 0 || second == first + 1) return 0;
  const std::string_view h = text.substr(0, first), m = text.substr(first + 1, second - first - 1);
  const auto digits = [](std::string_view d) {
    return d.size() <= 6 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(h) || !digits(m)) return 0;
  return Number<int>(h) * 3600.0 + Number<int>(m) * 60.0 + Decimal(text.substr(second + 1));
}

// More streams than this are not taken from a probe: a file has a handful.
constexpr size_t kMaxStreams = 256;

void StreamEntry(Stream& s, std::string_view key, const std::string& value) {
  if (key == "codec_type") s.codecType = value;
  else if (key == "codec_name") s.codecName = value;
  else if (key == "width") s.width = std::max(0, Number<int>(value));
  else if (key == "height") s.height = std::max(0, Number<int>(value));
  else if (key == "sample_aspect_ratio") Ratio(value, ':', s.sarNum, s.sarDen);
  else if (key == "r_frame_rate") Ratio(value, '/', s.rateNum, s.rateDen);
  else if (key == "avg_frame_rate") Ratio(value, '/', s.avgNum, s.avgDen);
  else if (key == "bit_rate") s.bitRate = std::max<std::int64_t>(0, Number<std::int64_t>(value));
  else if (key == "sample_rate") s.sampleRate = std::max(0, Number<int>(value));
  else if (key == "channels") s.channels = std::max(0, Number<int>(value));
  else if (key == "disposition.attached_pic") s.attachedPicture = value == "1";
  else if (key == "duration") {
    if (!s.durationFromTag) s.durationSeconds = Decimal(value);
  } else if (key == "tags.DURATION") {
    const double seconds = ClockSeconds(value);
    if (seconds > 0) {
      s.durationSeconds = seconds;
      s.durationFromTag = true;
    }
  } else if (key == "pix_fmt") {
    // ffprobe learns the pixel format from the decoder: "unknown" means it
    // has none for this picture.
    s.pixFmt = Known(value);
    s.noDecoder = value == "unknown";
  } else if (key == "color_space") s.colorSpace = Known(value);
  else if (key == "color_transfer") s.colorTransfer = Known(value);
  else if (key == "color_primaries") s.colorPrimaries = Known(value);
  else if (key == "color_range") s.colorRange = Known(value);
  else if (key == "field_order") s.fieldOrder = Known(value);
  else if (key == "tags.rotate") {
    // The older tag; side data, when present, has the last word.
    if (s.rotation == 0) s.rotation = Number<int>(value) % 360;
  } else if (StartsWith(key, "side_data_list.side_data.") && key.size() > 9 &&
             key.substr(key.size() - 9) == ".rotation") {
    const double degrees = Decimal(value.empty() || value[0] != '-' ? value : value.substr(1));
    if (degrees > 0 && degrees < 3600) {
      const int whole = static_cast<int>(std::lround(degrees)) % 360;
      s.rotation = value[0] == '-' ? -whole : whole;
    }
  }
}

}  // namespace

Probe ParseProbe(const std::vector<std::string>& lines) {
  Probe probe;
  for (std::string_view line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = line.substr(0, eq);
    const std::string value = FlatValue(line.substr(eq + 1));
    if (StartsWith(key, "format.")) {
      key.remove_prefix(7);
      if (key == "format_name") {
        probe.formatName = value;
        probe.readable = !value.empty();
      } else if (key == "duration") {
        probe.durationSeconds = Decimal(value);
      }
      continue;
    }
    if (!StartsWith(key, "streams.stream.")) continue;
    key.remove_prefix(15);
    const size_t dot = key.find('.');
    if (dot == std::string_view::npos || dot == 0) continue;
    const std::string_view digits = key.substr(0, dot);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 3)
      continue;
    const size_t index = Number<size_t>(digits);
    if (index >= kMaxStreams) continue;
    if (probe.streams.size() <= index) probe.streams.resize(index + 1);
    StreamEntry(probe.streams[index], key.substr(dot + 1), value);
  }
  return probe;
}

std::string ProbeComplaint(const std::vector<std::string>& lines, std::string_view path) {
  constexpr size_t kMostMessages = 3;
  const std::string named = "file:" + std::string(path) + ": ";
  std::vector<std::string> messages;
  for (std::string_view line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (StartsWith(line, "format.") || StartsWith(line, "streams.")) continue;
    // "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55c5210a9080] moov atom not found"
    const size_t bracket = line.find("] ");
    if (StartsWith(line, "[") && bracket != std::string_view::npos &&
        line.substr(0, bracket).find(" @ ") != std::string_view::npos)
      line.remove_prefix(bracket + 2);
    // "file:/clips/a.mp4: Invalid data found when processing input"
    if (StartsWith(line, named)) line.remove_prefix(named.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || std::find(messages.begin(), messages.end(), line) != messages.end()) continue;
    messages.emplace_back(line);
    if (messages.size() == kMostMessages) break;
  }
  std::string complaint;
  for (const std::string& m : messages) complaint += (complaint.empty() ? "" : "; ") + m;
  return complaint;
}

// ---------------------------------------------------------------- rules

namespace {

bool IsSvcdLike(imagejob::DiscFormat format) {
  return format == imagejob::DiscFormat::Svcd || format == imagejob::DiscFormat::Hqvcd;
}

bool SameRate(int num, int den, int wantNum, int wantDen) {
  return num > 0 && den > 0 && static_cast<std::int64_t>(num) * wantDen == static_cast<std::int64_t>(wantNum) * den;
}

double RateOf(int num, int den) { return num > 0 && den > 0 ? static_cast<double>(num) / den : 0; }

// The system that a source's frame rate suggests: 25 or 50 (and 12.5) PAL;
// 23.976 or 24 film; 29.97, 30, 59.94, 60 (and 15) NTSC.
std::optional<TvSystem> SystemOfRate(double rate) {
  if (!(rate > 0)) return std::nullopt;
  const auto near = [](double a, double b) { return std::fabs(a - b) <= b * 0.02; };
  for (const double r : {rate, rate / 2, rate * 2}) {
    if (near(r, 25)) return TvSystem::Pal;
    if (near(r, 24000.0 / 1001) || near(r, 24)) return r == rate ? std::optional(TvSystem::Film) : std::nullopt;
    if (near(r, 30000.0 / 1001) || near(r, 30)) return TvSystem::Ntsc;
  }
  return std::nullopt;
}

const Stream* FirstOf(const Probe& probe, std::string_view type) {
  for (const Stream& s : probe.streams)
    if (s.codecType == type && !(type == "video" && s.attachedPicture)) return &s;
  return nullptr;
}

// The system of a stream whose frame size and rate are those of a VCD or SVCD
// norm; empty otherwise. VCD: 352x288 at 25, 352x240 at 29.97 or 23.976.
// SVCD: 480x576 at 25, 480x480 at 29.97.
std::optional<TvSystem> NormOf(const Stream& v, imagejob::DiscFormat format) {
  const int w = IsSvcdLike(format) ? 480 : 352;
  const int pal = IsSvcdLike(format) ? 576 : 288;
  const int ntsc = IsSvcdLike(format) ? 480 : 240;
  if (v.width != w) return std::nullopt;
  if (v.height == pal && SameRate(v.rateNum, v.rateDen, 25, 1)) return TvSystem::Pal;
  if (v.height == ntsc && SameRate(v.rateNum, v.rateDen, 30000, 1001)) return TvSystem::Ntsc;
  if (!IsSvcdLike(format) && v.height == ntsc && SameRate(v.rateNum, v.rateDen, 24000, 1001)) return TvSystem::Film;
  return std::nullopt;
}

std::string Kbits(std::int64_t bitRate) { return std::to_string((bitRate + 500) / 1000) + " kbit/s"; }

// A sound file's cover: the first attached picture.
const Stream* CoverOf(const Probe& probe) {
  for (const Stream& s : probe.streams)
    if (s.codecType == "video" && s.attachedPicture) return &s;
  return nullptr;
}

// The place of a stream among the streams of its type, as ffmpeg's "0:v:N"
// and "0:a:N" count them (cover pictures are video streams there).
int IndexAmongType(const Probe& probe, const Stream* stream) {
  int index = 0;
  for (const Stream& s : probe.streams) {
    if (&s == stream) break;
    if (s.codecType == stream->codecType) ++index;
  }
  return index;
}

// The sound's length: its own, else the file's.
double SoundSeconds(const Probe& probe, const Stream& audio) {
  return audio.durationSeconds > 0 ? audio.durationSeconds : probe.durationSeconds;
}

}  // namespace

PictureSource PictureOf(const Probe& probe) {
  const Stream* video = FirstOf(probe, "video");
  const Stream* audio = FirstOf(probe, "audio");
  if (video == nullptr) {
    const Stream* cover = CoverOf(probe);
    return cover != nullptr && !cover->noDecoder ? PictureSource::Cover : PictureSource::Black;
  }
  if (audio != nullptr && video->durationSeconds > 0 &&
      SoundSeconds(probe, *audio) > video->durationSeconds + kHeldPictureMargin)
    return PictureSource::HeldVideo;
  return PictureSource::Video;
}

double TrackSeconds(const Probe& probe) {
  const Stream* audio = FirstOf(probe, "audio");
  if (audio == nullptr || PictureOf(probe) == PictureSource::Video) return probe.durationSeconds;
  return std::max(probe.durationSeconds, audio->durationSeconds);
}

Assessment Assess(const Probe& probe, imagejob::DiscFormat format) {
  Assessment a;
  if (!probe.readable) return a;  // PassThrough: vcdimager reports
  const Stream* video = FirstOf(probe, "video");
  if (video == nullptr) {
    if (FirstOf(probe, "audio") == nullptr) return a;  // PassThrough
    // Sound only: a track of its whole length, on its cover or on black.
    a.verdict = Verdict::Convert;
    a.picture = PictureOf(probe);
    a.reason = a.picture == PictureSource::Cover ? "sound only: shown with its cover picture"
                                                 : "sound only: shown on a black picture";
    return a;
  }
  a.picture = PictureOf(probe);
  a.system = SystemOfRate(RateOf(video->avgNum, video->avgDen));
  if (!a.system) a.system = SystemOfRate(RateOf(video->rateNum, video->rateDen));

  const bool svcd = IsSvcdLike(format);
  const auto convert = [&a](std::string reason) {
    a.verdict = Verdict::Convert;
    a.reason = std::move(reason);
    return a;
  };
  // The container: vcdimager reads MPEG program streams only.
  if (probe.formatName != "mpeg") return convert("not an MPEG program stream (" + probe.formatName + ")");
  // The video: one motion picture stream of the format's MPEG version, in one
  // of its norms.
  const char* const wantVideo = svcd ? "mpeg2video" : "mpeg1video";
  if (video->codecName != wantVideo) {
    // A VCD's MPEG-1 file on an SVCD: vcdimager takes it ("this VCD type
    // should not contain MPEG1 streams") when it is a VCD file as it should be.
    if (svcd && video->codecName == "mpeg1video") {
      const Assessment asVcd = Assess(probe, imagejob::DiscFormat::Vcd2);
      if (asVcd.verdict == Verdict::Ready || (asVcd.verdict == Verdict::Convert && asVcd.imagerTakesIt)) {
        a.imagerTakesIt = true;
        a.system = asVcd.system;
      }
    }
    return convert("video is " + video->codecName + ", not " + wantVideo);
  }
  int videos = 0, audios = 0;
  for (const Stream& s : probe.streams) {
    if (s.codecType == "video") ++videos;
    else if (s.codecType == "audio") ++audios;
    else if (!s.codecType.empty() && !(svcd && s.codecType == "subtitle"))
      return convert("holds a " + s.codecType + " stream");
  }
  if (videos > 1) return convert("more than one video stream");
  const std::optional<TvSystem> norm = NormOf(*video, format);
  if (!norm) {
    char what[96];
    std::snprintf(what, sizeof what, "picture is %dx%d at %.3g frames/s", video->width, video->height,
                  RateOf(video->rateNum, video->rateDen));
    return convert(what);
  }
  a.system = norm;
  const std::int64_t maxVideo = svcd ? 2600000 : 1152000;
  if (video->bitRate > maxVideo) return convert("video bit rate " + Kbits(video->bitRate) + " is too high");
  // The sound: MPEG-1 layer II at 44.1 kHz; 224 kbit/s on a VCD, which holds
  // exactly one sound stream; an SVCD holds up to three, or none.
  if (audios == 0 && !svcd) return convert("no sound");
  if (audios > (svcd ? 3 : 1)) return convert("too many sound streams");
  for (const Stream& s : probe.streams) {
    if (s.codecType != "audio") continue;
    if (s.codecName != "mp2") return convert("sound is " + s.codecName + ", not MPEG layer II");
    if (s.sampleRate != 44100) return convert("sound at " + std::to_string(s.sampleRate) + " Hz, not 44100 Hz");
    if (s.channels > 2) return convert("sound has more than two channels");
    if (!svcd && s.bitRate != 0 && s.bitRate != 224000) {
      // vcdimager only warns that it "should be 224 kbps for this vcd type".
      a.imagerTakesIt = s.bitRate >= 32000 && s.bitRate <= 384000;
      return convert("sound at " + Kbits(s.bitRate) + ", not 224 kbit/s");
    }
    if (svcd && s.bitRate != 0 && (s.bitRate < 32000 || s.bitRate > 384000))
      return convert("sound at " + Kbits(s.bitRate));
  }
  a.verdict = Verdict::Ready;
  return a;
}

TvSystem ChooseSystem(const std::vector<Assessment>& inputs) {
  for (const Assessment& a : inputs)
    if (a.verdict == Verdict::Ready && a.system) return *a.system;
  for (const Assessment& a : inputs)
    if (a.verdict == Verdict::Convert && a.system) return *a.system;
  return TvSystem::Pal;
}

Target TargetFor(imagejob::DiscFormat format, TvSystem system) {
  Target t;
  t.format = format;
  const bool svcd = IsSvcdLike(format);
  // Film rate is a VCD norm only; an SVCD plays at 29.97.
  if (svcd && system == TvSystem::Film) system = TvSystem::Ntsc;
  t.system = system;
  t.width = svcd ? 480 : 352;
  if (system == TvSystem::Pal) {
    t.height = svcd ? 576 : 288;
    t.rate = "25";
  } else {
    t.height = svcd ? 480 : 240;
    t.rate = system == TvSystem::Film ? "24000/1001" : "30000/1001";
  }
  return t;
}

// ---------------------------------------------------------------- names

size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  char32_t value = lead & (0xFFu >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if (i > 1 && (byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  codePoint = value;
  return length;
}

bool EveryCharacterPasses(char32_t) { return true; }

std::string PassableName(std::string_view name, const NameCheck& passes) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    char32_t codePoint = 0;
    size_t length = DecodeUtf8(name.substr(i), codePoint);
    if (length == 0) {
      length = 1;
      codePoint = 0xFFFD;
    }
    if (!passes || passes(codePoint)) out.append(name, i, length);
    else out += '_';
    i += length;
  }
  return out;
}

std::string ConvertedPath(std::string_view sourcePath, std::string_view outputFolder, imagejob::DiscFormat format,
                          imagejob::PathRules rules, const NameCheck& passes) {
  std::string name = imagejob::SplitOutputName(sourcePath, rules).base;
  const size_t dot = name.rfind('.');
  // A leading dot starts a hidden name, not an extension.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string path(outputFolder);
  path += PassableName(name, passes);
  path += IsSvcdLike(format) ? ".svcd.mpg" : ".vcd.mpg";
  return path;
}

std::string TemporaryPath(std::string_view convertedPath) { return std::string(convertedPath) + ".part"; }

// ---------------------------------------------------------------- ffmpeg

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

std::string_view TargetName(const Target& t) {
  const bool svcd = IsSvcdLike(t.format);
  switch (t.system) {
    case TvSystem::Pal:
      return svcd ? "pal-svcd" : "pal-vcd";
    case TvSystem::Film:
      return svcd ? "ntsc-svcd" : "film-vcd";
    case TvSystem::Ntsc:
      break;
  }
  return svcd ? "ntsc-svcd" : "ntsc-vcd";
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
  if (IsSvcdLike(target.format)) {
    // No sequence display extension: the source's colour description would
    // go into it, and the picture is BT.601 now (MPEG-1 has no such field).
    line += " -c:v mpeg2video -b:v 2040k -maxrate 2516k -minrate 0 -bufsize 1835008 -scan_offset 1 -seq_disp_ext never";
  } else {
    line += " -c:v mpeg1video -b:v 1150k -maxrate 1150k -minrate 1150k -bufsize 327680";
  }
  line += " -c:a mp2 -ar 44100 -ac 2 -b:a 224k";
  line += IsSvcdLike(target.format) ? " -f svcd " : " -f vcd ";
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
    const std::int64_t us = Number<std::int64_t>(value);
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
  if (ended_) return 0.0;
  const double f = Fraction();
  // Too early to tell: less than 1% done or under a second spent.
  if (!(secondsSpent >= 1) || !std::isfinite(secondsSpent) || f < 0.01) return std::nullopt;
  return secondsSpent * (1 - f) / f;
}

std::optional<double> SecondsLeft(double fraction, double secondsSpent) {
  if (fraction >= 1) return 0.0;
  if (!(secondsSpent >= 1) || !std::isfinite(secondsSpent) || fraction < 0.01) return std::nullopt;
  return secondsSpent * (1 - fraction) / fraction;
}

// ---------------------------------------------------------------- disc time

DiscTime DiscTimeOfBin(std::uint64_t binBytes, std::uint64_t sectorBytes) {
  if (sectorBytes == 0) sectorBytes = kRawSectorBytes;
  return DiscTimeOfSectors(binBytes / sectorBytes + (binBytes % sectorBytes != 0 ? 1 : 0));
}

DiscTime DiscTimeOfSectors(std::uint64_t sectors) {
  DiscTime t;
  t.sectors = sectors;
  // Whole seconds, a started one counted.
  const std::uint64_t seconds = t.sectors / 75 + (t.sectors % 75 != 0 ? 1 : 0);
  const std::uint64_t minutes = seconds / 60;
  t.minutes = minutes > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                    : static_cast<int>(minutes);
  t.seconds = static_cast<int>(seconds % 60);
  t.fits74 = t.sectors <= kSectors74;
  t.fits80 = t.sectors <= kSectors80;
  return t;
}

namespace {

std::string Grouped(std::uint64_t n) {
  // Appended a digit at a time: GCC 12 at -O2 takes an insert() into a short
  // string for an overlapping copy (-Wrestrict).
  const std::string digits = std::to_string(n);
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace

std::string DiscTimeText(const DiscTime& time) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%d:%02d", time.minutes, time.seconds);
  std::string text = "Disc time: ";
  text += clock;
  text += " (" + Grouped(time.sectors) + (time.sectors == 1 ? " sector)." : " sectors).");
  if (!time.fits80) text += " It does not fit an 80-minute CD-R (" + Grouped(kSectors80) + " sectors).";
  else if (!time.fits74) text += " It does not fit a 74-minute CD-R (" + Grouped(kSectors74) + " sectors).";
  return text;
}

}  // namespace convertjob

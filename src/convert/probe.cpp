#include "convert/probe.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "convert/parse.h"
#include "runner/cmdline.h"

namespace convertjob {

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
  const int n = NumberOrZero<int>(text.substr(0, at));
  const int d = NumberOrZero<int>(text.substr(at + 1));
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
  return NumberOrZero<int>(h) * 3600.0 + NumberOrZero<int>(m) * 60.0 + Decimal(text.substr(second + 1));
}

// More streams than this are not taken from a probe: a file has a handful.
constexpr size_t kMaxStreams = 256;

void StreamEntry(Stream& s, std::string_view key, const std::string& value) {
  if (key == "codec_type") s.codecType = value;
  else if (key == "codec_name") s.codecName = value;
  else if (key == "width") s.width = std::max(0, NumberOrZero<int>(value));
  else if (key == "height") s.height = std::max(0, NumberOrZero<int>(value));
  else if (key == "sample_aspect_ratio") Ratio(value, ':', s.sarNum, s.sarDen);
  else if (key == "r_frame_rate") Ratio(value, '/', s.rateNum, s.rateDen);
  else if (key == "avg_frame_rate") Ratio(value, '/', s.avgNum, s.avgDen);
  else if (key == "bit_rate") s.bitRate = std::max<std::int64_t>(0, NumberOrZero<std::int64_t>(value));
  else if (key == "sample_rate") s.sampleRate = std::max(0, NumberOrZero<int>(value));
  else if (key == "channels") s.channels = std::max(0, NumberOrZero<int>(value));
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
    if (s.rotation == 0) s.rotation = NumberOrZero<int>(value) % 360;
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
    const size_t index = NumberOrZero<size_t>(digits);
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

const Stream* FirstOf(const Probe& probe, std::string_view type) {
  for (const Stream& s : probe.streams)
    if (s.codecType == type && !(type == "video" && s.attachedPicture)) return &s;
  return nullptr;
}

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

}  // namespace convertjob

/*
 * Builds the ffmpeg and ffprobe command lines for cutting a long file and reads the lines those
 * tools print; it starts no process and keeps no state. For a scene cut, the file's start time is
 * parsed first, because the scene search prints raw timestamps from which it must be taken, and
 * the cut is then chosen among the scene times. For a copy cut, the key frames are listed, the one
 * nearest a time is picked, and its boundary becomes the end of one part and the start of the
 * next. Parsers return milliseconds for scenes and microseconds for key frames.
 */
#include "convert/cuts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "convert/ffmpeg.h"
#include "convert/parse.h"
#include "convert/probe.h"
#include "runner/cmdline.h"

namespace cuts {

namespace {

using convertjob::StartsWith;

// Microseconds as ffmpeg reads a time: "12.345678".
std::string Seconds(std::int64_t us) {
  // A negative time would put a minus sign into the fraction's digits, so it becomes 0.
  us = std::max<std::int64_t>(us, 0);
  std::string fraction = std::to_string(us % 1000000);
  // The zeros keep the fraction's place value: 12045678 gives "45678", padded to "12.045678" and
  // not "12.45678".
  fraction.insert(0, 6 - fraction.size(), '0');
  return std::to_string(us / 1000000) + "." + fraction;
}

// A decimal number of seconds ("10.680000"), in microseconds; none for
// anything else ("N/A").
std::optional<std::int64_t> Microseconds(std::string_view text) {
  // The number must take up the whole text. from_chars also accepts "inf" and "nan", hence the
  // finite check; the limit of 1e9 seconds keeps the product at 1e15 at most, well inside 64 bits.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > 1e9)
    return std::nullopt;
  return std::llround(value * 1e6);
}

// The value of `key` among a line's blank- or comma-separated "key:value"
// or "key=value" fields.
std::optional<std::string_view> Field(std::string_view line, std::string_view key, char equals) {
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = std::min(line.find_first_of(" ,", at), line.size());
    const std::string_view word = line.substr(at, end - at);
    // The separator must follow the key directly, so "pts" does not match "pts_time:10.68".
    // Repeated blanks give empty words, which fail the size test; the first match wins.
    if (word.size() > key.size() && StartsWith(word, key) && word[key.size()] == equals)
      return word.substr(key.size() + 1);
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::string SceneSearchCommandLine(std::string_view path, std::int64_t fromMs, std::int64_t toMs) {
  std::string line = runner::QuoteProgram(convertjob::kConvertTool);
  line += " -nostdin -hide_banner -v error -nostats -copyts -ss " + Seconds(fromMs * 1000) + " -t " +
          Seconds(std::max<std::int64_t>(toMs - fromMs, 0) * 1000) + " -i ";
  // The "file:" prefix keeps a name with a colon or a leading dash from being read as a protocol
  // or an option.
  line += runner::QuoteArg(std::string("file:") + std::string(path));
  // The first picture stream only, made small before it is compared; each
  // frame with a scene change printed on standard output.
  line += " -map 0:v:0 -an -sn -dn -vf ";
  // The single quotes belong to the filter text: without them the comma inside gt() would end the
  // select filter. A height of -2 keeps the proportions and an even number.
  line += runner::QuoteArg("scale=" + std::to_string(kSceneWidth) + ":-2,select='gt(scene," +
                           std::string(kSceneThreshold) + ")',metadata=print:key=lavfi.scene_score:file=-");
  line += " -f null -";
  return line;
}

std::string StartTimeCommandLine(std::string_view path) {
  std::string line(convertjob::kProbeTool);
  // nk=0 keeps the key names in the output, which Field needs to find "start_time=".
  line += " -v error -show_entries format=start_time -of csv=nk=0 -i ";
  line += runner::QuoteArg(std::string("file:") + std::string(path));
  return line;
}

std::int64_t ParseStartTime(const std::vector<std::string>& lines) {
  std::int64_t startUs = 0;
  for (const std::string& line : lines) {
    if (!StartsWith(line, "format,")) continue;
    const std::optional<std::string_view> start = Field(line, "start_time", '=');
    startUs = start ? Microseconds(*start).value_or(0) : 0;
  }
  return startUs;
}

std::vector<std::int64_t> ParseSceneTimes(const std::vector<std::string>& lines, std::int64_t startUs) {
  std::vector<std::int64_t> times;
  for (const std::string& line : lines) {
    if (!StartsWith(line, "frame:")) continue;
    const std::optional<std::string_view> pts = Field(line, "pts_time", ':');
    const std::optional<std::int64_t> us = pts ? Microseconds(*pts) : std::nullopt;
    // Frames before the file's start are dropped, so the difference below is never negative and
    // adding 500 rounds it to the nearest millisecond: 10,680,600 us gives 10,681.
    if (!us || *us < startUs) continue;
    times.push_back((*us - startUs + 500) / 1000);
  }
  return times;
}

std::int64_t ChooseCut(const discplan::CutWindow& window, const std::vector<std::int64_t>& scenes) {
  std::optional<std::int64_t> best;
  for (const std::int64_t t : scenes) {
    // Both ends of the window count as inside.
    if (t < window.fromMs || t > window.toMs) continue;
    if (!best || std::llabs(t - window.pointMs) < std::llabs(*best - window.pointMs) ||
        (std::llabs(t - window.pointMs) == std::llabs(*best - window.pointMs) && t < *best))
      best = t;
  }
  return best.value_or(window.pointMs);
}

std::string KeyFramesCommandLine(std::string_view path) {
  std::string line(convertjob::kProbeTool);
  line +=
      " -v error -select_streams v:0 -show_entries format=start_time:packet=pts_time,dts_time,flags,pos -of csv=nk=0 "
      "-i ";
  line += runner::QuoteArg(std::string("file:") + std::string(path));
  return line;
}

std::vector<KeyFrame> ParseKeyFrames(const std::vector<std::string>& lines) {
  std::vector<KeyFrame> raw;
  for (const std::string& line : lines) {
    if (!StartsWith(line, "packet,")) continue;
    const std::optional<std::string_view> flags = Field(line, "flags", '=');
    if (!flags || flags->empty() || flags->front() != 'K') continue;
    const std::optional<std::string_view> pts = Field(line, "pts_time", '='), dts = Field(line, "dts_time", '=');
    const std::optional<std::int64_t> ptsUs = pts ? Microseconds(*pts) : std::nullopt;
    // A packet without a decode time of its own is decoded when shown.
    const std::optional<std::int64_t> dtsUs = dts ? Microseconds(*dts) : std::nullopt;
    if (!ptsUs) continue;
    std::int64_t pos = -1;
    if (const std::optional<std::string_view> at = Field(line, "pos", '='); at && !at->empty()) {
      std::int64_t value = 0;
      // At most 18 digits fit a signed 64-bit number without overflow; a longer or non-numeric
      // place stays -1.
      bool digits = at->size() <= 18;
      for (std::size_t i = 0; digits && i < at->size(); ++i) {
        digits = (*at)[i] >= '0' && (*at)[i] <= '9';
        value = value * 10 + ((*at)[i] - '0');
      }
      if (digits) pos = value;
    }
    raw.push_back({*ptsUs, dtsUs.value_or(*ptsUs), pos});
  }
  // Subtracted after the loop, so the "format," line may stand anywhere among the packets.
  const std::int64_t startUs = ParseStartTime(lines);
  for (KeyFrame& key : raw) {
    key.ptsUs -= startUs;
    key.dtsUs -= startUs;
  }
  return raw;
}

std::optional<KeyFrame> NearestGopStart(const std::vector<KeyFrame>& keys, std::int64_t ms) {
  std::optional<KeyFrame> best;
  const std::int64_t us = ms * 1000;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const KeyFrame& key = keys[i];
    if (!best || std::llabs(key.ptsUs - us) < std::llabs(best->ptsUs - us) ||
        (std::llabs(key.ptsUs - us) == std::llabs(best->ptsUs - us) && key.ptsUs < best->ptsUs))
      best = key;
  }
  return best;
}

// A decode time of 9,960,000 gives 9,959,000. One near or before the file's start gives 0, which
// CopyPartCommandLine takes as no -ss at all.
std::int64_t BoundaryUs(const KeyFrame& key) { return std::max<std::int64_t>(key.dtsUs - 1000, 0); }

std::string CopyPartCommandLine(std::string_view source, std::string_view target, imagejob::DiscFormat format,
                                std::int64_t fromUs, std::optional<std::int64_t> toUs) {
  std::string line = runner::QuoteProgram(convertjob::kConvertTool);
  line += " -nostdin -hide_banner -v error -nostats -y";
  // Read from the start; the exact start after the input (see the header).
  line += " -i ";
  line += runner::QuoteArg(std::string("file:") + std::string(source));
  if (fromUs > 0) line += " -ss " + Seconds(fromUs);
  // -t is a length, not an end: from 9,959,000 to 20,000,000 gives "-ss 9.959000 -t 10.041000".
  if (toUs) line += " -t " + Seconds(*toUs - fromUs);
  // The question mark makes the sound optional, so a file without any is still copied.
  line += " -map 0:v -map 0:a? -c copy -f ";
  const std::string_view muxer = imagejob::Traits(format).muxer;
  line += muxer;
  // What ffmpeg's -target sets for the muxer: VCD's sectors at the disc's
  // fixed rate (75 sectors of 2,352 bytes a second) and its preload; an
  // SVCD's sectors (its rate follows the streams').
  if (muxer == "vcd") line += " -packetsize 2324 -muxrate 1411200 -muxpreload 0.44";
  else if (muxer == "svcd") line += " -packetsize 2324";
  line += " ";
  line += runner::QuoteArg(std::string("file:") + std::string(target));
  return line;
}

}  // namespace cuts

// Temporary stand-in: just enough of the conversion's rules for the main
// window to run and be tested against real tools. Replaced by the full
// implementation.
#include "ConvertJob.h"

#include <cmath>
#include <cstdlib>

#include "cmdline.h"

namespace convertjob {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void ReadRatio(std::string_view value, char separator, int& num, int& den) {
  const size_t at = value.find(separator);
  if (at == std::string_view::npos) return;
  num = std::atoi(std::string(value.substr(0, at)).c_str());
  den = std::atoi(std::string(value.substr(at + 1)).c_str());
}

double Rate(const Stream& s) { return s.rateDen > 0 ? static_cast<double>(s.rateNum) / s.rateDen : 0; }

std::optional<TvSystem> SystemOfRate(double rate) {
  if (std::fabs(rate - 25) < 0.01 || std::fabs(rate - 50) < 0.01) return TvSystem::Pal;
  if (std::fabs(rate - 24000.0 / 1001) < 0.01) return TvSystem::Film;
  if (std::fabs(rate - 24) < 0.01 || std::fabs(rate - 30) < 0.05 || std::fabs(rate - 30000.0 / 1001) < 0.01 ||
      std::fabs(rate - 60) < 0.05 || std::fabs(rate - 60000.0 / 1001) < 0.01)
    return TvSystem::Ntsc;
  return std::nullopt;
}

bool IsVcd(imagejob::DiscFormat format) {
  return format == imagejob::DiscFormat::Vcd11 || format == imagejob::DiscFormat::Vcd2;
}

}  // namespace

Sniffed SniffHeader(std::string_view b) {
  if (b.size() >= 4 && b.substr(0, 4) == std::string_view("\x00\x00\x01\xba", 4)) return Sniffed::MpegProgramStream;
  if (b.size() >= 8 && b.substr(4, 4) == "ftyp") return Sniffed::OtherVideoContainer;
  if (b.size() >= 4 && b.substr(0, 4) == "\x1a\x45\xdf\xa3") return Sniffed::OtherVideoContainer;
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "AVI ") return Sniffed::OtherVideoContainer;
  if (b.size() >= 3 && (b.substr(0, 3) == "FLV" || b.substr(0, 4) == "OggS")) return Sniffed::OtherVideoContainer;
  if (b.size() >= 189 && b[0] == 0x47 && b[188] == 0x47) return Sniffed::OtherVideoContainer;
  return Sniffed::Unknown;
}

std::string ProbeCommandLine(std::string_view path) {
  return std::string(kProbeTool) +
         " -v error -of default -show_entries "
         "format=format_name,duration:stream=codec_type,codec_name,width,height,sample_aspect_ratio,r_frame_rate,"
         "avg_frame_rate,bit_rate,sample_rate,channels " +
         runner::QuoteArg(path);
}

Probe ParseProbe(const std::vector<std::string>& lines) {
  Probe probe;
  Stream* stream = nullptr;
  for (const std::string& line : lines) {
    if (line == "[STREAM]") {
      probe.streams.emplace_back();
      stream = &probe.streams.back();
      continue;
    }
    if (line == "[/STREAM]") {
      stream = nullptr;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (stream == nullptr) {
      if (key == "format_name") probe.formatName = value, probe.readable = true;
      if (key == "duration") probe.durationSeconds = std::atof(value.c_str());
      continue;
    }
    if (key == "codec_type") stream->codecType = value;
    if (key == "codec_name") stream->codecName = value;
    if (key == "width") stream->width = std::atoi(value.c_str());
    if (key == "height") stream->height = std::atoi(value.c_str());
    if (key == "sample_aspect_ratio") ReadRatio(value, ':', stream->sarNum, stream->sarDen);
    if (key == "r_frame_rate") ReadRatio(value, '/', stream->rateNum, stream->rateDen);
    if (key == "avg_frame_rate") ReadRatio(value, '/', stream->avgNum, stream->avgDen);
    if (key == "bit_rate") stream->bitRate = std::atoll(value.c_str());
    if (key == "sample_rate") stream->sampleRate = std::atoi(value.c_str());
    if (key == "channels") stream->channels = std::atoi(value.c_str());
  }
  return probe;
}

Assessment Assess(const Probe& probe, imagejob::DiscFormat format) {
  Assessment a;
  if (!probe.readable) return a;
  const Stream* video = nullptr;
  const Stream* audio = nullptr;
  for (const Stream& s : probe.streams) {
    if (s.codecType == "video" && video == nullptr) video = &s;
    if (s.codecType == "audio" && audio == nullptr) audio = &s;
  }
  if (video == nullptr) {
    a.verdict = audio != nullptr ? Verdict::NoVideo : Verdict::PassThrough;
    return a;
  }
  a.system = SystemOfRate(Rate(*video));
  const bool vcd = IsVcd(format);
  std::string why;
  if (probe.formatName != "mpeg") why = "not an MPEG program stream";
  if (why.empty() && video->codecName != (vcd ? "mpeg1video" : "mpeg2video")) why = "video " + video->codecName;
  if (why.empty()) {
    const Target t = TargetFor(format, a.system.value_or(TvSystem::Pal));
    if (!a.system || video->width != t.width || video->height != t.height) why = "frame size or rate";
  }
  if (why.empty() && (audio == nullptr || audio->codecName != "mp2" || audio->sampleRate != 44100))
    why = "sound not MP2 at 44.1 kHz";
  a.verdict = why.empty() ? Verdict::Ready : Verdict::Convert;
  a.reason = why;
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
  t.system = system;
  const bool vcd = IsVcd(format);
  if (system == TvSystem::Pal) {
    t.width = vcd ? 352 : 480;
    t.height = vcd ? 288 : 576;
    t.rate = "25";
  } else {
    t.width = vcd ? 352 : 480;
    t.height = vcd ? 240 : 480;
    t.rate = system == TvSystem::Film && vcd ? "24000/1001" : "30000/1001";
    if (!vcd) t.system = TvSystem::Ntsc;
  }
  return t;
}

std::string ConvertedPath(std::string_view sourcePath, std::string_view outputFolder, imagejob::DiscFormat format,
                          imagejob::PathRules rules) {
  const std::string_view separators = rules == imagejob::PathRules::Windows ? "\\/:" : "/";
  const size_t slash = sourcePath.find_last_of(separators);
  std::string_view name = slash == std::string_view::npos ? sourcePath : sourcePath.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(outputFolder) + std::string(name) + (IsVcd(format) ? ".vcd.mpg" : ".svcd.mpg");
}

std::string TemporaryPath(std::string_view convertedPath) { return std::string(convertedPath) + ".part"; }

std::string ConvertCommandLine(std::string_view source, std::string_view temporaryPath, const Probe& probe,
                               const Target& target) {
  bool hasAudio = false;
  for (const Stream& s : probe.streams) hasAudio = hasAudio || s.codecType == "audio";
  const bool vcd = IsVcd(target.format);
  const std::string w = std::to_string(target.width);
  const std::string h = std::to_string(target.height);
  const std::string norm = target.system == TvSystem::Pal    ? "pal-"
                           : target.system == TvSystem::Film ? "film-"
                                                             : "ntsc-";
  std::string line(kConvertTool);
  line += " -nostdin -hide_banner -v error -nostats -progress pipe:1 -y -i " + runner::QuoteArg(source);
  if (!hasAudio) line += " -f lavfi -i anullsrc=r=44100:cl=stereo -shortest";
  line += " -map 0:v:0 -map " + std::string(hasAudio ? "0:a:0" : "1:a:0");
  line += " -vf \"scale=w='if(gte(dar,4/3)," + w + ",trunc(" + w + "*dar*3/4/2)*2)':h='if(gte(dar,4/3),trunc(" + h +
          "*4/3/dar/2)*2," + h + ")',pad=" + w + ":" + h + ":(ow-iw)/2:(oh-ih)/2,setdar=4/3\"";
  line += " -af aresample=async=1 -target " + norm + (vcd ? "vcd" : "svcd");
  line += " -f " + std::string(vcd ? "vcd" : "svcd") + " " + runner::QuoteArg(temporaryPath);
  return line;
}

ProgressReader::ProgressReader(double durationSeconds) : duration_(durationSeconds) {}

bool ProgressReader::Feed(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq == 0 || line.find(' ') < eq) return false;
  if (StartsWith(line, "out_time_us=")) done_ = std::atof(std::string(line.substr(eq + 1)).c_str()) / 1e6;
  if (line == "progress=end") ended_ = true;
  return true;
}

double ProgressReader::Fraction() const {
  if (ended_) return 1;
  if (duration_ <= 0) return 0;
  const double f = done_ / duration_;
  return f < 0 ? 0 : f > 1 ? 1 : f;
}

bool ProgressReader::Ended() const { return ended_; }

std::optional<double> ProgressReader::SecondsLeft(double secondsSpent) const {
  const double f = Fraction();
  if (f < 0.01 || secondsSpent < 1) return std::nullopt;
  return secondsSpent * (1 - f) / f;
}

DiscTime DiscTimeOfBin(std::uint64_t binBytes) {
  DiscTime t;
  t.sectors = (binBytes + 2351) / 2352;
  const std::uint64_t secs = (t.sectors + 74) / 75;
  t.minutes = static_cast<int>(secs / 60);
  t.seconds = static_cast<int>(secs % 60);
  t.fits74 = t.sectors <= 333000;
  t.fits80 = t.sectors <= 360000;
  return t;
}

}  // namespace convertjob

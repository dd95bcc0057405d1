// ffprobe's output as the conversion reads it, then the rules on what was
// read.
//
// Input: text cut at LF into ffprobe's lines.
//  - Reading and judging never crash and never throw.
//  - A stream count stays small; the numbers read are never negative.
//  - Each disc format's verdict is one of the four, a Convert comes with a
//    reason and the others without; a file is Ready only when it was read.
//  - The chosen system's target has the frame of its format and a rate;
//    ffmpeg's filter graph for it is there, ends in the disc's frame shape,
//    sets the rate of a motion picture (a cover is repeated at it, the black
//    picture is made at it), and holds none of the text read (only
//    lower-case names, numbers, the graph's punctuation and the cover's
//    timestamp expression).
//  - The whole text read as an input list splits into paths that, quoted
//    again, split into the same paths.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert/assess.h"
#include "convert/ffmpeg.h"
#include "convert/plan.h"
#include "convert/probe.h"
#include "convert/target.h"
#include "cmdline.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "probe: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::vector<std::string> paths = convertplan::SplitInputList(text);
  if (convertplan::SplitInputList(convertplan::ImageInputList(paths, {})) != paths) Fail("input list round trip");
  const convertjob::Probe probe = convertjob::ParseProbe(lines);
  if (probe.streams.size() > 256) Fail("too many streams");
  if (probe.durationSeconds < 0) Fail("negative duration");
  for (const convertjob::Stream& s : probe.streams)
    if (s.width < 0 || s.height < 0 || s.sarNum < 0 || s.rateNum < 0 || s.avgNum < 0 || s.bitRate < 0 ||
        s.sampleRate < 0 || s.channels < 0 || s.rotation <= -360 || s.rotation >= 360)
      Fail("a number out of range");
  std::vector<convertjob::Assessment> all;
  for (int f = 0; f < imagejob::kFormatCount; ++f) {
    const auto format = static_cast<imagejob::DiscFormat>(f);
    const convertjob::Assessment a = convertjob::Assess(probe, format);
    if (a.verdict == convertjob::Verdict::Convert && a.reason.empty()) Fail("Convert without a reason");
    if (a.verdict != convertjob::Verdict::Convert && !a.reason.empty()) Fail("a reason without Convert");
    if (a.verdict == convertjob::Verdict::Ready && !probe.readable) Fail("Ready without a reading");
    all.push_back(a);
    const convertjob::Target t = convertjob::TargetFor(format, convertjob::ChooseSystem(all));
    if (t.width != (f >= 2 ? 480 : 352) || t.rate.empty()) Fail("a target outside its format");
    const std::string line = convertjob::ConvertCommandLine("/in", "/out", probe, t);
    const std::vector<std::string> args = runner::SplitCommandLine(line);
    const auto vf = std::find(args.begin(), args.end(), "-vf");
    if (vf == args.end() || vf + 1 == args.end() || vf[1].find("setdar=4/3,format=yuv420p") == std::string::npos)
      Fail("no filter chain");
    std::string graph = vf[1];
    const convertjob::PictureSource picture = convertjob::PictureOf(probe);
    if (picture == convertjob::PictureSource::Cover) {
      const std::string repeat = "setpts=N/(" + t.rate + ")/TB";
      const size_t at = graph.find(repeat);
      if (at == std::string::npos) Fail("a cover not repeated at the disc's rate");
      graph.erase(at, repeat.size());
    } else if (picture != convertjob::PictureSource::Black && graph.find("fps=" + t.rate) == std::string::npos) {
      Fail("a motion picture without the disc's rate");
    }
    // The probe's texts choose among the program's own names; none of the
    // file's text reaches the filter graph.
    for (const char c : graph)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("=:,/_.()-").find(c) != std::string_view::npos))
        Fail("a character from the file in the filter graph");
  }
  return 0;
}

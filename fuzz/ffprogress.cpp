// ffmpeg's -progress output as the conversion reads it, and the sniffing of
// a file's first bytes.
//
// Input: the first byte sets the duration in seconds (0: unknown); the rest,
// cut at LF, is ffmpeg's lines; the whole input is also a file's first bytes.
//  - Reading never crashes and never throws.
//  - The fraction stays within 0..1 and only grows once the end is read;
//    after "progress=end" it is 1 and the end stays read.
//  - A line that holds no '=' is never taken for progress.
//  - The time left is never negative.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "convert/ffmpeg.h"
#include "convert/sniff.h"

namespace {
[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "ffprogress: %s\n  line: %.*s\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  (void)convertjob::SniffHeader(all);
  if (size == 0) return 0;
  convertjob::ProgressReader reader(static_cast<double>(data[0]));
  const std::string_view text = all.substr(1);
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const bool wasEnded = reader.Ended();
    const bool progress = reader.Feed(line);
    if (progress && line.find('=') == std::string_view::npos) Fail("progress without '='", line);
    const double f = reader.Fraction();
    if (!(f >= 0 && f <= 1)) Fail("fraction outside 0..1", line);
    if (wasEnded && !reader.Ended()) Fail("the end was forgotten", line);
    if (reader.Ended() && f != 1) Fail("ended below 1", line);
    const auto left = reader.SecondsLeft(10);
    if (left && !(*left >= 0)) Fail("negative time left", line);
  }
  return 0;
}

// The recorder's progress lines, as the burn window's log receives them.
//
// Input: the first byte's lowest bit is the fixating flag at the start; the
// rest, cut at LF, is the log's lines in order, read one after the other with
// the flag carried along as during one burn.
//  - Reading never crashes and never throws (it is noexcept: a throw ends the
//    run).
//  - The maximum and position it gives lie within 0 .. 2147483647, and are
//    exactly those of a plain reading of the rules below.
//  - The fixating flag, once set, stays set, and nothing is read after it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "convert/burn.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "progress: %s\n  line: %.*s\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}

// The digits of a text as a decimal number in 0 .. 2147483647, compared as
// text so that no arithmetic can overflow.
std::optional<long long> PlainDigits(std::string_view text) {
  std::string digits;
  bool any = false;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    any = true;
    if (digits.empty() && c == '0') continue;
    digits += c;
  }
  if (!any) return std::nullopt;
  if (digits.size() > 10 || (digits.size() == 10 && digits > "2147483647")) return std::nullopt;
  return digits.empty() ? 0 : std::stoll(digits);
}

// A progress line: no "Total bytes" or "Writing  time", and its first colon
// before its first "of" before its first "written". Total between "of" and
// "written", done count between the colon and "of".
std::optional<burnjob::Progress> PlainReading(std::string_view line, bool& fixating) {
  const auto has = [line](std::string_view word) { return line.find(word) != std::string_view::npos; };
  if (has("Fixating")) fixating = true;
  if (has("Total bytes") || has("Writing  time") || !has("written") || fixating) return std::nullopt;
  const size_t colon = line.find(':'), of = line.find("of"), written = line.find("written");
  if (colon == std::string_view::npos || of == std::string_view::npos) return std::nullopt;
  if (!(colon < of && of < written)) return std::nullopt;
  const auto total = PlainDigits(line.substr(of + 2, written - (of + 2)));
  const auto done = PlainDigits(line.substr(colon + 1, of - (colon + 1)));
  if (!total || !done) return std::nullopt;
  return burnjob::Progress{static_cast<int32_t>(*total), static_cast<int32_t>(*done)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool fixating = data[0] & 1;
  bool plainFixating = fixating;
  const std::string_view log(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t start = 0;
  while (start <= log.size()) {
    const size_t end = std::min(log.find('\n', start), log.size());
    const std::string_view line = log.substr(start, end - start);
    start = end + 1;

    const bool wasFixating = fixating;
    const std::optional<burnjob::Progress> got = burnjob::ReadProgressLine(line, fixating);
    const std::optional<burnjob::Progress> plain = PlainReading(line, plainFixating);
    if (wasFixating && !fixating) Fail("the fixating flag was cleared", line);
    if (fixating != plainFixating) Fail("the fixating flag differs from a plain reading", line);
    if (got.has_value() != plain.has_value()) Fail("read a line differently from a plain reading", line);
    if (!got) continue;
    if (got->maximum < 0 || got->position < 0) Fail("a count below 0", line);
    if (got->maximum != plain->maximum || got->position != plain->position)
      Fail("counts differ from a plain reading", line);
  }
  return 0;
}

#pragma once
// Runs the line cutter over a list of reads and checks what it delivers
// against a byte-at-a-time model of the cutting rules and against the same
// bytes given in one read. Used by the unit tests and by fuzz_linecutter.

#include <string>
#include <string_view>
#include <vector>

#include "linecutter.h"

namespace linecutter_check {

struct Delivery {
  std::string text;
  TOutputType type;
  bool operator==(const Delivery&) const = default;
};

inline std::string Describe(const std::vector<Delivery>& deliveries) {
  std::string out;
  for (const Delivery& d : deliveries) {
    out += d.type == otEntireLine ? "E[" : "B[";
    for (const char c : d.text) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 && u < 0x7f) {
        out += c;
      } else {
        static const char hex[] = "0123456789abcdef";
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 15];
      }
    }
    out += "] ";
  }
  return out;
}

// Feeds every read to one cutter, then finishes it.
inline std::vector<Delivery> Cut(const std::vector<std::string_view>& reads) {
  std::vector<Delivery> out;
  runner::LineCutter cutter;
  const auto emit = [&out](std::string_view text, TOutputType type) { out.push_back({std::string(text), type}); };
  for (const std::string_view read : reads) cutter.Feed(read, emit);
  cutter.Finish(emit);
  return out;
}

// The rules as plainly as they can be written, one byte at a time.
inline std::vector<Delivery> Model(const std::vector<std::string_view>& reads) {
  std::vector<Delivery> out;
  std::string line;
  size_t shown = 0;  // the line's length when it was last delivered; 0: not yet
  bool afterCR = false;
  for (const std::string_view read : reads) {
    bool extended = false;
    for (const char c : read) {
      if (c == '\0') continue;
      const bool joinsCR = afterCR && c == '\n';
      afterCR = false;
      if (joinsCR) continue;
      if (c == '\r' || c == '\n') {
        out.push_back({line, otEntireLine});
        line.clear();
        shown = 0;
        extended = false;
        afterCR = c == '\r';
      } else {
        line += c;
        extended = true;
      }
    }
    // Again only once it has doubled; the new text waits otherwise.
    if (extended && (shown == 0 || line.size() >= 2 * shown)) {
      out.push_back({line, otBeginningOfLine});
      shown = line.size();
    }
  }
  // At the end: what waited, then the line once more.
  if (line.size() > shown) out.push_back({line, otBeginningOfLine});
  if (!line.empty()) out.push_back({line, otBeginningOfLine});
  return out;
}

// The text after the last line end, NULs dropped.
inline std::string UnfinishedTail(std::string_view bytes) {
  const size_t end = bytes.find_last_of("\r\n");
  const std::string_view tail = end == std::string_view::npos ? bytes : bytes.substr(end + 1);
  std::string out;
  for (const char c : tail)
    if (c != '\0') out += c;
  return out;
}

inline std::vector<std::string> EntireLines(const std::vector<Delivery>& deliveries) {
  std::vector<std::string> out;
  for (const Delivery& d : deliveries)
    if (d.type == otEntireLine) out.push_back(d.text);
  return out;
}

// Empty when every property holds; otherwise what went wrong.
inline std::string Check(const std::vector<std::string_view>& reads) {
  std::string all;
  for (const std::string_view read : reads) all += read;
  const std::vector<Delivery> got = Cut(reads);
  const std::vector<Delivery> whole = Cut({std::string_view(all)});
  const auto fail = [&](const char* what) {
    return std::string(what) + "\n  got:   " + Describe(got) + "\n  model: " + Describe(Model(reads)) +
           "\n  whole: " + Describe(whole);
  };

  if (EntireLines(got) != EntireLines(whole)) return fail("entire lines differ from those of one read");
  for (const Delivery& d : got)
    if (d.text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return fail("a delivered text holds CR, LF or NUL");
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i].type != otBeginningOfLine) continue;
    // The line that follows: the next entire line, or else the last delivery.
    size_t next = i + 1;
    while (next < got.size() && got[next].type != otEntireLine) ++next;
    const std::string& follows = next < got.size() ? got[next].text : got.back().text;
    if (follows.compare(0, got[i].text.size(), got[i].text) != 0)
      return fail("a beginning of a line is not a prefix of the line that follows");
  }
  const std::string tail = UnfinishedTail(all);
  if (!tail.empty() && (got.empty() || got.back() != Delivery{tail, otBeginningOfLine}))
    return fail("the unfinished text is not delivered at the end");
  if (tail.empty() && !got.empty() && got.back().type != otEntireLine)
    return fail("a beginning of a line is delivered at the end without unfinished text");
  if (got != Model(reads)) return fail("deliveries differ from the model");
  return {};
}

// Several jobs on one cutter, each closed by Finish: each job delivers what
// it would deliver on a cutter of its own. Empty when it does.
inline std::string CheckJobs(const std::vector<std::vector<std::string_view>>& jobs) {
  runner::LineCutter cutter;
  std::vector<Delivery> got;
  const auto emit = [&got](std::string_view text, TOutputType type) { got.push_back({std::string(text), type}); };
  for (const auto& job : jobs) {
    got.clear();
    for (const std::string_view read : job) cutter.Feed(read, emit);
    cutter.Finish(emit);
    if (cutter.HasUnfinishedLine()) return "an unfinished line is left after Finish";
    const std::vector<Delivery> alone = Cut(job);
    if (got != alone)
      return "a job after another delivers differently\n  got:   " + Describe(got) + "\n  alone: " + Describe(alone);
  }
  return {};
}

}  // namespace linecutter_check

/*
 * Turns the facts of a conversion into a small text record and back, and judges from it whether a
 * file already at a converted path can be used again. SampleInto condenses a file's content
 * through a reader the caller supplies and RulesDigest a command line; OriginText stores such
 * digests, ParseOrigin reads them and JudgeFound compares them with fresh ones. Nothing here opens
 * a file or keeps state between calls. Computing a digest differently would make existing records
 * stop matching.
 */
#include "convert/record.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "convert/names.h"
#include "convert/parse.h"

namespace convertsteps {

namespace {

// Takes the running hash so that pieces can be chained. Chaining leaves no trace of where a piece
// ends, hence the separators its callers add.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast a byte from 0x80 up would be sign-extended where char is signed, and
    // digests would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The record's first line: this version's, and the earlier one's, whose
// source line holds the path as it is.
constexpr std::string_view kRecordHeader = "torvane-conversion 2";
constexpr std::string_view kFirstRecordHeader = "torvane-conversion 1";

// A path on one line of the record: a backslash doubled, a control byte or a
// byte outside valid UTF-8 as \xHH; any other character as it is.
std::string EscapedPath(std::string_view path) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    const auto byte = static_cast<unsigned char>(path[i]);
    char32_t codePoint = 0;
    // A length of 0 marks a byte that starts no valid character. It is escaped alone and the scan
    // goes on at the next byte, so a valid character after it stays readable.
    const std::size_t length = byte >= 0x80 ? convertjob::DecodeUtf8(path.substr(i), codePoint) : 1;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F || length == 0) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out.append(path, i, length);
      i += length;
      continue;
    }
    ++i;
  }
  return out;
}

// Undoes EscapedPath. A backslash that starts neither of its two forms makes the whole text
// unreadable, and ParseOrigin then gives no record.
std::optional<std::string> UnescapedPath(std::string_view text) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    // Two characters must follow the x: for \x4 alone, i + 3 equals the size of 3, and nothing is
    // read past the end.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    const int high = digit(text[i + 2]), low = digit(text[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return out;
}

}  // namespace

// The separator makes the border count: ab and c hash as ab|c, a and bc as a|bc. Earlier records
// hold this digest, so its result has to stay the same.
std::string SampleDigest(std::string_view head, std::string_view tail) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  hash = Fnv1a(hash, head);
  hash = Fnv1a(hash, "|");
  hash = Fnv1a(hash, tail);
  return Hex(hash);
}

std::vector<std::uint64_t> SampleOffsets(std::uint64_t size) {
  constexpr std::uint64_t kBlock = kSampleBytes;
  constexpr std::uint64_t kBlocks = kSampleBlocks;
  std::vector<std::uint64_t> offsets;
  if (size <= kBlock * kBlocks) {
    // A file of 150000 bytes gives 0, 65536 and 131072, with 18928 bytes in the last block. An
    // empty one gets the offset 0 below, so SampleInto has a first block.
    for (std::uint64_t at = 0; at < size; at += kBlock) offsets.push_back(at);
    if (offsets.empty()) offsets.push_back(0);
    return offsets;
  }
  // i * span / (blocks - 1) without overflowing for any size.
  const std::uint64_t span = size - kBlock;
  // Dividing first keeps the products small: i * rest is at most 15 * 14. For 2000000 bytes span
  // is 1934464, step 128964 and rest 4; the last offset is 15 * 128964 + 60 / 15 = 1934464,
  // exactly one block before the end.
  const std::uint64_t step = span / (kBlocks - 1), rest = span % (kBlocks - 1);
  for (std::uint64_t i = 0; i < kBlocks; ++i) offsets.push_back(i * step + i * rest / (kBlocks - 1));
  return offsets;
}

std::string SpreadDigest(const std::vector<std::string_view>& blocks) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::string_view block : blocks) {
    hash = Fnv1a(hash, block);
    hash = Fnv1a(hash, "|");
  }
  return Hex(hash);
}

// Needs stamp.size set beforehand. Both digests are cleared first, so a failed read cannot leave
// those of an earlier call.
void SampleInto(FileStamp& stamp, const BlockReader& read) {
  stamp.sample.clear();
  stamp.headTail.clear();
  const std::vector<std::uint64_t> offsets = SampleOffsets(stamp.size);
  std::vector<std::string> blocks;
  blocks.reserve(offsets.size());
  for (const std::uint64_t at : offsets) {
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kSampleBytes, stamp.size - at));
    std::optional<std::string> block = read(at, length);
    if (!block || block->size() != length) return;
    blocks.push_back(std::move(*block));
  }
  const std::vector<std::string_view> views(blocks.begin(), blocks.end());
  stamp.sample = SpreadDigest(views);
  // The earlier versions' digest: the first kSampleBytes, and the last ones
  // of a larger file (for a file of at most kSampleBlocks blocks these run
  // across the last two).
  std::string whole;
  std::string_view head = blocks.front(), tail;
  if (stamp.size > kSampleBytes) {
    if (stamp.size <= std::uint64_t{kSampleBytes} * kSampleBlocks) {
      for (const std::string& block : blocks) whole += block;
      // This view points into whole, which therefore lives outside the branch. At 150000 bytes it
      // starts at 84464, inside the second block.
      tail = std::string_view(whole).substr(whole.size() - kSampleBytes);
    } else {
      tail = blocks.back();
    }
  }
  stamp.headTail = SampleDigest(head, tail);
}

std::string RecordPath(std::string_view convertedPath) { return std::string(convertedPath) + ".torvane"; }

// Digests the text as it stands, so the line has to be built the same way for judging as for the
// record; Steps uses ConvertLine for both.
std::string RulesDigest(std::string_view convertCommandLine) {
  return Hex(Fnv1a(0xcbf29ce484222325ULL, convertCommandLine));
}

// Writes each key that ParseOrigin requires; one dropped here would make new records unreadable.
// The path is escaped because a line end in it would split its line.
std::string OriginText(const Origin& origin) {
  std::string text(kRecordHeader);
  text += "\nsource=" + EscapedPath(origin.source);
  text += "\nsource-size=" + std::to_string(origin.sourceStamp.size);
  text += "\nsource-time=" + std::to_string(origin.sourceStamp.modifiedMs);
  text += "\nsource-sample=" + origin.sourceStamp.sample;
  text += "\nsystem=" + std::string(convertjob::SystemName(origin.system));
  text += "\nrules=" + origin.rules;
  text += "\nsize=" + std::to_string(origin.convertedSize);
  text += "\ntime=" + std::to_string(origin.convertedModifiedMs);
  text += "\n";
  return text;
}

// Skips lines with an unknown key or no equals sign; a repeated key takes its last value. One
// required value that cannot be read voids the whole record.
std::optional<Origin> ParseOrigin(std::string_view text) {
  std::string_view first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  const bool escaped = first == kRecordHeader;
  if (!escaped && text.substr(0, kFirstRecordHeader.size()) != kFirstRecordHeader) return std::nullopt;
  Origin o;
  o.sourceStamp.exists = true;
  o.headTailSample = !escaped;
  // One bit for each of the eight keys, 255 together. A record without its time line ends with 127
  // and is refused.
  unsigned seen = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    if (key == "source") {
      if (escaped) {
        std::optional<std::string> path = UnescapedPath(value);
        if (!path) return std::nullopt;
        o.source = std::move(*path);
      } else {
        o.source = std::string(value);
      }
      seen |= 1U;
    } else if (key == "source-size") {
      const auto n = convertjob::ParseNumber<std::uint64_t>(value);
      if (!n) return std::nullopt;
      o.sourceStamp.size = *n;
      seen |= 2U;
    } else if (key == "source-time") {
      const auto n = convertjob::ParseNumber<std::int64_t>(value);
      if (!n) return std::nullopt;
      o.sourceStamp.modifiedMs = *n;
      seen |= 4U;
    } else if (key == "source-sample") {
      o.sourceStamp.sample = std::string(value);
      seen |= 8U;
    } else if (key == "system") {
      const auto s = convertjob::SystemNamed(value);
      if (!s) return std::nullopt;
      o.system = *s;
      seen |= 16U;
    } else if (key == "rules") {
      o.rules = std::string(value);
      seen |= 32U;
    } else if (key == "size") {
      const auto n = convertjob::ParseNumber<std::uint64_t>(value);
      if (!n) return std::nullopt;
      o.convertedSize = *n;
      seen |= 64U;
    } else if (key == "time") {
      const auto n = convertjob::ParseNumber<std::int64_t>(value);
      if (!n) return std::nullopt;
      o.convertedModifiedMs = *n;
      seen |= 128U;
    }
  }
  if (seen != 255U || o.source.empty()) return std::nullopt;
  return o;
}

// The first test that fails gives the answer, so whose file it is comes before how current it is.
// Steps::Checked relies on that: it passes PAL and empty rules and acts only on Foreign and
// OtherSource.
Found JudgeFound(const FileStamp& converted, const std::optional<Origin>& record, std::string_view source,
                 const FileStamp& sourceStamp, convertjob::TvSystem system, std::string_view rules,
                 imagejob::PathRules pathRules) {
  if (!converted.exists) return Found::Absent;
  // Another size: another file. The same size at another time: Torvane's
  // file copied or touched without its time kept.
  if (!record || record->convertedSize != converted.size) return Found::Foreign;
  if (!imagejob::SamePath(record->source, source, pathRules)) return Found::OtherSource;
  // A record of an earlier version holds the digest of the head and the
  // tail only, which the stamp has too.
  const std::string& sample = record->headTailSample ? sourceStamp.headTail : sourceStamp.sample;
  if (!sourceStamp.exists || record->sourceStamp.size != sourceStamp.size ||
      record->sourceStamp.modifiedMs != sourceStamp.modifiedMs || record->sourceStamp.sample != sample)
    return Found::Outdated;
  if (record->convertedModifiedMs != converted.modifiedMs) return Found::Touched;
  if (record->system != system) return Found::OtherSystem;
  if (record->rules != rules) return Found::OtherRules;
  return Found::Reuse;
}

}  // namespace convertsteps

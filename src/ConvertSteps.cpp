/*
 * Turns the making of a disc image into a chain of events and actions: the caller carries out the
 * returned actions and reports each result through the matching method, which returns what comes
 * next. The path runs from looking at and probing each input, through the plan, the ffmpeg version
 * check and the choice of output names, to one question, the conversions one at a time and the
 * image command. phase_ says which result is awaited, and a result that comes in another phase
 * gives no actions. next_ is the shared cursor, over paths_ while looking and over work_
 * afterwards. The first half builds and reads the small text record kept for a converted file,
 * whose digests decide whether that file can be used again.
 */
#include "ConvertSteps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "cmdline.h"

namespace convertsteps {

namespace {

// Chooses both the file suffix in CandidatePath and the sector rate in AskNow, so the two stay in
// step for SVCD and HQVCD.
bool IsSvcdLike(imagejob::DiscFormat format) {
  return format == imagejob::DiscFormat::Svcd || format == imagejob::DiscFormat::Hqvcd;
}

// Takes the running hash, so several pieces can be chained into one digest. The cast keeps a byte
// from 0x80 up from being sign-extended into the upper bits, which would give other digests where
// char is signed. The multiplication wraps at 64 bits, as FNV expects.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Sixteen digits with leading zeros, and one char for the terminator, so digests have one length
// and compare as plain text.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Accepts a number only when it fills the whole text: "12" passes, while "", "12x", " 12" and a
// value too large for T give nullopt. ParseOrigin relies on this to reject a damaged record.
template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// These words are stored in the record and read back by SystemNamed. Changing one here alone would
// make ParseOrigin reject the records written with it.
std::string_view SystemName(convertjob::TvSystem system) {
  switch (system) {
    case convertjob::TvSystem::Pal:
      return "pal";
    case convertjob::TvSystem::Film:
      return "film";
    case convertjob::TvSystem::Ntsc:
      break;
  }
  return "ntsc";
}

std::optional<convertjob::TvSystem> SystemNamed(std::string_view name) {
  if (name == "pal") return convertjob::TvSystem::Pal;
  if (name == "ntsc") return convertjob::TvSystem::Ntsc;
  if (name == "film") return convertjob::TvSystem::Film;
  return std::nullopt;
}

// Skips cover pictures, so a sound file with a cover gives nullptr. The pointer goes into the
// probe's own vector and holds only as long as that is unchanged.
const convertjob::Stream* FirstVideo(const convertjob::Probe& probe) {
  for (const convertjob::Stream& s : probe.streams)
    if (s.codecType == "video" && !s.attachedPicture) return &s;
  return nullptr;
}

Action Make(Action::Kind kind) {
  Action a;
  a.kind = kind;
  return a;
}

Action MakeNote(Note note, std::string path = {}, std::string other = {}, std::uint64_t number = 0) {
  Action a = Make(Action::Kind::Note);
  a.note = note;
  a.path = std::move(path);
  a.other = std::move(other);
  a.number = number;
  return a;
}

Action MakeEnd(bool finish) {
  Action a = Make(Action::Kind::End);
  a.finish = finish;
  return a;
}

Action MakeReport(Problem problem, std::string path, std::string detail) {
  Action a = Make(Action::Kind::Report);
  a.problem = problem;
  a.path = std::move(path);
  a.text = std::move(detail);
  return a;
}

void Append(std::vector<Action>& to, std::vector<Action> more) {
  for (Action& a : more) to.push_back(std::move(a));
}

// The record's first line: this version's, and the earlier one's, whose
// source line holds the path as it is.
constexpr std::string_view kRecordHeader = "torvane-conversion 2";
// The earlier format is still read, so that its converted files are recognised. New records are
// written with kRecordHeader only.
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
    // The length is 1 for ASCII, the whole sequence for valid UTF-8, and 0 for a byte that starts
    // none. The bytes C3 A9 are copied together as one character, while a lone A9 gives 0 and
    // becomes \xa9.
    const std::size_t length = byte >= 0x80 ? convertjob::DecodeUtf8(path.substr(i), codePoint) : 1;
    // Doubling the backslash keeps the text reversible: without it, a path that really contains
    // "\x41" would read back as "A".
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F || length == 0) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out.append(path, i, length);
      // Moves past the whole character; the ++i below serves only the branches that used up one
      // byte.
      i += length;
      continue;
    }
    ++i;
  }
  return out;
}

// The inverse of EscapedPath: "a\\b\x0ac" becomes a, backslash, b, newline, c. An unknown or
// cut-off escape gives nullopt, and ParseOrigin then drops the record instead of comparing a wrong
// path.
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
    // An \xHH escape needs three more characters after the backslash. The length test comes first,
    // so that text[i + 1] is not read beyond the end.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    const int high = digit(text[i + 2]), low = digit(text[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Skips the x and both digits; the loop's own ++i takes the backslash.
    i += 3;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- origins

std::string SampleDigest(std::string_view head, std::string_view tail) {
  // The start value is the same in SampleDigest, SpreadDigest and RulesDigest. Changing it would
  // make the digests in existing records stop matching.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  hash = Fnv1a(hash, head);
  // The bar marks where the head ends: "ab" with "c" feeds "ab|c", and "a" with "bc" feeds "a|bc",
  // which would otherwise be the same bytes.
  hash = Fnv1a(hash, "|");
  hash = Fnv1a(hash, tail);
  return Hex(hash);
}

// The offsets rise from 0. A small file is covered completely, block after block, the last one
// possibly short; a larger one gets kSampleBlocks full blocks spread evenly, the last ending
// exactly at the file's end. Writer and checker must use the same offsets, or unchanged sources
// would look changed.
std::vector<std::uint64_t> SampleOffsets(std::uint64_t size) {
  constexpr std::uint64_t kBlock = kSampleBytes;
  constexpr std::uint64_t kBlocks = kSampleBlocks;
  std::vector<std::uint64_t> offsets;
  if (size <= kBlock * kBlocks) {
    for (std::uint64_t at = 0; at < size; at += kBlock) offsets.push_back(at);
    // An empty file still gets one block, of length 0, so SampleInto can rely on blocks.front().
    if (offsets.empty()) offsets.push_back(0);
    return offsets;
  }
  // i * span / (blocks - 1) without overflowing for any size.
  const std::uint64_t span = size - kBlock;
  // Splitting span into quotient and remainder gives the same result as i * span / (kBlocks - 1)
  // rounded down, while i * rest stays small. With five blocks and a span of 10, step is 2 and
  // rest is 2, and the offsets are 0, 2, 5, 7 and 10.
  const std::uint64_t step = span / (kBlocks - 1), rest = span % (kBlocks - 1);
  for (std::uint64_t i = 0; i < kBlocks; ++i) offsets.push_back(i * step + i * rest / (kBlocks - 1));
  return offsets;
}

// Each block is followed by a bar, the last one too, so block borders and block order both count
// in the digest.
std::string SpreadDigest(const std::vector<std::string_view>& blocks) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::string_view block : blocks) {
    hash = Fnv1a(hash, block);
    hash = Fnv1a(hash, "|");
  }
  return Hex(hash);
}

// Needs stamp.size to be set already, since offsets and lengths come from it. Both digests are
// cleared first, so a failed read leaves them empty rather than stale, and an empty digest does
// not match a record that holds one.
void SampleInto(FileStamp& stamp, const BlockReader& read) {
  stamp.sample.clear();
  stamp.headTail.clear();
  const std::vector<std::uint64_t> offsets = SampleOffsets(stamp.size);
  std::vector<std::string> blocks;
  blocks.reserve(offsets.size());
  for (const std::uint64_t at : offsets) {
    // The subtraction cannot wrap: an offset is below the size, or is 0 for an empty file. Only
    // the last block of a small file comes out shorter than kSampleBytes.
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kSampleBytes, stamp.size - at));
    std::optional<std::string> block = read(at, length);
    // A short block counts as a failure too, for instance when the file shrank after its size was
    // taken. A digest of fewer bytes would describe another file.
    if (!block || block->size() != length) return;
    blocks.push_back(std::move(*block));
  }
  // The views point into the strings of blocks, which must not be changed or moved while they are
  // in use.
  const std::vector<std::string_view> views(blocks.begin(), blocks.end());
  stamp.sample = SpreadDigest(views);
  // The earlier versions' digest: the first kSampleBytes, and the last ones
  // of a larger file (for a file of at most kSampleBlocks blocks these run
  // across the last two).
  std::string whole;
  // The tail stays empty for a file of at most kSampleBytes, whose only block is already the head.
  std::string_view head = blocks.front(), tail;
  if (stamp.size > kSampleBytes) {
    if (stamp.size <= std::uint64_t{kSampleBytes} * kSampleBlocks) {
      // The blocks of a small file lie back to back, so joined they are the whole file. With two
      // and a half blocks, the tail is the second half of the second block and the short third
      // one.
      for (const std::string& block : blocks) whole += block;
      tail = std::string_view(whole).substr(whole.size() - kSampleBytes);
    } else {
      // SampleOffsets puts the last block at size - kSampleBytes, so it is exactly the tail.
      tail = blocks.back();
    }
  }
  stamp.headTail = SampleDigest(head, tail);
}

// The suffix goes after the full name, so "clip.vcd.mpg" has its record in "clip.vcd.mpg.torvane"
// in the same folder.
std::string RecordPath(std::string_view convertedPath) { return std::string(convertedPath) + ".torvane"; }

// Hashes the complete command line, so a change to any option, path or rate in it makes an earlier
// result count as made by other rules.
std::string RulesDigest(std::string_view convertCommandLine) {
  return Hex(Fnv1a(0xcbf29ce484222325ULL, convertCommandLine));
}

// Writes the eight keys that ParseOrigin insists on; a key added or renamed here must be matched
// there. Only the source path is escaped, since it could contain a line break that would split its
// line.
std::string OriginText(const Origin& origin) {
  std::string text(kRecordHeader);
  text += "\nsource=" + EscapedPath(origin.source);
  text += "\nsource-size=" + std::to_string(origin.sourceStamp.size);
  text += "\nsource-time=" + std::to_string(origin.sourceStamp.modifiedMs);
  text += "\nsource-sample=" + origin.sourceStamp.sample;
  text += "\nsystem=" + std::string(SystemName(origin.system));
  text += "\nrules=" + origin.rules;
  text += "\nsize=" + std::to_string(origin.convertedSize);
  text += "\ntime=" + std::to_string(origin.convertedModifiedMs);
  text += "\n";
  return text;
}

// Reads both record formats. The keys may come in any order, a repeated key takes its last value,
// and unknown keys and lines without '=' are skipped. A missing key or a malformed number, system
// or escape makes the whole record nullopt, which JudgeFound treats like having no record.
std::optional<Origin> ParseOrigin(std::string_view text) {
  std::string_view first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  const bool escaped = first == kRecordHeader;
  if (!escaped && text.substr(0, kFirstRecordHeader.size()) != kFirstRecordHeader) return std::nullopt;
  Origin o;
  o.sourceStamp.exists = true;
  // In the earlier format source-sample is the digest of head and tail, so the flag tells
  // JudgeFound which digest of the stamp to compare with.
  o.headTailSample = !escaped;
  // One bit for each required key, so that a repeated key cannot stand in for a missing one.
  unsigned seen = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line without a line break this lies beyond the text, which ends the loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Splits at the first '=' only, so "source=a=b.mp4" keeps the path "a=b.mp4" whole.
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
      const auto n = Number<std::uint64_t>(value);
      if (!n) return std::nullopt;
      o.sourceStamp.size = *n;
      seen |= 2U;
    } else if (key == "source-time") {
      const auto n = Number<std::int64_t>(value);
      if (!n) return std::nullopt;
      o.sourceStamp.modifiedMs = *n;
      seen |= 4U;
    } else if (key == "source-sample") {
      o.sourceStamp.sample = std::string(value);
      seen |= 8U;
    } else if (key == "system") {
      const auto s = SystemNamed(value);
      if (!s) return std::nullopt;
      o.system = *s;
      seen |= 16U;
    } else if (key == "rules") {
      o.rules = std::string(value);
      seen |= 32U;
    } else if (key == "size") {
      const auto n = Number<std::uint64_t>(value);
      if (!n) return std::nullopt;
      o.convertedSize = *n;
      seen |= 64U;
    } else if (key == "time") {
      const auto n = Number<std::int64_t>(value);
      if (!n) return std::nullopt;
      o.convertedModifiedMs = *n;
      seen |= 128U;
    }
  }
  // 255 is the sum of the eight bits 1 to 128: every key was seen at least once.
  if (seen != 255U || o.source.empty()) return std::nullopt;
  return o;
}

// The first difference found decides, and the order matters. Ownership comes first, since Steps
// refuses Foreign and OtherSource files but replaces those of the later results. System and rules
// come last, because Checked calls this with a placeholder system and empty rules and must still
// learn about ownership.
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
  // Size, time and digest must all agree. A source whose time alone changed counts as outdated
  // even if its bytes are the same, and so does a source that is gone.
  if (!sourceStamp.exists || record->sourceStamp.size != sourceStamp.size ||
      record->sourceStamp.modifiedMs != sourceStamp.modifiedMs || record->sourceStamp.sample != sample)
    return Found::Outdated;
  // The size matched above, so only the time differs. This is told before a difference in system
  // or rules, which is then not reported.
  if (record->convertedModifiedMs != converted.modifiedMs) return Found::Touched;
  if (record->system != system) return Found::OtherSystem;
  if (record->rules != rules) return Found::OtherRules;
  return Found::Reuse;
}

// ---------------------------------------------------------------- ffmpeg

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
    // Reads the leading digits only. "2023-08-10-git" gives 2023, which the limit of 100 below
    // rejects, and "N-112345" has no digit in front and fails at once.
    auto r = std::from_chars(p, end, v.major);
    // Builds from git name a date ("2023-08-10-git-...") or a commit count ("N-112345-g...").
    if (r.ec != std::errc() || r.ptr == p || v.major > 100) return std::nullopt;
    // Whatever follows the minor number is ignored. A dot without a number after it counts as
    // minor 0.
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

// ---------------------------------------------------------------- describe

std::string Describe(const Action& a) {
  // Describe writes an action as one line of text. These three tables are indexed by the enums'
  // numeric values, so a new enumerator needs its word at the same position, or a lookup gives the
  // wrong word or runs past the end.
  static constexpr std::string_view kFound[] = {"absent",      "reuse",        "outdated",     "touched",
                                                "other-rules", "other-system", "other-source", "foreign"};
  static constexpr std::string_view kProblems[] = {"unreadable", "no-picture", "no-decoder", "no-ffprobe",  "no-ffmpeg",
                                                   "old-ffmpeg", "foreign",    "failed",     "not-in-place"};
  static constexpr std::string_view kNotes[] = {"converting", "converted", "used-again", "failed-code",
                                                "more-lines", "disc-time", "over-80",    "over-74"};
  std::string d;
  switch (a.kind) {
    case Action::Kind::Look:
      return "look " + a.path + (a.sniff ? " (first bytes)" : "");
    case Action::Kind::Probe:
      return "probe " + a.path;
    case Action::Kind::CheckVersion:
      return "ffmpeg -version";
    case Action::Kind::CheckFound:
      return "find " + a.path;
    case Action::Kind::Ask: {
      // An Ask action must carry its question, as AskNow sets it; it is dereferenced without a
      // test.
      const Question& q = *a.question;
      d = "ask ";
      d += SystemName(q.system);
      if (q.systemFixed) d += " fixed";
      if (q.offerAsTheyAre) d += " as-they-are";
      if (!q.canConvert) d += " no-ffmpeg";
      d += " " + std::to_string(q.discSectors);
      for (const AskedFile& f : q.files) {
        d += " | " + f.source + " -> " + f.converted;
        if (f.imagerTakesIt) d += " (takes it)";
        if (f.picture == convertjob::PictureSource::Cover) d += " (cover)";
        else if (f.picture == convertjob::PictureSource::Black) d += " (black)";
        // The pair is PAL first, then NTSC or film, as in " [reuse/other-system]". It is left out
        // when neither system has a file.
        if (f.foundPal != Found::Absent || f.foundNtsc != Found::Absent) {
          d += " [";
          d += kFound[static_cast<int>(f.foundPal)];
          d += "/";
          d += kFound[static_cast<int>(f.foundNtsc)];
          d += "]";
        }
      }
      return d;
    }
    case Action::Kind::Convert:
      return "convert " + a.path + " -> " + a.other;
    case Action::Kind::Progress: {
      char text[32];
      std::snprintf(text, sizeof text, "progress %.2f", a.fraction);
      return text;
    }
    case Action::Kind::ToolLine:
      return "line " + a.text;
    case Action::Kind::Note:
      d = "note ";
      d += kNotes[static_cast<int>(a.note)];
      if (!a.path.empty()) d += " " + a.path;
      if (!a.other.empty()) d += " " + a.other;
      // Only these notes carry a meaningful number; for the others it would print a stray 0.
      if (a.note == Note::FailedCode || a.note == Note::MoreLines || a.note == Note::DiscTime)
        d += " " + std::to_string(a.number);
      return d;
    case Action::Kind::PutInPlace:
      return "put " + a.other + " -> " + a.path + (a.replace ? " (replacing)" : "");
    case Action::Kind::Discard:
      return "discard " + a.path;
    case Action::Kind::MakeImage:
      return "image " + a.commandLine;
    case Action::Kind::Report:
      d = "report ";
      d += kProblems[static_cast<int>(a.problem)];
      d += " " + a.path;
      if (!a.text.empty()) d += ": " + a.text;
      return d;
    case Action::Kind::End:
      return a.finish ? "end, Finish" : "end";
  }
  return d;
}

// ---------------------------------------------------------------- the driver

Steps::Steps(Setup setup) : setup_(std::move(setup)) {
  // A format number outside the list becomes the nearest valid one, so the cast yields a known
  // format. The cast relies on DiscFormat's values following the order of the choices.
  const int index = std::clamp(setup_.choices.format, 0, imagejob::kFormatCount - 1);
  format_ = static_cast<imagejob::DiscFormat>(index);
}

const std::string& Steps::CurrentSource() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  if (next_ < work_.size()) return work_[next_].conversion.source;
  return kNone;
}

// The lists filled for each path are not cleared here, so one Steps object serves one run.
std::vector<Action> Steps::Start() {
  paths_ = convertplan::SplitInputList(setup_.choices.inputList);
  next_ = 0;
  return LookNext();
}

// Asks for one path at a time; Looked or ToolEnded moves next_ on and comes back here. An empty
// list goes straight to AfterLooking. The first bytes are wanted only without ffprobe, when they
// are all there is to judge a file by.
std::vector<Action> Steps::LookNext() {
  if (next_ >= paths_.size()) return AfterLooking();
  phase_ = Phase::Looking;
  Action a = Make(Action::Kind::Look);
  a.path = paths_[next_];
  a.sniff = !setup_.hasProbeTool;
  return {a};
}

std::vector<Action> Steps::Looked(bool readable, std::uint64_t size, std::string_view head) {
  if (phase_ != Phase::Looking) return {};
  // sizes_, probes_, assessments_ and complaints_ run parallel to paths_: each file must add
  // exactly one entry to each, or later lookups by input index would hit another file. For a
  // probed file the other three entries are added in ToolEnded.
  sizes_.push_back(readable ? size : 0);
  if (readable && setup_.hasProbeTool) {
    phase_ = Phase::Probing;
    Action a = Make(Action::Kind::Probe);
    a.path = paths_[next_];
    a.commandLine = convertjob::ProbeCommandLine(paths_[next_]);
    return {a};
  }
  // Without ffprobe a video container is known by its first bytes: only
  // the tools can convert it.
  if (readable && convertjob::SniffHeader(head) == convertjob::Sniffed::OtherVideoContainer)
    return Refuse(Problem::NoProbeTool, paths_[next_]);
  // Empty entries keep the indexes aligned. A default Assessment has the verdict PassThrough, so
  // the file goes to vcdimager untouched.
  probes_.emplace_back();
  assessments_.emplace_back();
  complaints_.emplace_back();
  ++next_;
  return LookNext();
}

std::vector<Action> Steps::AfterLooking() {
  // The first file that cannot go on a disc is named, before anything else.
  // A file that ffprobe could not read only where something is converted
  // first: vcdimager would fail on it after every conversion, without a word
  // of which file. With nothing to convert, it goes to vcdimager as it always
  // did, and the log shows what vcdimager says.
  const bool converts = std::any_of(assessments_.begin(), assessments_.end(), [](const convertjob::Assessment& a) {
    return a.verdict == convertjob::Verdict::Convert;
  });
  for (std::size_t i = 0; i < paths_.size() && i < assessments_.size(); ++i) {
    if (converts && !complaints_[i].empty()) return Refuse(Problem::Unreadable, paths_[i], complaints_[i]);
    if (assessments_[i].verdict == convertjob::Verdict::NoVideo) return Refuse(Problem::NoPicture, paths_[i]);
    if (assessments_[i].verdict != convertjob::Verdict::Convert) continue;
    // Only a motion picture without a decoder is refused. A sound file whose cover cannot be
    // decoded gets a black picture instead and can still be converted.
    const convertjob::Stream* video = FirstVideo(probes_[i]);
    // ffprobe names no pixel format for a picture that it has no decoder for.
    if (video != nullptr && video->noDecoder) return Refuse(Problem::NoDecoder, paths_[i], video->codecName);
  }
  plan_ = convertplan::MakePlan(paths_, assessments_, setup_.outputFolder, format_, setup_.pathRules, setup_.nameCheck);
  // Nothing to convert: the image is made from the input list exactly as it was given, not from a
  // rebuilt one.
  if (plan_.kind != convertplan::Plan::Kind::Convert) return ImageOf(setup_.choices.inputList);
  work_.clear();
  for (const convertplan::Conversion& c : plan_.conversions) {
    Work w;
    // A copy, because Checked later overwrites its converted and temporary names. Its input field
    // remains the index into paths_ and the lists parallel to it.
    w.conversion = c;
    work_.push_back(std::move(w));
  }
  if (!setup_.hasConvertTool) {
    // A single file that vcdimager does not take ends the run here, so the question reached below
    // concerns only files that can go on the disc as they are.
    for (const Work& w : work_)
      if (!assessments_[w.conversion.input].imagerTakesIt) return Refuse(Problem::NoConvertTool, w.conversion.source);
    // Without ffmpeg, files that vcdimager takes can still go on the disc
    // as they are: the question offers only that.
    return AskNow();
  }
  phase_ = Phase::Version;
  Action a = Make(Action::Kind::CheckVersion);
  a.commandLine = VersionCommandLine();
  return {a};
}

// Number 1 is the plain name; from 2 on the number goes before the double suffix, so
// "clip.vcd.mpg" becomes "clip-2.vcd.mpg". The suffix must be the one ConvertedPath appends, since
// its length is cut off without comparing.
std::string Steps::CandidatePath(std::size_t work, int n) const {
  std::string plain = convertjob::ConvertedPath(work_[work].conversion.source, setup_.outputFolder, format_,
                                                setup_.pathRules, setup_.nameCheck);
  if (n <= 1) return plain;
  const std::string_view suffix = IsSvcdLike(format_) ? ".svcd.mpg" : ".vcd.mpg";
  return plain.substr(0, plain.size() - suffix.size()) + "-" + std::to_string(n) + std::string(suffix);
}

// Each conversion's name: the first of "name", "name-2", ... that no earlier
// conversion of this list takes and that holds nothing or Torvane's own file
// from this source. Torvane's files from other sources of the same name (a
// phone's IMG_0001.MOV from two folders) are kept for them.
std::vector<Action> Steps::FindNext() {
  // Only names that this list has already taken are skipped here. What lies on the disk is asked
  // through CheckFound, and Checked then moves on candidate_ or next_ and calls this again. When
  // every conversion has its name, the question follows.
  while (next_ < work_.size()) {
    const std::string path = CandidatePath(next_, candidate_);
    bool taken = false;
    // Only the entries before next_ have their final names; the later ones still hold the plan's.
    for (std::size_t i = 0; i < next_; ++i)
      taken = taken || imagejob::MayBeOneFile(work_[i].conversion.converted, path, setup_.pathRules);
    if (taken) {
      ++candidate_;
      continue;
    }
    phase_ = Phase::Finding;
    Action a = Make(Action::Kind::CheckFound);
    a.path = path;
    a.other = work_[next_].conversion.source;
    return {a};
  }
  return AskNow();
}

// Takes the answer to CheckFound. The path is worked out again from next_ and candidate_, which
// have not changed since the action was made.
std::vector<Action> Steps::Checked(const FileStamp& converted, const FileStamp& source,
                                   const std::optional<std::string>& record) {
  if (phase_ != Phase::Finding) return {};
  Work& w = work_[next_];
  const std::string path = CandidatePath(next_, candidate_);
  // A record that cannot be parsed counts as none, so an existing file beside it is judged Foreign
  // and is not overwritten.
  const std::optional<Origin> origin = record ? ParseOrigin(*record) : std::nullopt;
  // The source's identity only; the TV system and the rules are judged
  // once the question has been answered.
  const Found found =
      JudgeFound(converted, origin, w.conversion.source, source, convertjob::TvSystem::Pal, {}, setup_.pathRules);
  // Bounds the search: when even this number belongs to another source, the run is refused instead
  // of trying further names.
  constexpr int kMostCandidates = 999;
  if (found == Found::OtherSource && candidate_ < kMostCandidates) {
    ++candidate_;
    return FindNext();
  }
  // Refused before the question and before any conversion, so an existing file that is not known
  // to be Torvane's stays as it is. A Foreign file ends the search at once; the next number is
  // tried only for OtherSource.
  if (found == Found::Foreign || found == Found::OtherSource)
    return Refuse(Problem::Foreign, path, w.conversion.source);
  w.conversion.converted = path;
  w.conversion.temporary = convertjob::TemporaryPath(path);
  w.sourceStamp = source;
  w.foundStamp = converted;
  // A record left behind without its converted file says nothing about a present file and is
  // dropped.
  w.record = converted.exists ? origin : std::nullopt;
  ++next_;
  // The next conversion starts again from its plain name.
  candidate_ = 1;
  return FindNext();
}

// The target's system can differ from the one asked for, as Film falls back to NTSC where a format
// lacks 23.976. Comparisons and records therefore use TargetOf(system).system and not the raw
// choice.
convertjob::Target Steps::TargetOf(convertjob::TvSystem system) const { return convertjob::TargetFor(format_, system); }

// The same line is run, and hashed for the rules digest. It contains the temporary path, so the
// name must be settled before a digest is taken.
std::string Steps::ConvertLine(const Work& w, convertjob::TvSystem system) const {
  return convertjob::ConvertCommandLine(w.conversion.source, w.conversion.temporary, probes_[w.conversion.input],
                                        TargetOf(system));
}

// The full judgement for one system, from the stamps that Checked kept, without looking at the
// disk again. The question needs it for both systems and Answered repeats it for the chosen one.
Found Steps::Judge(const Work& w, convertjob::TvSystem system) const {
  if (!w.foundStamp.exists) return Found::Absent;
  return JudgeFound(w.foundStamp, w.record, w.conversion.source, w.sourceStamp, TargetOf(system).system,
                    RulesDigest(ConvertLine(w, system)), setup_.pathRules);
}

std::vector<Action> Steps::AskNow() {
  // One disc holds one TV system: files that go on it as they are decide
  // it (ready ones first, then those that vcdimager takes as they are), and
  // the switch is fixed to it; otherwise what the sources suggest. VCD 1.1
  // is NTSC unless a file on the disc is PAL.
  std::optional<convertjob::TvSystem> fixed;
  for (const convertjob::Assessment& a : assessments_)
    if (!fixed && a.verdict == convertjob::Verdict::Ready && a.system) fixed = a.system;
  for (const convertjob::Assessment& a : assessments_)
    if (!fixed && a.verdict == convertjob::Verdict::Convert && a.imagerTakesIt && a.system) fixed = a.system;
  Question q;
  q.systemFixed = fixed.has_value();
  q.system = fixed ? *fixed : plan_.system;
  if (!fixed && format_ == imagejob::DiscFormat::Vcd11 && q.system == convertjob::TvSystem::Pal)
    q.system = convertjob::TvSystem::Ntsc;
  // Replaces Film by NTSC where the format does not allow it, so the question shows the system
  // that will really be used.
  q.system = TargetOf(q.system).system;
  // The switch's other side than PAL: Film when that is what the sources or ready files lead to,
  // otherwise plain NTSC.
  q.ntsc = q.system == convertjob::TvSystem::Film ? convertjob::TvSystem::Film : convertjob::TvSystem::Ntsc;
  for (const Work& w : work_) {
    AskedFile f;
    f.source = w.conversion.source;
    f.reason = assessments_[w.conversion.input].reason;
    f.converted = w.conversion.converted;
    f.imagerTakesIt = assessments_[w.conversion.input].imagerTakesIt;
    f.picture = assessments_[w.conversion.input].picture;
    f.foundPal = Judge(w, convertjob::TvSystem::Pal);
    f.foundNtsc = Judge(w, q.ntsc);
    if (w.foundStamp.exists && w.record) f.recorded = w.record->system;
    q.offerAsTheyAre = q.offerAsTheyAre || f.imagerTakesIt;
    q.files.push_back(std::move(f));
  }
  // The disc time of the whole list: a converted track at the format's
  // rate (a VCD plays 75 sectors a second; an SVCD's 2,040 kbit/s picture
  // and 224 kbit/s sound fill about 125), any other file by its size.
  std::uint64_t sectors = kPauseSectors + kImageSectors;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    std::uint64_t track = 0;
    if (i < assessments_.size() && assessments_[i].verdict == convertjob::Verdict::Convert) {
      const double perSecond = IsSvcdLike(format_) ? 125 : 75;
      const double seconds = convertjob::TrackSeconds(probes_[i]);
      // Keeps the cast defined: NaN, infinity or an absurd length must not be converted to an
      // integer. Such a track counts only its fixed kTrackSectors. A length of 60.5 seconds on a
      // VCD gives 4,537.5, rounded up to 4,538 sectors.
      if (std::isfinite(seconds) && seconds > 0 && seconds < 1e7)
        track = static_cast<std::uint64_t>(std::ceil(seconds * perSecond));
    } else if (i < sizes_.size()) {
      // Rounds up, as a started pack takes a whole sector: kPackBytes + 1 bytes need two. An
      // unreadable file was stored with size 0 and adds nothing here.
      track = (sizes_[i] + kPackBytes - 1) / kPackBytes;
    }
    sectors += track + kTrackSectors;
  }
  q.discSectors = sectors;
  q.canConvert = setup_.hasConvertTool;
  phase_ = Phase::Asking;
  Action a = Make(Action::Kind::Ask);
  a.question = std::move(q);
  return {a};
}

std::vector<Action> Steps::Answered(Answer answer, convertjob::TvSystem system) {
  if (phase_ != Phase::Asking) return {};
  if (answer == Answer::Cancel) {
    phase_ = Phase::Done;
    return {MakeEnd(false)};
  }
  // Without ffmpeg any answer but Cancel means "as they are". AfterLooking let only files through
  // that vcdimager takes, so work_ becomes empty and no conversion can start. With ffmpeg, the
  // files that vcdimager does not take stay in work_ and are still converted.
  if (answer == Answer::AsTheyAre || !setup_.hasConvertTool) {
    std::erase_if(work_, [&](const Work& w) { return assessments_[w.conversion.input].imagerTakesIt; });
    // Nothing left to convert: exactly the image that Make bin always made.
    if (work_.empty()) return ImageOf(setup_.choices.inputList);
  }
  system_ = system;
  for (Work& w : work_) {
    switch (Judge(w, system_)) {
      case Found::Reuse:
        w.reuse = true;
        break;
      case Found::Outdated:
      case Found::Touched:
      case Found::OtherRules:
      case Found::OtherSystem:
        w.replace = true;
        break;
      // Absent lands here: a plain conversion with nothing to replace. Foreign files and those of
      // other sources were already refused in Checked.
      default:
        break;
    }
  }
  // Set even when every file is reused, so ImageEnded then notes the disc time too.
  hadConversion_ = true;
  next_ = 0;
  return ConvertNext();
}

// Passes over the reusable files in one go, with a note for each, then returns either one
// conversion or, at the end of the list, the image. PutInPlace calls it again after each finished
// file.
std::vector<Action> Steps::ConvertNext() {
  std::vector<Action> out;
  while (next_ < work_.size() && work_[next_].reuse) {
    const convertplan::Conversion& c = work_[next_].conversion;
    out.push_back(MakeNote(Note::UsedAgain, c.converted, c.source));
    ++next_;
  }
  if (next_ >= work_.size()) {
    std::vector<convertplan::Conversion> conversions;
    for (const Work& w : work_) conversions.push_back(w.conversion);
    Append(out, ImageOf(convertplan::ImageInputList(paths_, conversions)));
    return out;
  }
  const Work& w = work_[next_];
  out.push_back(MakeNote(Note::Converting, w.conversion.source, w.conversion.converted));
  // Progress, kept errors and the line count start afresh for each file, so a failure report
  // quotes only the file that failed.
  progress_.emplace(convertjob::TrackSeconds(probes_[w.conversion.input]));
  lastErrors_.clear();
  errorLines_ = 0;
  phase_ = Phase::Converting;
  Action a = Make(Action::Kind::Convert);
  a.path = w.conversion.source;
  a.other = w.conversion.temporary;
  a.commandLine = ConvertLine(w, system_);
  out.push_back(std::move(a));
  return out;
}

// A progress line becomes a fraction and is not logged. Any other line is taken as an error: the
// first kMaxToolLines are passed on for the log, and the last three are kept for the report
// however many came.
std::vector<Action> Steps::Line(std::string_view line) {
  if (phase_ != Phase::Converting || !progress_) return {};
  if (progress_->Feed(line)) {
    Action a = Make(Action::Kind::Progress);
    a.fraction = progress_->Fraction();
    return {a};
  }
  lastErrors_.emplace_back(line);
  if (lastErrors_.size() > 3) lastErrors_.erase(lastErrors_.begin());
  // Counting goes on beyond the limit, so that EndConversionLines can tell how many lines were
  // held back.
  if (++errorLines_ > kMaxToolLines) return {};
  Action a = Make(Action::Kind::ToolLine);
  a.text = std::string(line);
  return {a};
}

// With five lines more than kMaxToolLines, the note carries the number 5; up to the limit there is
// no note.
std::vector<Action> Steps::EndConversionLines() {
  if (errorLines_ <= kMaxToolLines) return {};
  return {MakeNote(Note::MoreLines, {}, {}, errorLines_ - kMaxToolLines)};
}

// Serves ffprobe, ffmpeg -version and the conversion, told apart by phase_ alone; the image tool's
// end goes to ImageEnded.
std::vector<Action> Steps::ToolEnded(const std::vector<std::string>& lines, std::uint32_t exitCode, ToolEnd how) {
  switch (phase_) {
    case Phase::Probing: {
      // The entries are added however ffprobe ended, so the lists stay parallel to paths_.
      probes_.push_back(convertjob::ParseProbe(lines));
      assessments_.push_back(convertjob::Assess(probes_.back(), format_));
      // What ffprobe said of a file that it opened but could not read. (A
      // missing file is not probed: vcdimager names it.)
      const bool unreadable = how == ToolEnd::EndedByItself && !probes_.back().readable;
      // A complaint is what lets AfterLooking refuse the file when others are to be converted. It
      // stays empty when ffprobe did not start or was stopped, as its silence then says nothing
      // about the file.
      complaints_.push_back(unreadable ? convertjob::ProbeComplaint(lines, paths_[next_]) : std::string());
      ++next_;
      return LookNext();
    }
    case Phase::Version: {
      if (how != ToolEnd::EndedByItself) {
        // The runner tells why it could not start ffmpeg.
        phase_ = Phase::Done;
        return {MakeEnd(true)};
      }
      const std::optional<ToolVersion> v = ParseFfmpegVersion(lines);
      // Pairs compare the major number first and the minor only when those are equal: against 5.1,
      // 5.0 is older and 6.0 is not. A version that could not be read passes.
      if (v && std::pair(v->major, v->minor) < std::pair(kOldestFfmpegMajor, kOldestFfmpegMinor))
        return Refuse(Problem::OldConvertTool, work_.front().conversion.source, v->text);
      // Until here next_ counted paths_; from now on it indexes work_.
      next_ = 0;
      candidate_ = 1;
      return FindNext();
    }
    case Phase::Converting:
      break;
    default:
      return {};
  }
  std::vector<Action> out;
  // Lines handed over with the end take the same way as those that came one by one, so they count
  // towards the limit and the kept errors before the result is judged.
  for (const std::string& line : lines) Append(out, Line(line));
  Append(out, EndConversionLines());
  const Work& w = work_[next_];
  // Both conditions are needed before the temporary file may take the final name: a stopped ffmpeg
  // may leave a partial file, whatever its code.
  if (how == ToolEnd::EndedByItself && exitCode == 0) {
    phase_ = Phase::Placing;
    Action a = Make(Action::Kind::PutInPlace);
    a.path = w.conversion.converted;
    a.other = w.conversion.temporary;
    // Filled from the same system and command line that Judge uses, so an unchanged source and
    // unchanged rules match in a later run. The converted file's own size and time are not set
    // here, since the file is not in place yet.
    Origin origin;
    origin.source = w.conversion.source;
    origin.sourceStamp = w.sourceStamp;
    origin.system = TargetOf(system_).system;
    origin.rules = RulesDigest(ConvertLine(w, system_));
    a.origin = std::move(origin);
    a.replace = w.replace;
    // The stamp that Checked saw at this name, before the question and the conversion, not the
    // file's present state.
    a.replaced = w.foundStamp;
    out.push_back(std::move(a));
    return out;
  }
  // Comes before the three cases below, so the partial file is given up whether ffmpeg failed, was
  // stopped or did not start.
  Action discard = Make(Action::Kind::Discard);
  discard.path = w.conversion.temporary;
  out.push_back(std::move(discard));
  phase_ = Phase::Done;
  if (how == ToolEnd::Stopped) return out;  // the window is closing
  if (how == ToolEnd::FailedToStart) {
    out.push_back(MakeEnd(true));  // the runner tells why
    return out;
  }
  std::string reason;
  // Joins the last three error lines at most with single spaces; the reason stays empty when
  // ffmpeg printed none.
  for (const std::string& line : lastErrors_) reason += (reason.empty() ? "" : " ") + line;
  out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
  out.push_back(MakeEnd(true));
  out.push_back(MakeReport(Problem::ConvertFailed, w.conversion.source, reason));
  return out;
}

// A failure ends the whole run without an image. The files converted before it are left in place,
// so a later run can find them again.
std::vector<Action> Steps::PutInPlace(bool done) {
  if (phase_ != Phase::Placing) return {};
  const Work& w = work_[next_];
  if (!done) {
    phase_ = Phase::Done;
    return {MakeEnd(true), MakeReport(Problem::NotPutInPlace, w.conversion.converted, {})};
  }
  std::vector<Action> out{MakeNote(Note::Converted, w.conversion.converted)};
  ++next_;
  Append(out, ConvertNext());
  return out;
}

// Changes only the input list, in a copy, so the user's other choices reach the image command as
// they were.
std::vector<Action> Steps::ImageOf(const std::string& inputList) {
  phase_ = Phase::Imaging;
  imagejob::ImageChoices choices = setup_.choices;
  choices.inputList = inputList;
  Action a = Make(Action::Kind::MakeImage);
  a.commandLine = imagejob::ImageCommandLine(choices);
  return {a};
}

std::vector<Action> Steps::ImageEnded(std::uint32_t exitCode, ToolEnd how, std::optional<std::uint64_t> binBytes) {
  if (phase_ != Phase::Imaging) return {};
  phase_ = Phase::Done;
  std::vector<Action> out;
  // Only a tool that ended by itself has a code of its own.
  if (how == ToolEnd::EndedByItself && exitCode != 0) out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
  if (how == ToolEnd::EndedByItself && exitCode == 0 && binBytes) {
    const std::uint64_t sectorBytes = setup_.choices.sector2336 ? 2336 : convertjob::kRawSectorBytes;
    // A started sector counts as a whole one. The pause is added because the CD-R limits below are
    // counted from 00:00:00, with the pause before track 1 included.
    const std::uint64_t sectors = *binBytes / sectorBytes + (*binBytes % sectorBytes != 0 ? 1 : 0) + kPauseSectors;
    // An image of ready files keeps its log as it always was, unless it
    // does not fit a CD-R.
    if (hadConversion_) out.push_back(MakeNote(Note::DiscTime, {}, {}, sectors));
    // Exactly kSectors80 sectors still fit. Only the larger limit that is exceeded is noted, not
    // both.
    if (sectors > convertjob::kSectors80) out.push_back(MakeNote(Note::Over80));
    else if (sectors > convertjob::kSectors74) out.push_back(MakeNote(Note::Over74));
  }
  out.push_back(MakeEnd(true));
  return out;
}

// Ends the run with finish false, as Cancel does. The End action comes before the report, an order
// that the other failures keep too.
std::vector<Action> Steps::Refuse(Problem problem, const std::string& path, const std::string& detail) {
  phase_ = Phase::Done;
  return {MakeEnd(false), MakeReport(problem, path, detail)};
}

}  // namespace convertsteps

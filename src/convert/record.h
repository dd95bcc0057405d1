#pragma once
// The record Torvane keeps beside each file it converted, and what it tells
// of a file found at a converted path: the stamp of a file (its size, time
// and a digest of samples of its content), the record's text, and the
// judgement of a found file for one source and one conversion.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/paths.h"
#include "convert/target.h"

namespace convertsteps {

// What tells one file from another without reading it whole: its size, its
// modification time and a digest of kSampleBlocks blocks of kSampleBytes
// spread evenly over it, the first at its start and the last at its end (the
// whole file when it is no larger): a file copied in with an old time stamp,
// as `cp -p` and Explorer keep it, or rewritten in place with its size and
// time kept, still differs there.
inline constexpr std::size_t kSampleBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kSampleBlocks = 16;
struct FileStamp {
  bool exists = false;
  std::uint64_t size = 0;
  std::int64_t modifiedMs = 0;  // milliseconds since 1970 (UTC)
  std::string sample;           // SpreadDigest; empty when not read
  // The digest that earlier versions kept, of the first and last
  // kSampleBytes only (SampleDigest), for their records; empty when not read.
  std::string headTail{};
  bool operator==(const FileStamp&) const = default;
};
// A 64-bit FNV-1a digest of the head and the tail, as 16 hex digits.
std::string SampleDigest(std::string_view head, std::string_view tail);
// Where the sampled blocks of a file of `size` bytes begin, in order: every
// kSampleBytes from 0 when the file holds at most kSampleBlocks of them,
// else kSampleBlocks offsets from 0 to size - kSampleBytes, evenly apart.
// Each block is kSampleBytes long, or up to the end of the file.
std::vector<std::uint64_t> SampleOffsets(std::uint64_t size);
// A 64-bit FNV-1a digest of the sampled blocks in order, as 16 hex digits.
std::string SpreadDigest(const std::vector<std::string_view>& blocks);
// Reads `length` bytes at `offset`; empty when that fails.
using BlockReader = std::function<std::optional<std::string>(std::uint64_t offset, std::size_t length)>;
// Fills the stamp's sample and headTail from its size and the blocks that
// `read` gives (one read per block); leaves both empty when a read fails or
// comes back short.
void SampleInto(FileStamp& stamp, const BlockReader& read);

// The record Torvane writes beside each file it converted, "NAME.vcd.mpg"
// getting "NAME.vcd.mpg.torvane": which source it was made from (that
// file's path and stamp), for which TV system and by which conversion (a
// digest of ffmpeg's whole command line, which holds the disc format's
// frame, rates and every filter), and the converted file's own size and
// time, so that a file put there later by someone else is not taken for it.
// Records are written as "torvane-conversion 2": the source's path with
// "\\" for a backslash and "\xHH" for a control byte or a byte that is not
// part of valid UTF-8 (a path may hold any byte but NUL, a line end too), its
// sample a SpreadDigest. Records of earlier versions ("torvane-conversion
// 1") hold the path as it is and a SampleDigest of the head and the tail.
struct Origin {
  std::string source;
  FileStamp sourceStamp;
  convertjob::TvSystem system = convertjob::TvSystem::Pal;
  std::string rules;
  std::uint64_t convertedSize = 0;
  std::int64_t convertedModifiedMs = 0;
  // Read from an earlier version's record: sourceStamp.sample is a
  // SampleDigest of the head and the tail (compared with FileStamp::headTail).
  bool headTailSample = false;
};
std::string RecordPath(std::string_view convertedPath);
std::string OriginText(const Origin& origin);
std::optional<Origin> ParseOrigin(std::string_view text);
// The digest of a conversion's command line.
std::string RulesDigest(std::string_view convertCommandLine);

// A file already at a converted path, for one source and one conversion.
enum class Found {
  Absent,       // nothing there: convert
  Reuse,        // made by Torvane from this very source, the same way: used again
  Outdated,     // Torvane's, from this source, but the source has changed since: replaced
  Touched,      // Torvane's, from this source, its own time changed since (a copy without times): replaced
  OtherRules,   // Torvane's, from this source, made by other conversion rules: replaced
  OtherSystem,  // Torvane's, from this source, for the other TV system: replaced
  OtherSource,  // Torvane's, from another source of the same name: kept, another name is used
  Foreign,      // not made by Torvane (or of another size since): never used, never overwritten
};
Found JudgeFound(const FileStamp& converted, const std::optional<Origin>& record, std::string_view source,
                 const FileStamp& sourceStamp, convertjob::TvSystem system, std::string_view rules,
                 imagejob::PathRules pathRules);

}  // namespace convertsteps

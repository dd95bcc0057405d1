#pragma once
// What Make bin does to files itself, apart from the tools: look at an
// input, stamp a file, read a converted file's record, put a converted file
// in place with its record, and remove a file. GUI thread; plain blocking
// calls on files by their full paths.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "convert/record.h"
#include "convert/steps.h"

namespace makebin {

// So much of a file's beginning tells its container.
inline constexpr std::int64_t kSniffBytes = 512;

struct Looked {
  bool readable = false;  // a file that could be opened for reading
  std::uint64_t size = 0;
  std::string head;  // its first kSniffBytes, when asked for
};
Looked LookAt(const QString& path, bool sniff);

// A file's stamp; with `sample`, the digests of its sampled blocks.
convertsteps::FileStamp Stamp(const QString& path, bool sample);

// The record beside a converted file, when there is one that can be read.
std::optional<std::string> ReadRecord(const std::string& convertedPath);

// The converted file goes in place with its record beside it; an own file
// that it replaces goes only while it is still the one that was judged.
// The temporary file is gone afterwards, whatever happened.
bool PutInPlace(const convertsteps::Action& action);

}  // namespace makebin

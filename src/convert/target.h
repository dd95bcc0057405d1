#pragma once
// The TV systems and what a converted file becomes in one: its frame size
// and rate for a disc format.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/formats.h"

namespace convertjob {

enum class TvSystem { Pal, Ntsc, Film };  // Film: NTSC at 23.976 frames/s

struct Target {
  imagejob::DiscFormat format = imagejob::DiscFormat::Vcd2;
  TvSystem system = TvSystem::Pal;
  int width = 0, height = 0;
  std::string rate;  // "25", "30000/1001", "24000/1001"
  // The picture's average bit rate (bit/s) where a disc is fitted; 0: the
  // format's own.
  std::int64_t videoBitRate = 0;
};

// The frame size and rate of a format in a system. Film falls back to NTSC
// (29.97) where the format does not allow 23.976. VCD 1.1 predates PAL
// on Video CD, but vcdimager takes PAL there (it warns): a disc holds one
// system, so PAL stays PAL when a PAL file decides it.
Target TargetFor(imagejob::DiscFormat format, TvSystem system);

// A system's name in the records of converted files: "pal", "ntsc", "film".
std::string_view SystemName(TvSystem system);
// The system of such a name; empty for any other text.
std::optional<TvSystem> SystemNamed(std::string_view name);

}  // namespace convertjob

#pragma once
// The disc formats and everything that depends on the format: one row per
// format. The image job's type, the conversion's frame, rates, codecs and
// bit rates, the assessment's norm and the names of converted files all read
// this table; a new format is a new value of DiscFormat and a new row.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace imagejob {

// The formats in the order of the main window's radio group.
enum class DiscFormat { Vcd11 = 0, Vcd2 = 1, Svcd = 2, Hqvcd = 3 };

struct FormatTraits {
  DiscFormat format;
  std::string_view name;           // as the window names it: "VCD 2.0"
  std::string_view imagerType;     // vcdimager's --type=
  bool svcdLike;                   // SVCD and its kin (HQVCD): MPEG-2 at SVCD frame sizes
  std::string_view convertedName;  // what a converted file's name ends in: ".vcd.mpg"
  // The picture.
  std::string_view mpeg;        // as the window names it: "MPEG-1"
  std::string_view videoCodec;  // ffprobe's and ffmpeg's name: "mpeg1video"
  int width;
  int palHeight;   // at 25 frames/s
  int ntscHeight;  // at 29.97 (and 23.976 where filmRate)
  bool filmRate;   // 23.976 frames/s is a norm of the format; else film plays at 29.97
  // A disc that no file fixes to PAL is NTSC (VCD 1.1 predates PAL on Video
  // CD; vcdimager takes PAL there with a warning).
  bool ntscFirst;
  std::int64_t maxVideoBitRate;  // bit/s of a ready file's picture
  // The sound of a ready file: MPEG-1 layer II at 44.1 kHz.
  bool needsSound;            // a ready file holds a sound stream
  int maxSoundStreams;        // ... and at most this many
  std::int64_t soundBitRate;  // the one bit rate of the norm; 0: any from 32 to 384 kbit/s
  bool subtitles;             // a ready file may hold subtitle streams
  // Files of another format that vcdimager takes for this one when they are
  // ready for that one (with a warning: "this VCD type should not contain
  // MPEG1 streams"), known by that format's videoCodec.
  std::optional<DiscFormat> alsoTakes;
  // ffmpeg's command line: -target per TV system (PAL, NTSC, film), the
  // picture's bit rates and buffer, options of the format's own, the muxer.
  std::string_view palTarget, ntscTarget, filmTarget;
  std::string_view videoBitRate, maxRate, minRate, bufferSize;
  std::string_view videoOptions;  // appended to the picture's options, each with a blank in front
  std::string_view muxer;
  // The disc time of a converted track, estimated: sectors per second.
  int sectorsPerSecond;
};

inline constexpr std::array kFormats = {
    // A VCD plays 75 sectors a second.
    FormatTraits{.format = DiscFormat::Vcd11,
                 .name = "VCD 1.1",
                 .imagerType = "vcd11",
                 .svcdLike = false,
                 .convertedName = ".vcd.mpg",
                 .mpeg = "MPEG-1",
                 .videoCodec = "mpeg1video",
                 .width = 352,
                 .palHeight = 288,
                 .ntscHeight = 240,
                 .filmRate = true,
                 .ntscFirst = true,
                 .maxVideoBitRate = 1152000,
                 .needsSound = true,
                 .maxSoundStreams = 1,
                 .soundBitRate = 224000,
                 .subtitles = false,
                 .alsoTakes = std::nullopt,
                 .palTarget = "pal-vcd",
                 .ntscTarget = "ntsc-vcd",
                 .filmTarget = "film-vcd",
                 .videoBitRate = "1150k",
                 .maxRate = "1150k",
                 .minRate = "1150k",
                 .bufferSize = "327680",
                 .videoOptions = "",
                 .muxer = "vcd",
                 .sectorsPerSecond = 75},
    FormatTraits{.format = DiscFormat::Vcd2,
                 .name = "VCD 2.0",
                 .imagerType = "vcd2",
                 .svcdLike = false,
                 .convertedName = ".vcd.mpg",
                 .mpeg = "MPEG-1",
                 .videoCodec = "mpeg1video",
                 .width = 352,
                 .palHeight = 288,
                 .ntscHeight = 240,
                 .filmRate = true,
                 .ntscFirst = false,
                 .maxVideoBitRate = 1152000,
                 .needsSound = true,
                 .maxSoundStreams = 1,
                 .soundBitRate = 224000,
                 .subtitles = false,
                 .alsoTakes = std::nullopt,
                 .palTarget = "pal-vcd",
                 .ntscTarget = "ntsc-vcd",
                 .filmTarget = "film-vcd",
                 .videoBitRate = "1150k",
                 .maxRate = "1150k",
                 .minRate = "1150k",
                 .bufferSize = "327680",
                 .videoOptions = "",
                 .muxer = "vcd",
                 .sectorsPerSecond = 75},
    // An SVCD's 2,040 kbit/s picture and 224 kbit/s sound fill about 125
    // sectors a second. No sequence display extension: the source's colour
    // description would go into it, and the picture is BT.601 now (MPEG-1
    // has no such field).
    FormatTraits{.format = DiscFormat::Svcd,
                 .name = "SVCD",
                 .imagerType = "svcd",
                 .svcdLike = true,
                 .convertedName = ".svcd.mpg",
                 .mpeg = "MPEG-2",
                 .videoCodec = "mpeg2video",
                 .width = 480,
                 .palHeight = 576,
                 .ntscHeight = 480,
                 .filmRate = false,
                 .ntscFirst = false,
                 .maxVideoBitRate = 2600000,
                 .needsSound = false,
                 .maxSoundStreams = 3,
                 .soundBitRate = 0,
                 .subtitles = true,
                 .alsoTakes = DiscFormat::Vcd2,
                 .palTarget = "pal-svcd",
                 .ntscTarget = "ntsc-svcd",
                 .filmTarget = "ntsc-svcd",
                 .videoBitRate = "2040k",
                 .maxRate = "2516k",
                 .minRate = "0",
                 .bufferSize = "1835008",
                 .videoOptions = " -scan_offset 1 -seq_disp_ext never",
                 .muxer = "svcd",
                 .sectorsPerSecond = 125},
    FormatTraits{.format = DiscFormat::Hqvcd,
                 .name = "HQVCD",
                 .imagerType = "hqvcd",
                 .svcdLike = true,
                 .convertedName = ".svcd.mpg",
                 .mpeg = "MPEG-2",
                 .videoCodec = "mpeg2video",
                 .width = 480,
                 .palHeight = 576,
                 .ntscHeight = 480,
                 .filmRate = false,
                 .ntscFirst = false,
                 .maxVideoBitRate = 2600000,
                 .needsSound = false,
                 .maxSoundStreams = 3,
                 .soundBitRate = 0,
                 .subtitles = true,
                 .alsoTakes = DiscFormat::Vcd2,
                 .palTarget = "pal-svcd",
                 .ntscTarget = "ntsc-svcd",
                 .filmTarget = "ntsc-svcd",
                 .videoBitRate = "2040k",
                 .maxRate = "2516k",
                 .minRate = "0",
                 .bufferSize = "1835008",
                 .videoOptions = " -scan_offset 1 -seq_disp_ext never",
                 .muxer = "svcd",
                 .sectorsPerSecond = 125},
};
inline constexpr int kFormatCount = static_cast<int>(kFormats.size());

constexpr bool RowsInOrder() {
  for (int i = 0; i < kFormatCount; ++i)
    if (static_cast<int>(kFormats[static_cast<std::size_t>(i)].format) != i) return false;
  return true;
}
static_assert(RowsInOrder(), "kFormats holds one row per DiscFormat, in its order");

// The row of a format.
constexpr const FormatTraits& Traits(DiscFormat format) { return kFormats[static_cast<std::size_t>(format)]; }

// The value of --type= for a format index; throws std::out_of_range for
// anything but 0..kFormatCount - 1.
std::string_view FormatType(int format);

}  // namespace imagejob

#pragma once
// The image job's command line for vcdimager, built from the main window's
// choices. Plain C++ on UTF-8 text, no Qt.

#include <string>
#include <string_view>
#include <vector>

#include "convert/formats.h"

namespace imagejob {

// The program that builds the image. On POSIX the runner also finds it
// without ".exe" (Debian's /usr/bin/vcdimager).
inline constexpr std::string_view kImageTool = "vcdimager.exe";

struct ImageChoices {
  int format = static_cast<int>(DiscFormat::Vcd2);  // radio group index, 0..kFormatCount - 1
  bool brokenSvcdMode = false;                      // "update scan data offsets..."
  std::string volumeLabel;
  bool sector2336 = false;  // "use 2336 byte sectors..."
  std::string outputBase;   // OutputName::base
  std::string inputList;    // already quoted, see InputList
  // A set of discs (volumeCount > 1): the album's id, the disc's number.
  std::string albumId;
  int volumeCount = 0, volumeNumber = 0;
};

// Every path quoted so that the tool receives it as one argument, in the
// given order, separated by single blanks.
std::string InputList(const std::vector<std::string>& paths);

// kImageTool followed by the fragments, each beginning with a blank: type,
// broken SVCD mode, volume label, for a set of discs the album id, volume
// count and number, 2336-byte sectors, cue file, bin file, input list.
std::string ImageCommandLine(const ImageChoices& choices);

}  // namespace imagejob

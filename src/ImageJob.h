#pragma once
// The image job's command line for vcdimager, built from the main window's
// choices. Plain C++ on UTF-8 text, no Qt, so that both platforms' rules for
// output names can be checked anywhere.

#include <string>
#include <string_view>
#include <vector>

namespace imagejob {

// The program that builds the image. On POSIX the runner also finds it
// without ".exe" (Debian's /usr/bin/vcdimager).
inline constexpr std::string_view kImageTool = "vcdimager.exe";

// Which characters end the folder part of an output file name.
enum class PathRules {
  Windows,  // the last '\', '/' or ':'
  Posix,    // the last '/'
};

#ifdef _WIN32
inline constexpr PathRules kPlatformPathRules = PathRules::Windows;
#else
inline constexpr PathRules kPlatformPathRules = PathRules::Posix;
#endif

struct OutputName {
  std::string folder;  // up to and including the last separator; empty without one
  std::string base;    // the rest; ".cue" and ".bin" are appended to it
};

OutputName SplitOutputName(std::string_view outputFile, PathRules rules);

// Whether two paths name one file for certain: equal on POSIX; on Windows
// equal but for the case of ASCII letters.
bool SamePath(std::string_view a, std::string_view b, PathRules rules);

// Whether two paths may name one file: as SamePath on POSIX; on Windows,
// whose file systems also fold the case of other letters (Á and á), any
// other character may stand for any other (counted as characters, not
// bytes). For names that must not meet; a "maybe" costs another name.
bool MayBeOneFile(std::string_view a, std::string_view b, PathRules rules);

// The formats in the order of the main window's radio group.
enum class DiscFormat { Vcd11 = 0, Vcd2 = 1, Svcd = 2, Hqvcd = 3 };
inline constexpr int kFormatCount = 4;

struct ImageChoices {
  int format = static_cast<int>(DiscFormat::Vcd2);  // radio group index, 0..3
  bool brokenSvcdMode = false;                      // "update scan data offsets..."
  std::string volumeLabel;
  bool sector2336 = false;  // "use 2336 byte sectors..."
  std::string outputBase;   // OutputName::base
  std::string inputList;    // already quoted, see InputList
};

// The value of --type= for a format index; throws std::out_of_range for
// anything but 0..3.
std::string_view FormatType(int format);

// Every path quoted so that the tool receives it as one argument, in the
// given order, separated by single blanks.
std::string InputList(const std::vector<std::string>& paths);

// kImageTool followed by the fragments, each beginning with a blank: type,
// broken SVCD mode, volume label, 2336-byte sectors, cue file, bin file,
// input list.
std::string ImageCommandLine(const ImageChoices& choices);

}  // namespace imagejob

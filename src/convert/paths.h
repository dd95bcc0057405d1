#pragma once
// Output names and the platforms' rules for paths: where the folder part of
// a name ends, and when two names are one file. Plain C++ on UTF-8 text, so
// that both platforms' rules can be checked anywhere.

#include <string>
#include <string_view>

namespace imagejob {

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

}  // namespace imagejob

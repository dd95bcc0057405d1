#pragma once
// The names of converted files: which characters of a source's name may
// stay in them, where a source's converted file goes, the name ffmpeg
// writes to, and the numbered names ("name-2") for sources that would meet.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "convert/formats.h"
#include "convert/paths.h"

namespace convertjob {

// Whether a character (a Unicode code point) of a file name reaches the
// tools that read their command line in the system's code page (vcdimager,
// cdrecord) exactly. The caller supplies it: on Windows the runner's check
// against the ANSI code page; on POSIX, where arguments are bytes, every
// character does; an empty check passes every character too.
using NameCheck = std::function<bool(char32_t)>;
bool EveryCharacterPasses(char32_t character);

// The length of the UTF-8 sequence at the start of `text` (not empty) and
// its code point; 0 when it is not a valid one (a stray continuation byte,
// an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// A name Torvane makes from another (the source's name for its converted
// file) with each character that `passes` refuses replaced by '_' (a
// character outside the Basic Multilingual Plane, a surrogate pair in
// UTF-16, is one '_'). A byte that is not part of valid UTF-8 is checked as
// U+FFFD. Everything else is kept byte for byte, so with every character
// passing the name is unchanged.
std::string PassableName(std::string_view name, const NameCheck& passes);

// Where the converted file of a source goes: the output folder, the
// source's name without its extension, then the format's convertedName
// (".vcd.mpg" for VCD 1.1/2.0, ".svcd.mpg" for SVCD/HQVCD). outputFolder is
// imagejob::OutputName::folder (possibly empty: the current folder), taken
// as it is; the name from the source is made passable (PassableName), since
// the converted file goes to vcdimager.
std::string ConvertedPath(std::string_view sourcePath, std::string_view outputFolder, imagejob::DiscFormat format,
                          imagejob::PathRules rules, const NameCheck& passes = EveryCharacterPasses);

// The n-th name for a converted file when the earlier ones are taken: the
// converted path itself for n <= 1, else with "-n" before the format's
// convertedName ("phone.vcd.mpg", "phone-2.vcd.mpg", "phone-3.vcd.mpg", ...).
std::string NumberedPath(std::string_view convertedPath, imagejob::DiscFormat format, int n);

// The name ffmpeg writes to until the file is complete; renamed to the
// converted path only then.
std::string TemporaryPath(std::string_view convertedPath);

}  // namespace convertjob

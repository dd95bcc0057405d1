#pragma once
// Other names of a file, for tools that cannot open its own: vcdxbuild on
// Windows opens the names of its XML description with the C runtime, in the
// ANSI code page, from text that is UTF-8, so only ASCII names reach it
// whole. Pure system calls; the policy is the step driver's.

#include <optional>
#include <string>

namespace runner {

// The file's short (8.3) name on Windows, UTF-8; nothing where the volume
// keeps none or on POSIX.
std::optional<std::string> ShortPathName(const std::string& path);

// A hard link `link` to the file `path` (both UTF-8); false where the file
// system or the volume does not allow one.
bool HardLink(const std::string& path, const std::string& link);

}  // namespace runner

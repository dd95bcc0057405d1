// POSIX: no short names; link(2).
#include "filenames.h"

#include <unistd.h>

namespace runner {

std::optional<std::string> ShortPathName(const std::string&) { return std::nullopt; }

bool HardLink(const std::string& path, const std::string& link) { return ::link(path.c_str(), link.c_str()) == 0; }

}  // namespace runner

// The lookup's platform part on POSIX (see lookup.platform.h): '/' paths,
// a candidate is a program when it is a regular file we may execute, and a
// name ending in ".exe" is also tried without it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "lookup.h"
#include "lookup.platform.h"

namespace runner {
namespace {

// "name.exe" (any case) with a non-empty stem.
bool EndsWithExe(std::string_view name) {
  if (name.size() <= 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  constexpr std::string_view exe = ".exe";
  for (size_t i = 0; i < 4; ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != exe[i]) return false;
  }
  return true;
}

}  // namespace

namespace platform {

char FolderSeparator() { return '/'; }
bool IsSeparator(char c) { return c == '/'; }
bool IsAbsolute(std::string_view path) { return !path.empty() && path[0] == '/'; }
bool HasFolder(std::string_view name) { return std::any_of(name.begin(), name.end(), IsSeparator); }

std::string ProgramAt(std::string path, const LookupContext& context) {
  return context.isProgram(path) ? std::move(path) : std::string();
}

std::string_view OtherSpelling(std::string_view name) {
  if (!EndsWithExe(name)) return {};
  const std::string_view stem = name.substr(0, name.size() - 4);
  return IsSeparator(stem.back()) ? std::string_view() : stem;
}

bool SearchesFileNameOfPathNotFound() { return true; }

}  // namespace platform

LookupContext SystemLookupContext() {
  LookupContext context;
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  if (n > 0 && static_cast<size_t>(n) < sizeof exe) {
    std::string path(exe, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) context.programDir = path.substr(0, slash + 1);
  }
  context.isProgram = [](const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  if (const char* list = std::getenv("PATH")) AppendPathList(list, ':', false, context.searchDirs);
  return context;
}

}  // namespace runner

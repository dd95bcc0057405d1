#include "lookup.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif

namespace runner {
namespace {

#ifdef _WIN32
constexpr char kPathListSeparator = ';';
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsAbsolute(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);  // \\server\share
}
#else
constexpr char kPathListSeparator = ':';
bool IsSeparator(char c) { return c == '/'; }
bool IsAbsolute(std::string_view path) { return !path.empty() && path[0] == '/'; }
#endif

bool HasFolder(std::string_view name) { return std::any_of(name.begin(), name.end(), IsSeparator); }

// "name.exe" (any case) with a non-empty stem.
[[maybe_unused]] bool EndsWithExe(std::string_view name) {
  if (name.size() <= 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  constexpr std::string_view exe = ".exe";
  for (size_t i = 0; i < 4; ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != exe[i]) return false;
  }
  return true;
}

std::string Join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!IsSeparator(path.back())) path += '/';
  path += name;
  return path;
}

// The bare `name` in the program's folder, then in the search folders.
std::string SearchFolders(std::string_view name, const LookupContext& context) {
  auto tryDir = [&](const std::string& dir) -> std::string {
    if (!IsAbsolute(dir)) return {};
    std::string candidate = Join(dir, name);
    return context.isProgram(candidate) ? candidate : std::string();
  };
  if (std::string found = tryDir(context.programDir); !found.empty()) return found;
  for (const std::string& dir : context.searchDirs) {
    if (std::string found = tryDir(dir); !found.empty()) return found;
  }
  return {};
}

std::string FindBareName(std::string_view name, const LookupContext& context) {
  if (name.empty() || name == "." || name == "..") return {};
  if (std::string found = SearchFolders(name, context); !found.empty()) return found;
#ifndef _WIN32
  if (EndsWithExe(name)) return SearchFolders(name.substr(0, name.size() - 4), context);
#endif
  return {};
}

}  // namespace

std::string FindProgram(std::string_view name, const LookupContext& context) {
  if (name.empty() || !context.isProgram) return {};
  if (!HasFolder(name)) return FindBareName(name, context);

  const std::string given(name);
  if (context.isProgram(given)) return given;
#ifndef _WIN32
  if (EndsWithExe(name)) {
    std::string stem(name.substr(0, name.size() - 4));
    if (!IsSeparator(stem.back()) && context.isProgram(stem)) return stem;
  }
  // Neither form exists where the name points: look for its file name.
  const auto last = std::find_if(name.rbegin(), name.rend(), IsSeparator);
  return FindBareName(name.substr(static_cast<size_t>(name.rend() - last)), context);
#else
  return {};
#endif
}

LookupContext SystemLookupContext() {
  LookupContext context;
#ifdef _WIN32
  char exe[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
  if (n > 0 && n < sizeof exe) {
    std::string path(exe, n);
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) context.programDir = path.substr(0, slash + 1);
  }
  context.isProgram = [](const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  };
#else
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
#endif
  if (const char* list = std::getenv("PATH")) {
    std::string_view rest(list);
    for (;;) {
      const size_t sep = rest.find(kPathListSeparator);
      context.searchDirs.emplace_back(rest.substr(0, sep));
      if (sep == std::string_view::npos) break;
      rest.remove_prefix(sep + 1);
    }
  }
  return context;
}

}  // namespace runner

/*
 * Turns the first word of a command line into the path of a file that can be run.
 * SystemLookupContext gathers the folders and the file test from the running process, and
 * FindProgram then works only from the context it is handed, so a caller can supply a different
 * one. A bare name goes through FindBareName and SearchFolders, which join it to one folder after
 * another and stop at the first hit. A name with a folder is tested where it points. An empty
 * string means "not found" at every level.
 */
#include "lookup.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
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
constexpr char kFolderSeparator = '\\';
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
// "C:\tools" and "\\server\share" pass. "\tools" and "C:tools" do not, because both still depend
// on the current drive or folder.
bool IsAbsolute(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);  // \\server\share
}
// "C:tool.exe" names a file in drive C's current folder: not a bare name.
bool HasFolder(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return IsSeparator(c) || c == ':'; });
}

std::string ToUtf8(const wchar_t* text, size_t length) {
  if (length == 0) return {};
  // This first call only measures. Because the length is passed explicitly, no terminator is
  // counted in n or written by the second call.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

// The extension of the file name, as the file system sees it: trailing dots
// and blanks are dropped when a file is opened ("tool.bat." opens tool.bat).
std::string_view Extension(std::string_view path) {
  // For "C:\a.b\tool" the folder part is cut before the dot is looked for, so the result is empty
  // and not ".b\tool". "tool.bat. " gives ".bat".
  size_t end = path.size();
  while (end > 0 && (path[end - 1] == '.' || path[end - 1] == ' ')) --end;
  std::string_view file = path.substr(0, end);
  const size_t folder = file.find_last_of("\\/:");
  if (folder != std::string_view::npos) file.remove_prefix(folder + 1);
  const size_t dot = file.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : file.substr(dot);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// cmd.exe would run it, and cmd.exe splits arguments by rules of its own.
bool IsBatchFile(std::string_view path) {
  const std::string_view extension = Extension(path);
  return EqualsIgnoringCase(extension, ".bat") || EqualsIgnoringCase(extension, ".cmd");
}

// `path` as given, then with ".exe" when it has no extension; never a batch file.
std::string TryWithExe(std::string path, const LookupContext& context) {
  // Must come before the isProgram test, which on Windows accepts existing files of any kind,
  // batch files among them.
  if (IsBatchFile(path)) return {};
  if (context.isProgram(path)) return path;
  // Whatever follows the last dot counts as an extension: "tool-1.2" has ".2" and is not tried as
  // "tool-1.2.exe".
  if (!Extension(path).empty()) return {};
  path += ".exe";
  return context.isProgram(path) ? path : std::string();
}
#else
constexpr char kFolderSeparator = '/';
constexpr char kPathListSeparator = ':';
bool IsSeparator(char c) { return c == '/'; }
bool IsAbsolute(std::string_view path) { return !path.empty() && path[0] == '/'; }
bool HasFolder(std::string_view name) { return std::any_of(name.begin(), name.end(), IsSeparator); }
#endif

// "name.exe" (any case) with a non-empty stem.
[[maybe_unused]] bool EndsWithExe(std::string_view name) {
  // Callers cut four characters off after a true result and rely on at least one being left;
  // ".exe" alone is therefore refused.
  if (name.size() <= 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  constexpr std::string_view exe = ".exe";
  for (size_t i = 0; i < 4; ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != exe[i]) return false;
  }
  return true;
}

// `dir` must not be empty, since back() is read. A folder that already ends in a separator, such
// as programDir or "/", gets no second one.
std::string Join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!IsSeparator(path.back())) path += kFolderSeparator;
  path += name;
  return path;
}

// The bare `name` in the program's folder, then in the search folders.
std::string SearchFolders(std::string_view name, const LookupContext& context) {
  auto tryDir = [&](const std::string& dir) -> std::string {
    // Keeps the current folder out of the search, since an empty or relative PATH entry would lead
    // there. It also guarantees Join a non-empty folder.
    if (!IsAbsolute(dir)) return {};
#ifdef _WIN32
    return TryWithExe(Join(dir, name), context);
#else
    std::string candidate = Join(dir, name);
    return context.isProgram(candidate) ? candidate : std::string();
#endif
  };
  if (std::string found = tryDir(context.programDir); !found.empty()) return found;
  for (const std::string& dir : context.searchDirs) {
    if (std::string found = tryDir(dir); !found.empty()) return found;
  }
  return {};
}

std::string FindBareName(std::string_view name, const LookupContext& context) {
  // An empty name arrives here on POSIX from a word such as "bin/", which has nothing after its
  // last separator. "." and ".." would name folders.
  if (name.empty() || name == "." || name == "..") return {};
  if (std::string found = SearchFolders(name, context); !found.empty()) return found;
#ifndef _WIN32
  // A second full pass, not a second try per folder: "tool.exe" in the last PATH folder wins over
  // "tool" in the program's own folder.
  if (EndsWithExe(name)) return SearchFolders(name.substr(0, name.size() - 4), context);
#endif
  return {};
}

}  // namespace

#ifdef _WIN32
bool ToWide(std::string_view utf8, std::wstring& out) {
  out.clear();
  // Handled apart because MultiByteToWideChar fails on a length of zero, which would make empty
  // text look invalid.
  if (utf8.empty()) return true;
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                             n) == n;
}
#endif

std::string FindProgram(std::string_view name, const LookupContext& context) {
  // Calling an empty std::function would throw, so a context without a file test finds nothing.
  if (name.empty() || !context.isProgram) return {};
  if (!HasFolder(name)) return FindBareName(name, context);

  std::string given(name);  // not const: returned by move
#ifdef _WIN32
  return TryWithExe(given, context);
#else
  if (context.isProgram(given)) return given;
  if (EndsWithExe(name)) {
    std::string stem(name.substr(0, name.size() - 4));
    // "bin/.exe" leaves "bin/", which names a folder and not a program.
    if (!IsSeparator(stem.back()) && context.isProgram(stem)) return stem;
  }
  // Neither form exists where the name points: look for its file name.
  const auto last = std::find_if(name.rbegin(), name.rend(), IsSeparator);
  // The distance from `last` to rend() is the index just past the last separator: in "a/b/tool"
  // the separator is at 3, the distance is 4, and "tool" remains. HasFolder was true, so a
  // separator exists.
  return FindBareName(name.substr(static_cast<size_t>(name.rend() - last)), context);
#endif
}

LookupContext SystemLookupContext() {
  LookupContext context;
#ifdef _WIN32
  // Paths are UTF-8 inside the program; the system is asked in UTF-16.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) break;
    // A result equal to the buffer size means the path was cut off; the buffer is then doubled and
    // the call repeated.
    if (n < buffer.size()) {
      const std::string path = ToUtf8(buffer.data(), n);
      const size_t slash = path.find_last_of("\\/");
      if (slash != std::string::npos) context.programDir = path.substr(0, slash + 1);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  // The system folders and the Windows folder come before PATH.
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // When the buffer is too small the call returns the size it needs, not a length, so such a
  // result must not be used to read `folder`.
  if (length > 0 && length < MAX_PATH) context.searchDirs.push_back(ToUtf8(folder, length));
  length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    const std::string windows = ToUtf8(folder, length);
    context.searchDirs.push_back(Join(windows, "System"));
    context.searchDirs.push_back(windows);
  }
  context.isProgram = [](const std::string& path) {
    std::wstring wide;
    if (!ToWide(path, wide)) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  };
  std::string pathList;
  if (const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0); size > 0) {
    std::wstring wide(size, L'\0');
    const DWORD got = GetEnvironmentVariableW(L"PATH", wide.data(), size);
    // `size` counts the terminator and `got` does not. If PATH grew between the two calls, `got`
    // is not below `size` and the list stays empty.
    if (got > 0 && got < size) pathList = ToUtf8(wide.data(), got);
  }
  const char* list = pathList.c_str();
#else
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  // readlink adds no terminator and cuts silently, so a completely filled buffer is treated as a
  // truncated path and programDir stays empty.
  if (n > 0 && static_cast<size_t>(n) < sizeof exe) {
    std::string path(exe, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) context.programDir = path.substr(0, slash + 1);
  }
  context.isProgram = [](const std::string& path) {
    struct stat st;
    // Folders usually carry the execute bit too, so access alone would accept them; stat follows
    // symbolic links, so a link to a program counts.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  const char* list = std::getenv("PATH");
#endif
  // Null when PATH is not set on POSIX; the search then covers programDir alone.
  if (list) {
    std::string_view rest(list);
    for (;;) {
      const size_t sep = rest.find(kPathListSeparator);
#ifdef _WIN32
      // An entry may be quoted as a whole.
      std::string_view entry = rest.substr(0, sep);
      // The length test keeps a lone quote from being taken as both the opening and the closing
      // one.
      if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') entry = entry.substr(1, entry.size() - 2);
      context.searchDirs.emplace_back(entry);
#else
      context.searchDirs.emplace_back(rest.substr(0, sep));
#endif
      // The last entry has no separator after it, so the loop ends here and not on an empty rest:
      // "/bin:" yields "/bin" and an empty entry, which SearchFolders skips.
      if (sep == std::string_view::npos) break;
      rest.remove_prefix(sep + 1);
    }
  }
  return context;
}

}  // namespace runner

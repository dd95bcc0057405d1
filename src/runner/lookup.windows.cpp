// The lookup's platform part on Windows (see lookup.platform.h): '\' and '/'
// paths with drives and shares, ".exe" appended to a name without an
// extension, batch files refused, and the system folders before PATH. Paths
// are UTF-8 inside the program; the system is asked in UTF-16.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>

#include "lookup.h"
#include "lookup.platform.h"

namespace runner {
namespace {

std::string ToUtf8(const wchar_t* text, size_t length) {
  if (length == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

// The extension of the file name, as the file system sees it: trailing dots
// and blanks are dropped when a file is opened ("tool.bat." opens tool.bat).
std::string_view Extension(std::string_view path) {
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

}  // namespace

namespace platform {

char FolderSeparator() { return '\\'; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsAbsolute(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);  // \\server\share
}
bool HasFolder(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return IsSeparator(c) || c == ':'; });
}

std::string ProgramAt(std::string path, const LookupContext& context) {
  if (IsBatchFile(path)) return {};
  if (context.isProgram(path)) return path;
  if (!Extension(path).empty()) return {};
  path += ".exe";
  return context.isProgram(path) ? path : std::string();
}

std::string_view OtherSpelling(std::string_view) { return {}; }

bool SearchesFileNameOfPathNotFound() { return false; }

}  // namespace platform

bool ToWide(std::string_view utf8, std::wstring& out) {
  out.clear();
  if (utf8.empty()) return true;
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                             n) == n;
}

LookupContext SystemLookupContext() {
  LookupContext context;
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) break;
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
  if (length > 0 && length < MAX_PATH) context.searchDirs.push_back(ToUtf8(folder, length));
  length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    const std::string windows = ToUtf8(folder, length);
    context.searchDirs.push_back(JoinPath(windows, "System"));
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
    if (got > 0 && got < size) pathList = ToUtf8(wide.data(), got);
  }
  // An entry may be quoted as a whole.
  AppendPathList(pathList, ';', true, context.searchDirs);
  return context;
}

}  // namespace runner

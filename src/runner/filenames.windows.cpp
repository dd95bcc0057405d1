// Windows: GetShortPathNameW and CreateHardLinkW.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "filenames.h"
#include "lookup.h"

namespace runner {

std::optional<std::string> ShortPathName(const std::string& path) {
  std::wstring wide;
  if (!ToWide(path, wide) || wide.empty()) return std::nullopt;
  // Without a buffer the call returns the size including the terminating NUL, with one the length
  // without it: for C:\A.TXT 9, then 8. A length of `size` or more below thus means the name no
  // longer fitted.
  const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring shortName(size, L'\0');
  const DWORD length = GetShortPathNameW(wide.c_str(), shortName.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  // The explicit length keeps the terminating NUL out of the result.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, shortName.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::nullopt;
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, shortName.data(), static_cast<int>(length), utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

bool HardLink(const std::string& path, const std::string& link) {
  std::wstring from, to;
  // CreateHardLinkW takes the new name first, the reverse of link(2); invalid UTF-8 in either path
  // gives false before any link is made.
  return ToWide(path, from) && ToWide(link, to) && CreateHardLinkW(to.c_str(), from.c_str(), nullptr) != 0;
}

}  // namespace runner

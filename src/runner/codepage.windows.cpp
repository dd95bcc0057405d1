// Windows: the check that a command line converts to the ANSI code page and
// back unchanged (see codepage.h).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "codepage.h"

#include <cstdio>
#include <string>

namespace runner {
namespace {

// Code pages that cover all of Unicode take no best-fit flag and report no
// default character; for them only an invalid text (a lone surrogate) fails.
bool CoversUnicode(UINT codePage) { return codePage == CP_UTF8 || codePage == 54936 /* GB18030 */; }

bool RoundTrips(const wchar_t* text, int length, UINT codePage) {
  if (length == 0) return true;
  const bool whole = CoversUnicode(codePage);
  const DWORD flags = whole ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* const usedDefaultOut = whole ? nullptr : &usedDefault;
  const int size = WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, nullptr, usedDefaultOut);
  if (size <= 0 || usedDefault) return false;
  std::string narrow(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(codePage, flags, text, length, narrow.data(), size, nullptr, usedDefaultOut) != size ||
      usedDefault)
    return false;
  const int back = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, narrow.data(), size, nullptr, 0);
  if (back != length) return false;
  std::wstring wide(static_cast<size_t>(back), L'\0');
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, narrow.data(), size, wide.data(), back) != back) return false;
  return wide.compare(0, wide.size(), text, static_cast<size_t>(length)) == 0;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::optional<CharacterSpan> FindUnpassableCharacter(std::wstring_view line, unsigned codePage) {
  if (line.empty()) return std::nullopt;
  if (RoundTrips(line.data(), static_cast<int>(line.size()), codePage)) return std::nullopt;
  // Which one: character by character (a surrogate pair is one character).
  for (size_t i = 0; i < line.size();) {
    const size_t length = IsHighSurrogate(line[i]) && i + 1 < line.size() && IsLowSurrogate(line[i + 1]) ? 2 : 1;
    if (!RoundTrips(line.data() + i, static_cast<int>(length), codePage)) return CharacterSpan{i, length};
    i += length;
  }
  // Each passes alone but not the whole (a code page with shift states):
  // the line is refused all the same, from its first character.
  return CharacterSpan{0, IsHighSurrogate(line[0]) && line.size() > 1 && IsLowSurrogate(line[1]) ? 2u : 1u};
}

bool CodePageCarries(char32_t character, unsigned codePage) {
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return false;
  std::wstring wide;
  if (character < 0x10000) {
    wide += static_cast<wchar_t>(character);
  } else {
    const char32_t offset = character - 0x10000;
    wide += static_cast<wchar_t>(0xD800 + (offset >> 10));
    wide += static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
  }
  return !FindUnpassableCharacter(wide, codePage);
}

bool ReachesCodePageTools(char32_t character) { return CodePageCarries(character, GetACP()); }

std::string UnpassableCharacterName(std::wstring_view character) {
  unsigned long codePoint = character.empty() ? 0 : character[0];
  if (character.size() == 2 && IsHighSurrogate(character[0]) && IsLowSurrogate(character[1]))
    codePoint = 0x10000 + ((static_cast<unsigned long>(character[0]) - 0xD800) << 10) +
                (static_cast<unsigned long>(character[1]) - 0xDC00);
  std::string shown;
  // A lone surrogate has no UTF-8 form; the code point alone names it.
  if (!(character.size() == 1 && (IsHighSurrogate(character[0]) || IsLowSurrogate(character[0])))) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, character.data(), static_cast<int>(character.size()), nullptr, 0,
                                      nullptr, nullptr);
    if (n > 0) {
      shown.resize(static_cast<size_t>(n));
      WideCharToMultiByte(CP_UTF8, 0, character.data(), static_cast<int>(character.size()), shown.data(), n, nullptr,
                          nullptr);
    }
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04lX", codePoint);
  std::string name;
  if (!shown.empty() && codePoint >= 0x20 && codePoint != 0x7F) name += "\"" + shown + "\" ";
  name += "(";
  name += code;
  name += ")";
  return name;
}

std::string UnpassableCharacterMessage(std::wstring_view character) {
  return "The character " + UnpassableCharacterName(character) +
         " cannot be passed to the program in this system's code page, so the program was not started";
}

}  // namespace runner

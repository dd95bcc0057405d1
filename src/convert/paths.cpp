#include "convert/paths.h"

#include <algorithm>
#include <cstddef>

namespace imagejob {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the UTF-8 sequence that starts with `lead` (1 for a byte
// that starts none, so that every byte is counted once).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

bool SamePath(std::string_view a, std::string_view b, PathRules rules) {
  if (rules == PathRules::Posix) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool MayBeOneFile(std::string_view a, std::string_view b, PathRules rules) {
  if (rules == PathRules::Posix) return a == b;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if (x < 0x80 && y < 0x80) {
      if (AsciiLower(a[i]) != AsciiLower(b[j])) return false;
      ++i;
      ++j;
      continue;
    }
    // A letter outside ASCII may fold to or from any other, ASCII included
    // (the dotless ı to I, the long ſ to S).
    i += std::min(SequenceLength(x), a.size() - i);
    j += std::min(SequenceLength(y), b.size() - j);
  }
  return i == a.size() && j == b.size();
}

OutputName SplitOutputName(std::string_view outputFile, PathRules rules) {
  const std::string_view separators = rules == PathRules::Windows ? std::string_view("\\/:") : std::string_view("/");
  const size_t last = outputFile.find_last_of(separators);
  if (last == std::string_view::npos) return {std::string(), std::string(outputFile)};
  return {std::string(outputFile.substr(0, last + 1)), std::string(outputFile.substr(last + 1))};
}

}  // namespace imagejob

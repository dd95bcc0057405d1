#pragma once
// The escapes that the stand-in tools read in the texts they are told to
// print: \n \r \t \0 \\ and \xHH (two hex digits); a backslash before any
// other character gives that character, and one at the end stays.
// Plain C++, for the tools of both platforms.

#include <cstdlib>
#include <string>
#include <string_view>

namespace tool {

inline std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '0':
        out += '\0';
        break;
      case 'x':
        // Nothing when two characters do not follow.
        if (i + 2 < text.size()) {
          const char hex[3] = {text[i + 1], text[i + 2], 0};
          out += static_cast<char>(std::strtol(hex, nullptr, 16));
          i += 2;
        }
        break;
      default:
        out += text[i];
        break;
    }
  }
  return out;
}

}  // namespace tool

#pragma once
// An argument list and its one-line picture for failure messages: each
// argument in brackets, so blanks, empty arguments and quotes stay visible.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace torvane_test {

using Args = std::vector<std::string>;

inline std::string Show(const Args& args) {
  std::string out;
  for (const std::string& a : args) out += "[" + a + "]";
  return out;
}

// A text on one line, in quotes, as C would write it: quotes, backslashes,
// control and non-ASCII bytes escaped. A table row's text printed raw could
// hold a line end, which ends the row's line in --gtest_list_tests.
inline std::string Escaped(std::string_view text) {
  std::string out = "\"";
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

}  // namespace torvane_test

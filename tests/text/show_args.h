#pragma once
// An argument list and its one-line picture for failure messages: each
// argument in brackets, so blanks, empty arguments and quotes stay visible.
#include <string>
#include <vector>

namespace torvane_test {

using Args = std::vector<std::string>;

inline std::string Show(const Args& args) {
  std::string out;
  for (const std::string& a : args) out += "[" + a + "]";
  return out;
}

}  // namespace torvane_test

// Command-line splitting and quoting.
//
// Input: the first byte picks, bit by bit, QuoteArg (1) or QuoteArgIfNeeded
// (0) for each argument; the rest, cut at NUL bytes, is the argument list.
//  - Joined with a blank after the program, the quoted arguments split back
//    into exactly the list.
//  - The whole input as a command line never crashes the splitter, and the
//    arguments it gives, quoted and joined again, split into the same list.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline.h"
#include "show_args.h"

namespace {

using torvane_test::Args;
using torvane_test::Show;

[[noreturn]] void Fail(const char* what, const std::string& line, const Args& got, const Args& expected) {
  std::fprintf(stderr, "%s\n  line:     %s\n  got:      %s\n  expected: %s\n", what, line.c_str(), Show(got).c_str(),
               Show(expected).c_str());
  std::abort();
}

std::string Join(const Args& args, unsigned mode) {
  std::string line = runner::QuoteProgram(args[0]);
  for (size_t i = 1; i < args.size(); ++i) {
    line += ' ';
    line += (mode >> (i % 8)) & 1 ? runner::QuoteArg(args[i]) : runner::QuoteArgIfNeeded(args[i]);
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  // An argument list without NUL, behind a program whose path has no double
  // quote (the program's rules cannot pass one).
  Args args{"C:\\Program Files\\Torvane\\cdrecord.exe"};
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('\0', start), rest.size());
    args.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  if (args[1].find('"') == std::string::npos) args.erase(args.begin());  // the first piece is the program
  std::string line = Join(args, mode);
  Args got = runner::SplitCommandLine(line);
  if (got != args) Fail("quoted arguments do not split back", line, got, args);

  // Any line at all.
  const Args split = runner::SplitCommandLine(rest);
  if (split.empty()) return 0;
  line = Join(split, mode);
  got = runner::SplitCommandLine(line);
  if (got != split) Fail("split arguments, quoted again, do not split back", line, got, split);
  return 0;
}

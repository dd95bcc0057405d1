// The recorder's command lines (scan, burn, erase), built from texts that the
// input chooses: the program folder, the device address and the cue sheet's
// path may hold blanks, tabs, double quotes, backslashes, leading dashes,
// ; & | $ ` and any byte but NUL (a program folder cannot hold a double
// quote). Split as the tool splits them, the lines give exactly the intended
// arguments.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BurnJob.h"
#include "cmdline.h"

namespace {

using Args = std::vector<std::string>;

std::string Show(const Args& args) {
  std::string out;
  for (const std::string& a : args) out += "[" + a + "]";
  return out;
}

void Expect(const char* what, const std::string& line, const Args& expected) {
  const Args got = runner::SplitCommandLine(line);
  if (got == expected) return;
  std::fprintf(stderr, "%s: the command line does not split into its arguments\n  line:     %s\n  got:      %s\n  expected: %s\n",
               what, line.c_str(), Show(got).c_str(), Show(expected).c_str());
  std::abort();
}

// A text of up to 40 bytes without NUL (and without double quotes when asked).
std::string Text(FuzzedDataProvider& input, bool noQuotes = false) {
  std::string text = input.ConsumeRandomLengthString(40);
  std::erase(text, '\0');
  if (noQuotes) std::erase(text, '"');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string folder = Text(input, true);
  const std::string device = Text(input);
  const std::string cue = Text(input);
  const bool overburn = input.ConsumeBool();

  const std::string program = folder + "cdrecord.exe";
  Expect("scan", burnjob::ScanCommandLine(folder), {program, "--scanbus"});
  Args burn{program, "dev=" + device, "-v", "-dao"};
  if (overburn) burn.push_back("-overburn");
  burn.push_back("driveropts=burnfree");
  burn.push_back("cuefile=" + cue);
  Expect("burn", burnjob::BurnCommandLine(folder, device, overburn, cue), burn);
  Expect("erase", burnjob::EraseCommandLine(folder, device), {program, "dev=" + device, "blank=fast"});
  return 0;
}

// The command lines of the image job (Make bin) and of the recorder (scan,
// burn, erase), built from texts that the input chooses: the volume label,
// the output file name, the input paths, the program folder, the device
// address and the cue sheet's path may hold blanks, tabs, double quotes,
// backslashes, leading dashes, ; & | $ ` and any byte but NUL (a program
// folder cannot hold a double quote). Split as the tool splits them, the
// lines give exactly the intended arguments. The output file name's split
// into folder and base name loses nothing and leaves no separator in the base
// name, by both platforms' rules. The next cue sheet of a set named by the cue
// sheet's path differs from it only in the disc's number, one more and at
// most the set's count, and is itself followed by the disc after it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "convert/burn.h"
#include "convert/formats.h"
#include "convert/image.h"
#include "convert/paths.h"
#include "cmdline.h"
#include "show_args.h"

namespace {

using torvane_test::Args;
using torvane_test::Show;

void Expect(const char* what, const std::string& line, const Args& expected) {
  const Args got = runner::SplitCommandLine(line);
  if (got == expected) return;
  std::fprintf(stderr,
               "%s: the command line does not split into its arguments\n  line:     %s\n  got:      %s\n  expected: "
               "%s\n",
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

void CheckSplit(const std::string& outputFile, imagejob::PathRules rules) {
  const std::string_view separators = rules == imagejob::PathRules::Windows ? "\\/:" : "/";
  const imagejob::OutputName name = imagejob::SplitOutputName(outputFile, rules);
  if (name.folder + name.base == outputFile && name.base.find_first_of(separators) == std::string::npos &&
      (name.folder.empty() || separators.find(name.folder.back()) != std::string_view::npos))
    return;
  std::fprintf(stderr, "output name split wrongly: [%s] -> [%s] [%s]\n", outputFile.c_str(), name.folder.c_str(),
               name.base.c_str());
  std::abort();
}

void CheckImageJob(FuzzedDataProvider& input) {
  imagejob::ImageChoices choices;
  choices.format = input.ConsumeIntegralInRange<int>(0, imagejob::kFormatCount - 1);
  choices.brokenSvcdMode = input.ConsumeBool();
  choices.sector2336 = input.ConsumeBool();
  choices.volumeLabel = Text(input);
  const std::string outputFile = Text(input);
  CheckSplit(outputFile, imagejob::PathRules::Windows);
  CheckSplit(outputFile, imagejob::PathRules::Posix);
  choices.outputBase = imagejob::SplitOutputName(outputFile, imagejob::kPlatformPathRules).base;
  std::vector<std::string> paths(input.ConsumeIntegralInRange<size_t>(0, 4));
  for (std::string& path : paths) path = Text(input);
  choices.inputList = imagejob::InputList(paths);

  Args image{std::string(imagejob::kImageTool), "--type=" + std::string(imagejob::FormatType(choices.format))};
  if (choices.brokenSvcdMode) image.push_back("--broken-svcd-mode");
  image.push_back("--iso-volume-label=" + choices.volumeLabel);
  if (choices.sector2336) image.push_back("--sector-2336");
  image.push_back("--cue-file=" + choices.outputBase + ".cue");
  image.push_back("--bin-file=" + choices.outputBase + ".bin");
  image.insert(image.end(), paths.begin(), paths.end());
  Expect("make bin", imagejob::ImageCommandLine(choices), image);
}

// The next cue sheet of `cue`, if any: the path is "<p>-<k>of<N><ext>" with
// ext ".cue" in any case and 1 <= k < N, and the next one "<p>-<k+1>of<N><ext>".
void CheckNextCue(const std::string& cue) {
  const std::optional<burnjob::NextDisc> next = burnjob::NextCueSheet(cue);
  if (!next) return;
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "next cue sheet: %s\n  cue:  %s\n  next: %s (%d of %d)\n", what, cue.c_str(),
                 next->cuePath.c_str(), next->number, next->count);
    std::abort();
  };
  if (next->number < 2 || next->number > next->count) fail("a disc number outside the set");
  const std::string set = "of" + std::to_string(next->count);
  const std::string was = "-" + std::to_string(next->number - 1) + set;
  const std::string now = "-" + std::to_string(next->number) + set;
  if (cue.size() < was.size() + 4) fail("a name too short for its set");
  const std::string ext = cue.substr(cue.size() - 4);
  std::string lower = ext;
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower != ".cue") fail("not a cue sheet");
  const std::string prefix = cue.substr(0, cue.size() - 4 - was.size());
  if (cue.compare(prefix.size(), was.size(), was) != 0) fail("the burnt disc's number is not in its name");
  if (next->cuePath != prefix + now + ext) fail("the next name is not the burnt one with the next number");
  const std::optional<burnjob::NextDisc> after = burnjob::NextCueSheet(next->cuePath);
  if (next->number == next->count ? after.has_value()
                                  : !after || after->number != next->number + 1 || after->count != next->count)
    fail("the disc after the next one is wrong");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  CheckImageJob(input);
  const std::string folder = Text(input, true);
  const std::string device = Text(input);
  const std::string cue = Text(input);
  const bool overburn = input.ConsumeBool();
  CheckNextCue(cue);
  // Names of a set, with the fuzzed text as the set's name and the numbers
  // from the input, in and out of range.
  const std::string setName = Text(input);
  const unsigned k = input.ConsumeIntegralInRange<unsigned>(0, 1000000000);
  const unsigned n = input.ConsumeIntegralInRange<unsigned>(0, 1000000000);
  const std::string member = setName + "-" + std::to_string(k) + "of" + std::to_string(n) + ".cue";
  CheckNextCue(member);
  const bool isNext = burnjob::NextCueSheet(member).has_value();
  if (isNext != (k >= 1 && k < n && n <= 999999999)) {
    std::fprintf(stderr, "next cue sheet: wrongly %s for %s\n", isNext ? "given" : "missed", member.c_str());
    std::abort();
  }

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

// The command lines of the image job (Make bin) and of the recorder (scan,
// burn, erase), built from texts that the input chooses: the volume label,
// the output file name, the input paths, the program folder, the device
// address and the cue sheet's path may hold blanks, tabs, double quotes,
// backslashes, leading dashes, ; & | $ ` and any byte but NUL (a program
// folder cannot hold a double quote). Split as the tool splits them, the
// lines give exactly the intended arguments. The output file name's split
// into folder and base name loses nothing and leaves no separator in the base
// name, by both platforms' rules.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  CheckImageJob(input);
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

#include "ImageJob.h"

#include <array>
#include <stdexcept>

#include "cmdline.h"

namespace imagejob {

OutputName SplitOutputName(std::string_view outputFile, PathRules rules) {
  const std::string_view separators = rules == PathRules::Windows ? std::string_view("\\/:") : std::string_view("/");
  const size_t last = outputFile.find_last_of(separators);
  if (last == std::string_view::npos) return {std::string(), std::string(outputFile)};
  return {std::string(outputFile.substr(0, last + 1)), std::string(outputFile.substr(last + 1))};
}

std::string_view FormatType(int format) {
  static constexpr std::array<std::string_view, kFormatCount> kTypes = {"vcd11", "vcd2", "svcd", "hqvcd"};
  if (format < 0 || format >= kFormatCount) throw std::out_of_range("no such disc format");
  return kTypes[static_cast<size_t>(format)];
}

std::string InputList(const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& path : paths) {
    if (!list.empty()) list += ' ';
    list += runner::QuoteArg(path);
  }
  return list;
}

std::string ImageCommandLine(const ImageChoices& choices) {
  std::string line(kImageTool);
  line += " --type=";
  line += FormatType(choices.format);
  if (choices.brokenSvcdMode) line += " --broken-svcd-mode";
  // A plain label stays bare; one with a blank, a tab or a quote is quoted so
  // that it stays one argument. An empty label passes nothing after '='.
  line += " --iso-volume-label=";
  if (!choices.volumeLabel.empty()) line += runner::QuoteArgIfNeeded(choices.volumeLabel);
  if (choices.sector2336) line += " --sector-2336";
  line += " --cue-file=";
  line += runner::QuoteArg(choices.outputBase + ".cue");
  line += " --bin-file=";
  line += runner::QuoteArg(choices.outputBase + ".bin");
  line += ' ';
  line += choices.inputList;
  return line;
}

}  // namespace imagejob

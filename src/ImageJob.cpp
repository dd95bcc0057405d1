#include "ImageJob.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "cmdline.h"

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

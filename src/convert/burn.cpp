#include "convert/burn.h"

#include "runner/cmdline.h"

namespace burnjob {
namespace {

constexpr size_t npos = std::string_view::npos;

// "<program folder>cdrecord.exe", quoted as a whole when it holds a blank.
// The program at the front of a command line cannot hold a double quote (its
// quotes only group), and a folder read without its quotes is another folder:
// such a folder is left out, and the runner looks for the bare name in the
// program's own folder first.
std::string RecorderProgram(std::string_view programFolder) {
  if (programFolder.find('"') != std::string_view::npos) return std::string(kRecorderProgram);
  std::string path;
  path.reserve(programFolder.size() + kRecorderProgram.size());
  path += programFolder;
  path += kRecorderProgram;
  return runner::QuoteProgram(path);
}

// " dev=<device>", the argument quoted when a double quote in the address
// would otherwise change where the tool's arguments begin and end.
void AppendDevice(std::string& line, std::string_view device) {
  std::string arg;
  arg.reserve(device.size() + 4);
  arg += "dev=";
  arg += device;
  line += ' ';
  line += runner::QuoteArgIfNeeded(arg);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A disc's number in a set's name: decimal, no leading zero, at most 9
// digits (so k + 1 fits an int).
std::optional<int> DiscNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The digits at the end of `text`.
std::string_view TrailingDigits(std::string_view text) {
  size_t start = text.size();
  while (start > 0 && IsDigit(text[start - 1])) --start;
  return text.substr(start);
}

bool IsCueExtension(std::string_view ext) {
  constexpr std::string_view kCue = ".cue";
  if (ext.size() != kCue.size()) return false;
  for (size_t i = 0; i < ext.size(); ++i) {
    const char c = ext[i] >= 'A' && ext[i] <= 'Z' ? static_cast<char>(ext[i] - 'A' + 'a') : ext[i];
    if (c != kCue[i]) return false;
  }
  return true;
}

}  // namespace

bool IsRecorderLine(std::string_view line) noexcept { return line.find("Removable CD-ROM") != npos; }

std::string RecorderEntry(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) ++start;
  std::string entry(line.substr(start));
  for (char& c : entry) {
    if (c == '\t') c = ' ';
  }
  return entry;
}

std::string_view DeviceAddress(std::string_view entry) noexcept {
  const size_t blank = entry.find(' ');
  return blank == npos ? entry : entry.substr(0, blank);
}

std::string ScanCommandLine(std::string_view programFolder) { return RecorderProgram(programFolder) + " --scanbus"; }

std::string BurnCommandLine(std::string_view programFolder, std::string_view device, bool overburn,
                            std::string_view cuePath) {
  std::string line = RecorderProgram(programFolder);
  AppendDevice(line, device);
  line += " -v -dao";
  line += overburn ? " -overburn " : " ";
  line += "driveropts=burnfree cuefile=";
  line += runner::QuoteArg(cuePath);
  return line;
}

std::string EraseCommandLine(std::string_view programFolder, std::string_view device) {
  std::string line = RecorderProgram(programFolder);
  AppendDevice(line, device);
  line += " blank=fast";
  return line;
}

std::optional<int32_t> DigitsValue(std::string_view text) noexcept {
  constexpr uint64_t kMax = 2147483647u;
  bool any = false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    any = true;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > kMax) return std::nullopt;  // leading zeros never get here
  }
  if (!any) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<Progress> ReadProgressLine(std::string_view line, bool& fixating) noexcept {
  if (line.find("Fixating") != npos) fixating = true;
  if (line.find("Total bytes") != npos) return std::nullopt;
  if (line.find("Writing  time") != npos) return std::nullopt;
  const size_t written = line.find("written");
  if (written == npos) return std::nullopt;
  if (fixating) return std::nullopt;

  const size_t of = line.find("of");
  const size_t colon = line.find(':');
  if (colon == npos || of == npos || !(colon < of) || !(of < written)) return std::nullopt;

  // "of" cannot overlap "written", so of + 2 <= written here.
  const std::optional<int32_t> total = DigitsValue(line.substr(of + 2, written - of - 2));
  if (!total) return std::nullopt;
  const std::optional<int32_t> done = DigitsValue(line.substr(colon + 1, of - colon - 1));
  if (!done) return std::nullopt;
  return Progress{*total, *done};
}

std::optional<NextDisc> NextCueSheet(std::string_view cuePath) {
  if (cuePath.size() < 4) return std::nullopt;
  const std::string_view ext = cuePath.substr(cuePath.size() - 4);
  if (!IsCueExtension(ext)) return std::nullopt;
  std::string_view rest = cuePath.substr(0, cuePath.size() - 4);

  const std::string_view countDigits = TrailingDigits(rest);
  rest.remove_suffix(countDigits.size());
  if (!rest.ends_with("of")) return std::nullopt;
  rest.remove_suffix(2);
  const std::string_view numberDigits = TrailingDigits(rest);
  rest.remove_suffix(numberDigits.size());
  if (!rest.ends_with('-')) return std::nullopt;

  const std::optional<int> number = DiscNumber(numberDigits);
  const std::optional<int> count = DiscNumber(countDigits);
  if (!number || !count || *number >= *count) return std::nullopt;

  NextDisc next;
  next.number = *number + 1;
  next.count = *count;
  next.cuePath.reserve(cuePath.size() + 1);
  next.cuePath += rest;
  next.cuePath += std::to_string(next.number);
  next.cuePath += "of";
  next.cuePath += countDigits;
  next.cuePath += ext;
  return next;
}

}  // namespace burnjob

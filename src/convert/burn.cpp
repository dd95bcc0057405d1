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

}  // namespace burnjob

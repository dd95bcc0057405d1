// The scan's recorder lines: which lines name a recorder, the entry made of
// such a line, its device address, and the burn and erase command lines built
// with that address.
//
// Input: the first byte picks Overburn (lowest bit); the rest, cut at LF, is
// the scan's output. For each line naming a recorder:
//  - the entry holds no tab and does not begin with a character of code 32 or
//    below; it is the line with tabs as blanks and those characters removed;
//  - the device address is the entry up to its first blank;
//  - the burn and erase command lines, split as the tool splits them, give the
//    address back as one "dev=" argument among exactly the intended ones.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert/burn.h"
#include "cmdline.h"

namespace {

using Args = std::vector<std::string>;

[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "recorder: %s\n  line: %.*s\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}

const std::string kFolder = "C:\\Program Files\\Torvane\\";
const std::string kProgram = kFolder + "cdrecord.exe";
const std::string kCue = "C:\\Video\\holiday.cue";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool overburn = data[0] & 1;
  const std::string_view scan(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t start = 0;
  while (start <= scan.size()) {
    const size_t end = std::min(scan.find('\n', start), scan.size());
    const std::string_view line = scan.substr(start, end - start);
    start = end + 1;
    if (!burnjob::IsRecorderLine(line)) {
      if (line.find("Removable CD-ROM") != std::string_view::npos) Fail("a recorder line was missed", line);
      continue;
    }

    const std::string entry = burnjob::RecorderEntry(line);
    std::string plain(line);
    for (char& c : plain)
      if (c == '\t') c = ' ';
    size_t lead = 0;
    while (lead < plain.size() && static_cast<unsigned char>(plain[lead]) <= 32) ++lead;
    if (entry != plain.substr(lead)) Fail("the entry differs from the line without tabs and leading blanks", line);

    const std::string_view device = burnjob::DeviceAddress(entry);
    if (device != std::string_view(entry).substr(0, entry.find(' ')))
      Fail("the device address is not the first word", line);
    if (device.empty() && !entry.empty()) Fail("no device address for an entry", line);

    const std::string dev = "dev=" + std::string(device);
    Args burn{kProgram, dev, "-v", "-dao"};
    if (overburn) burn.push_back("-overburn");
    burn.push_back("driveropts=burnfree");
    burn.push_back("cuefile=" + kCue);
    if (runner::SplitCommandLine(burnjob::BurnCommandLine(kFolder, device, overburn, kCue)) != burn)
      Fail("the burn command line does not split into its arguments", line);
    if (runner::SplitCommandLine(burnjob::EraseCommandLine(kFolder, device)) != Args{kProgram, dev, "blank=fast"})
      Fail("the erase command line does not split into its arguments", line);
  }
  return 0;
}

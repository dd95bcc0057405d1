#include "convert/image.h"

#include "runner/cmdline.h"

namespace imagejob {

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
  if (choices.volumeCount > 1) {
    line += " --info-album-id=";
    if (!choices.albumId.empty()) line += runner::QuoteArgIfNeeded(choices.albumId);
    line += " --volume-count=" + std::to_string(choices.volumeCount);
    line += " --volume-number=" + std::to_string(choices.volumeNumber);
  }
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

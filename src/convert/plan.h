#pragma once
// What Make bin does with its inputs once each has been looked at: make the
// image at once, refuse a file, or convert some files first; the image's
// input list. Plain C++, no Qt. Which converted file may be used again is
// the step driver's part (steps.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/assess.h"
#include "convert/formats.h"
#include "convert/names.h"
#include "convert/paths.h"

namespace convertplan {

// The paths of the input list, as the image tool will receive them.
std::vector<std::string> SplitInputList(std::string_view inputList);

struct Conversion {
  std::size_t input = 0;  // the first place of the source in the list
  std::string source;
  std::string converted;  // convertjob::ConvertedPath
  std::string temporary;  // convertjob::TemporaryPath
};

struct Plan {
  enum class Kind {
    ImageOnly,  // nothing to convert: the image job as it always was
    Refused,    // an input without a picture
    Convert,    // some inputs are converted first
  };
  Kind kind = Kind::ImageOnly;
  std::size_t refusedInput = 0;         // with Refused
  std::vector<Conversion> conversions;  // with Convert: one per source, in the list's order
  convertjob::TvSystem system = convertjob::TvSystem::Pal;
};

// `assessments` holds one entry per path. A source listed twice is converted
// once; different sources that would get one converted name get their own
// ("phone.vcd.mpg", "phone-2.vcd.mpg", ...) in the list's order, also when
// their names differ only in characters that `passes` refuses (see
// convertjob::ConvertedPath).
Plan MakePlan(const std::vector<std::string>& paths, const std::vector<convertjob::Assessment>& assessments,
              std::string_view outputFolder, imagejob::DiscFormat format, imagejob::PathRules rules,
              const convertjob::NameCheck& passes = convertjob::EveryCharacterPasses);

// The image tool's input list: every source that was converted replaced by
// its converted file, in the list's order.
std::string ImageInputList(const std::vector<std::string>& paths, const std::vector<Conversion>& conversions);

}  // namespace convertplan

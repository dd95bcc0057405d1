#include "convert/plan.h"

#include <algorithm>

#include "convert/image.h"
#include "runner/cmdline.h"

namespace convertplan {

std::vector<std::string> SplitInputList(std::string_view inputList) {
  // The list is the tail of a command line: a dummy program word in front
  // makes every path an argument, split by the tool's own rules.
  std::vector<std::string> words = runner::SplitCommandLine("x " + std::string(inputList));
  if (!words.empty()) words.erase(words.begin());
  return words;
}

namespace {

// Two sources of one name (a/phone.mp4, b/phone.mp4, phone.mkv), or of names
// that differ only where the code page replaced characters, would share one
// converted file, and the second would find the first's file there and use
// it again: the later ones get "-2", "-3", ... before ".vcd.mpg".
std::string FreeConvertedPath(const std::vector<Conversion>& taken, std::string_view source,
                              std::string_view outputFolder, imagejob::DiscFormat format, imagejob::PathRules rules,
                              const convertjob::NameCheck& passes) {
  const std::string plain = convertjob::ConvertedPath(source, outputFolder, format, rules, passes);
  for (int n = 1;; ++n) {
    std::string path = convertjob::NumberedPath(plain, format, n);
    const bool used = std::any_of(taken.begin(), taken.end(), [&](const Conversion& c) {
      return imagejob::MayBeOneFile(c.converted, path, rules);
    });
    if (!used) return path;
  }
}

}  // namespace

Plan MakePlan(const std::vector<std::string>& paths, const std::vector<convertjob::Assessment>& assessments,
              std::string_view outputFolder, imagejob::DiscFormat format, imagejob::PathRules rules,
              const convertjob::NameCheck& passes) {
  Plan plan;
  for (std::size_t i = 0; i < paths.size() && i < assessments.size(); ++i) {
    if (assessments[i].verdict == convertjob::Verdict::NoVideo) {
      plan.kind = Plan::Kind::Refused;
      plan.refusedInput = i;
      plan.conversions.clear();
      return plan;
    }
    if (assessments[i].verdict != convertjob::Verdict::Convert) continue;
    bool known = false;
    for (const Conversion& c : plan.conversions) known = known || c.source == paths[i];
    if (known) continue;
    Conversion c;
    c.input = i;
    c.source = paths[i];
    c.converted = FreeConvertedPath(plan.conversions, paths[i], outputFolder, format, rules, passes);
    c.temporary = convertjob::TemporaryPath(c.converted);
    plan.conversions.push_back(std::move(c));
  }
  if (!plan.conversions.empty()) plan.kind = Plan::Kind::Convert;
  plan.system = convertjob::ChooseSystem(assessments);
  return plan;
}

std::string ImageInputList(const std::vector<std::string>& paths, const std::vector<Conversion>& conversions) {
  std::vector<std::string> list;
  list.reserve(paths.size());
  for (const std::string& path : paths) {
    std::string chosen = path;
    for (const Conversion& c : conversions)
      if (c.source == path) chosen = c.converted;
    list.push_back(std::move(chosen));
  }
  return imagejob::InputList(list);
}

}  // namespace convertplan

/*
 * Turns a source path into the names of its converted file. ConvertedPath strips the folder and
 * last extension, has PassableName filter the rest one DecodeUtf8 sequence at a time, then adds
 * the output folder and the format's suffix. NumberedPath needs that suffix at the end, so it must
 * run before TemporaryPath appends its own.
 */
#include "convert/names.h"

#include "convert/paths.h"

namespace convertjob {

size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before byte(1) and the loop, which index without a bounds check.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  // Keeps the lead's payload bits: mask 0x1F for length 2, 0x0F for 3, 0x07 for 4. C3 A9 gives 3,
  // then (3 << 6) | 0x29 = 0xE9.
  char32_t value = lead & (0xFFu >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if (i > 1 && (byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  codePoint = value;
  return length;
}

bool EveryCharacterPasses(char32_t) { return true; }

std::string PassableName(std::string_view name, const NameCheck& passes) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    char32_t codePoint = 0;
    size_t length = DecodeUtf8(name.substr(i), codePoint);
    if (length == 0) {
      // Stepping one byte keeps the loop moving and lets decoding resume at the next byte. U+FFFD
      // is only what gets checked; if it passes, the original byte is copied.
      length = 1;
      codePoint = 0xFFFD;
    }
    if (!passes || passes(codePoint)) out.append(name, i, length);
    else out += '_';
    i += length;
  }
  return out;
}

std::string ConvertedPath(std::string_view sourcePath, std::string_view outputFolder, imagejob::DiscFormat format,
                          imagejob::PathRules rules, const NameCheck& passes) {
  std::string name = imagejob::SplitOutputName(sourcePath, rules).base;
  // Only the last extension goes: "a.b.mp4" becomes "a.b".
  const size_t dot = name.rfind('.');
  // A leading dot starts a hidden name, not an extension.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string path(outputFolder);
  path += PassableName(name, passes);
  path += imagejob::Traits(format).convertedName;
  return path;
}

std::string NumberedPath(std::string_view convertedPath, imagejob::DiscFormat format, int n) {
  if (n <= 1) return std::string(convertedPath);
  const std::string_view suffix = imagejob::Traits(format).convertedName;
  // The path must end in this same format's suffix, since the cut goes by length alone.
  std::string path(convertedPath.substr(0, convertedPath.size() - suffix.size()));
  // Appended a piece at a time: GCC 12 at -O2 takes "-" + to_string(n)
  // for an overlapping copy (-Wrestrict).
  path += '-';
  path += std::to_string(n);
  path += suffix;
  return path;
}

std::string TemporaryPath(std::string_view convertedPath) { return std::string(convertedPath) + ".part"; }

}  // namespace convertjob

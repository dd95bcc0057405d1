/*
 * Range-checks a plain integer before it indexes the format table, because operator[] checks
 * nothing.
 */
#include "convert/formats.h"

#include <stdexcept>

namespace imagejob {

std::string_view FormatType(int format) {
  if (format < 0 || format >= kFormatCount) throw std::out_of_range("no such disc format");
  return kFormats[static_cast<std::size_t>(format)].imagerType;
}

}  // namespace imagejob

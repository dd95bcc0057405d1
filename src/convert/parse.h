#pragma once
// Small readers of the tools' text shared by the conversion's parts.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace convertjob {

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A whole text read as one number of type T (decimal, no sign for unsigned
// types, nothing before or after it); empty for anything else.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The same, 0 for anything else: for the tools' fields where a missing or
// odd value means "unknown".
template <typename T>
T NumberOrZero(std::string_view text) {
  return ParseNumber<T>(text).value_or(T{});
}

}  // namespace convertjob

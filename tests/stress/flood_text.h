#pragma once
// The known content of the floods, made the same way by the tool that prints
// it and by the tests that check what the handler received.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stress {

// --- The line flood ---------------------------------------------------------
// Line i is "line <8 digits> " and a run of letters of varying length. Line
// ends rotate through LF, CR LF and CR; every fifth line carries a NUL byte
// after "line" (the runner drops it); every 997th line is empty. The line
// before an empty line, and the empty line itself, end in LF, so that no CR
// of one line end meets the LF of the next (that pair would be one end).

inline bool IsEmptyLine(uint64_t i) { return i % 997 == 996; }

inline std::string_view LineEnd(uint64_t i) {
  if (IsEmptyLine(i) || IsEmptyLine(i + 1)) return "\n";
  switch (i % 3) {
    case 0:
      return "\n";
    case 1:
      return "\r\n";
    default:
      return "\r";
  }
}

// The text of line i as the handler must receive it.
inline void LineText(uint64_t i, std::string& text) {
  text.clear();
  if (IsEmptyLine(i)) return;
  char number[16];
  uint64_t n = i % 100000000u;
  for (int d = 7; d >= 0; --d) {
    number[d] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  text += "line ";
  text.append(number, 8);
  text += ' ';
  const uint64_t letters = (i * 37) % 71;
  for (uint64_t k = 0; k < letters; ++k) text += static_cast<char>('a' + (i + k) % 26);
}

// The bytes of line i as the tool prints them: its text, a NUL in every fifth
// line, and its line end.
inline void LineBytes(uint64_t i, std::string& bytes, std::string& scratch) {
  LineText(i, scratch);
  bytes.clear();
  if (i % 5 == 0 && !scratch.empty()) {
    bytes.append(scratch, 0, 4);
    bytes += '\0';
    bytes.append(scratch, 4, std::string::npos);
  } else {
    bytes += scratch;
  }
  bytes += LineEnd(i);
}

// What the line flood ends with: text without a line end.
inline constexpr std::string_view kFloodTail = "the flood ends here without a line end";

// --- The flood without a line end --------------------------------------------
// Byte k of it: printable ASCII (33..126) from a hash of k, so that a lost,
// doubled or misplaced piece changes what follows.
inline char EndlessByte(uint64_t k) {
  uint64_t x = (k + 1) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 29;
  return static_cast<char>(33 + (x >> 40) % 94);
}

}  // namespace stress

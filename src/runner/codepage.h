#pragma once
// Whether a command line reaches a console tool unchanged (a question on
// Windows only).
//
// The tools read their command line in the system's ANSI code page: the
// system converts the UTF-16 line that a program is started with, and it
// does so with "best-fit" mapping, which turns characters the code page lacks
// into look-alikes. Some look-alikes carry meaning on a command line: the
// full-width quotation mark U+FF02 becomes '"', the full-width reverse
// solidus and colon become '\' and ':', and in the Japanese code page the yen
// sign becomes '\'. A file name or a label holding one of them could end an
// argument early or add arguments of its own. A line is started only when
// every character converts to the code page and back unchanged with best-fit
// switched off and no default character used.
//
// Threads: pure functions of their arguments and the system's code page; any
// thread (each job's worker checks its line, the UI thread the names it
// makes). Nothing here owns state.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runner {

// Whether one character (a Unicode code point) reaches such a tool
// unchanged in this system's code page (on Windows the ANSI code page, by
// CodePageCarries); on POSIX, where arguments are passed as bytes, every
// character does. For names Torvane makes itself (convertjob::NameCheck).
// codepage.posix.cpp and codepage.windows.cpp hold the two answers.
bool ReachesCodePageTools(char32_t character);

#ifdef _WIN32
// The check itself, on Windows only.

// Where a character lies in a UTF-16 text: its first unit and how many units
// it takes (2 for a surrogate pair).
struct CharacterSpan {
  size_t index = 0;
  size_t length = 0;
  bool operator==(const CharacterSpan&) const = default;
};

// The first character of `line` that does not survive the trip to
// `codePage` and back (as above), or nothing when the whole line does. A
// code page the system does not know passes nothing.
std::optional<CharacterSpan> FindUnpassableCharacter(std::wstring_view line, unsigned codePage);

// Whether one character (a Unicode code point) passes that check alone. A
// surrogate code point or one beyond U+10FFFF never does.
bool CodePageCarries(char32_t character, unsigned codePage);

// The message for a start refused because of `character` (UTF-16), naming it
// and its code point, in UTF-8 and in English ("The character %1 cannot be
// passed ..."); the window shows it translated (TDosCommand), with the
// character's name from UnpassableCharacterName in place of %1.
std::string UnpassableCharacterMessage(std::wstring_view character);
// The character as the message names it: "\"X\" (U+XXXX)", or "(U+XXXX)"
// alone for a control character or a lone surrogate. UTF-8.
std::string UnpassableCharacterName(std::wstring_view character);
#endif

}  // namespace runner

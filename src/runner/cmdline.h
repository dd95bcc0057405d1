#pragma once
// Command lines are one string, split into arguments by the rules that a tool
// built with the Microsoft C runtime applies on Windows. The same rules are used
// on POSIX, where the runner splits the line itself and starts the program
// directly, never through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Splits a command line into its arguments.
//  - The first argument (the program): blanks and tabs end it outside double
//    quotes; double quotes group and are dropped; backslashes are plain text.
//  - Further arguments: blanks and tabs separate them outside double quotes;
//    2n backslashes before a double quote give n backslashes and the quote
//    toggles grouping; 2n+1 backslashes before a double quote give n backslashes
//    and a literal quote; other backslashes are plain text; inside quotes, two
//    double quotes give one literal quote.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The program word at the front of a command line, by the first-argument rule
// above: its text, and the position in `line` just after it (where the other
// arguments begin). Leading blanks are skipped; a blank line gives empty text.
struct ProgramWord {
  std::string text;
  size_t end = 0;
};
ProgramWord ReadProgramWord(std::string_view line);

// Wraps an argument so that SplitCommandLine gives it back unchanged: inner
// double quotes escaped, backslashes doubled before a double quote and before
// the closing quote. Always quotes.
std::string QuoteArg(std::string_view arg);

// As QuoteArg, but leaves the argument bare when it is not empty and holds no
// blank, tab or double quote.
std::string QuoteArgIfNeeded(std::string_view arg);

// Windows: whether the program at `path` reads its command line as UTF-16
// (GetCommandLineW), so that every character reaches it unchanged and the
// system's code page does not matter: ffmpeg.exe and ffprobe.exe (ffmpeg's
// tools turn the UTF-16 line into UTF-8 arguments and open files by their
// UTF-16 names). Decided by the file name, the folder and the case aside,
// with or without ".exe". Tools that read the line in the code page
// (vcdimager.exe, cdrecord.exe) get false, as does any other program.
bool ReadsUtf16CommandLine(std::string_view path);

// Quotes a program path for the front of a command line (first-argument rules:
// no escapes) when it is empty or holds a blank or a tab; otherwise leaves it
// bare. A double quote in the path cannot be passed by these rules.
std::string QuoteProgram(std::string_view path);

}  // namespace runner

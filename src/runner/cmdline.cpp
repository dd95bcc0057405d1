/*
 * Splits a command line into arguments, and quotes arguments and program paths so that the split
 * gives them back. The program word has its own reader, since backslashes escape nothing there;
 * the other arguments are read from the position where that reader stopped. No state is kept
 * between calls.
 */
#include "cmdline.h"

namespace runner {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ProgramWord ReadProgramWord(std::string_view line) {
  ProgramWord word;
  size_t i = 0;
  const size_t n = line.size();
  while (i < n && IsBlank(line[i])) ++i;
  bool quoted = false;
  for (; i < n; ++i) {
    const char c = line[i];
    if (c == '"') quoted = !quoted;
    else if (!quoted && IsBlank(c)) break;
    else word.text += c;
  }
  word.end = i;
  return word;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  // Blanks alone give no arguments at all, whereas a line of two double quotes gives one empty
  // program.
  if (line.find_first_not_of(" \t") == std::string_view::npos) return args;

  // The program: quotes toggle, nothing is escaped.
  ProgramWord program = ReadProgramWord(line);
  size_t i = program.end;
  const size_t n = line.size();
  args.push_back(std::move(program.text));

  for (;;) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) break;
    std::string arg;
    bool quoted = false;
    while (i < n) {
      const char c = line[i];
      if (c == '\\') {
        size_t slashes = 0;
        while (i < n && line[i] == '\\') {
          ++slashes;
          ++i;
        }
        // Three backslashes and a quote give one backslash and a literal quote; two give one
        // backslash, and the quote then toggles grouping.
        if (i < n && line[i] == '"') {
          arg.append(slashes / 2, '\\');
          if (slashes % 2) {
            arg += '"';
            ++i;
          }
          // An even count leaves the quote to the code below.
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        // Grouping stays on after the pair, so "a""b" is the single argument a"b.
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && IsBlank(c)) break;
      arg += c;
      ++i;
    }
    // Pushed even when empty, so that "" counts as an argument; an unclosed quote runs to the end
    // of the line.
    args.push_back(std::move(arg));
  }
  return args;
}

std::string QuoteArg(std::string_view arg) {
  std::string out;
  out.reserve(arg.size() + 2);
  out += '"';
  size_t slashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    if (c == '"') {
      // One backslash before a quote becomes three, which the split halves to one and a literal
      // quote.
      out.append(slashes * 2 + 1, '\\');
    } else {
      out.append(slashes, '\\');
    }
    slashes = 0;
    out += c;
  }
  // Undoubled, an odd run at the end would turn the closing quote into a literal one.
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

std::string QuoteArgIfNeeded(std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) return std::string(arg);
  return QuoteArg(arg);
}

bool ReadsUtf16CommandLine(std::string_view path) {
  // The colon counts as a separator for drive-relative paths such as C:ffmpeg.exe.
  const size_t slash = path.find_last_of("\\/:");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name == "ffmpeg.exe" || name == "ffprobe.exe" || name == "ffmpeg" || name == "ffprobe";
}

std::string QuoteProgram(std::string_view path) {
  // An empty path is quoted too, or it would vanish and the first argument
  // would be taken for the program.
  if (!path.empty() && path.find_first_of(" \t") == std::string_view::npos) return std::string(path);
  std::string out;
  out.reserve(path.size() + 2);
  out += '"';
  out += path;
  out += '"';
  return out;
}

}  // namespace runner

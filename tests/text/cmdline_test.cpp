// Splitting a command line into arguments by the Microsoft C runtime's rules,
// and quoting arguments so that they come back unchanged.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cmdline.h"
#include "show_args.h"

namespace {

using torvane_test::Args;
using torvane_test::Escaped;
using torvane_test::Show;

// One row of the splitting table: a command line and the full list it must split into, with the
// program as the first entry. A blank line has no program either, so its list is empty.
struct SplitCase {
  const char* line;
  Args args;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << Escaped(c.line); }

class SplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, Splits) {
  const SplitCase& c = GetParam();
  const Args got = runner::SplitCommandLine(c.line);
  // The lists are compared whole, so a missing, extra or empty argument fails as surely as a wrong
  // text.
  EXPECT_EQ(got, c.args) << "line: " << c.line << "\ngot:      " << Show(got) << "\nexpected: " << Show(c.args);
}

// Three backslashes and a quote, as in a\\\"b, give one backslash and a literal quote; two and a
// quote, as in a\\"b c", give one backslash and open a group, so the blank stays inside. In a"b""
// c d the doubled quote leaves the group open and the rest of the line joins the argument. A row's
// position is part of its test's name, so a row put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTable,
                         testing::ValuesIn(std::vector<SplitCase>{
                             // Blanks and tabs.
                             {"", {}},
                             {" \t ", {}},
                             {"prog", {"prog"}},
                             {"prog a b", {"prog", "a", "b"}},
                             {"  prog\t a \t b  ", {"prog", "a", "b"}},
                             {"prog a\nb", {"prog", "a\nb"}},
                             // Double quotes group and are dropped.
                             {R"(prog "a b" c)", {"prog", "a b", "c"}},
                             {"prog \"a\tb\"", {"prog", "a\tb"}},
                             {R"(prog "")", {"prog", ""}},
                             {R"(prog "" "")", {"prog", "", ""}},
                             {R"(prog a"b c"d)", {"prog", "ab cd"}},
                             {R"(prog a""b)", {"prog", "ab"}},
                             {R"(prog "a b)", {"prog", "a b"}},
                             {R"(prog ")", {"prog", ""}},
                             // Two double quotes inside quotes give one and quoting goes on.
                             {R"(prog "a""b")", {"prog", "a\"b"}},
                             {R"(prog "a""b c" d)", {"prog", "a\"b c", "d"}},
                             {R"(prog a"b"" c d)", {"prog", "ab\" c d"}},
                             // Backslashes: plain text unless a double quote follows them.
                             {R"(prog a\b)", {"prog", R"(a\b)"}},
                             {R"(prog a\\b)", {"prog", R"(a\\b)"}},
                             {R"(prog a\)", {"prog", R"(a\)"}},
                             {R"(prog a\"b)", {"prog", R"(a"b)"}},
                             {R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
                             {R"(prog a\\"b c")", {"prog", R"(a\b c)"}},
                             {R"(prog "a\\")", {"prog", R"(a\)"}},
                             {R"(prog "a\\\\" b)", {"prog", R"(a\\)", "b"}},
                             {R"(prog "a\" b)", {"prog", R"(a" b)"}},
                             {R"(prog \\\\"a b")", {"prog", R"(\\a b)"}},
                             {R"(prog "\"")", {"prog", "\""}},
                             {R"(prog a\\\\"b c" d e)", {"prog", R"(a\\b c)", "d", "e"}},
                             {R"(prog a\\b d"e f"g h)", {"prog", R"(a\\b)", "de fg", "h"}},
                             // The program: quotes group and are dropped, backslashes are plain text.
                             {R"("C:\Program Files\cdrecord.exe" -scanbus)",
                              {R"(C:\Program Files\cdrecord.exe)", "-scanbus"}},
                             {R"(C:\tools\ a)", {R"(C:\tools\)", "a"}},
                             {R"("C:\my dir\" a)", {R"(C:\my dir\)", "a"}},
                             {R"(prog\"a b" c)", {R"(prog\a b)", "c"}},
                             {R"("pr"og a)", {"prog", "a"}},
                             {R"("" a)", {"", "a"}},
                         }));

// One argument with the exact text expected from each quoting form. The two differ only where the
// argument can stand bare.
struct QuoteCase {
  const char* arg;
  const char* always;  // QuoteArg
  const char* needed;  // QuoteArgIfNeeded
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << Escaped(c.arg); }

class QuoteTable : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTable, Quotes) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(runner::QuoteArg(c.arg), c.always);
  EXPECT_EQ(runner::QuoteArgIfNeeded(c.arg), c.needed);
  // Both forms come back as the one argument they were made from.
  EXPECT_EQ(runner::SplitCommandLine(std::string("prog ") + c.always), (Args{"prog", c.arg}));
  // The word after it shows that the quoted form ends where it should: a quote left open would
  // draw "next" into the argument.
  EXPECT_EQ(runner::SplitCommandLine(std::string("prog ") + c.needed + " next"), (Args{"prog", c.arg, "next"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuoteTable,
                         testing::ValuesIn(std::vector<QuoteCase>{
                             {"", R"("")", R"("")"},
                             {"abc", R"("abc")", "abc"},
                             {"a b", R"("a b")", R"("a b")"},
                             {"a\tb", "\"a\tb\"", "\"a\tb\""},
                             {R"(a"b)", R"("a\"b")", R"("a\"b")"},
                             {R"(")", R"("\"")", R"("\"")"},
                             {R"(a\b)", R"("a\b")", R"(a\b)"},
                             {R"(a\\b)", R"("a\\b")", R"(a\\b)"},
                             {R"(a\)", R"("a\\")", R"(a\)"},
                             {R"(a\\)", R"("a\\\\")", R"(a\\)"},
                             {R"(a\"b)", R"("a\\\"b")", R"("a\\\"b")"},
                             {R"(a\\"b)", R"("a\\\\\"b")", R"("a\\\\\"b")"},
                             {R"(C:\my dir\)", R"("C:\my dir\\")", R"("C:\my dir\\")"},
                             {R"(\\server\share)", R"("\\server\share")", R"(\\server\share)"},
                             {"-x;&|$`<>'*", "\"-x;&|$`<>'*\"", "-x;&|$`<>'*"},
                             {"caf\xc3\xa9 \xff", "\"caf\xc3\xa9 \xff\"", "\"caf\xc3\xa9 \xff\""},
                         }));

struct ProgramCase {
  const char* path;
  const char* quoted;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << Escaped(c.path); }

class ProgramTable : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramTable, QuotesProgram) {
  const ProgramCase& c = GetParam();
  EXPECT_EQ(runner::QuoteProgram(c.path), c.quoted);
  // The argument after the path shows that a final backslash does not swallow the closing quote or
  // the blank.
  EXPECT_EQ(runner::SplitCommandLine(runner::QuoteProgram(c.path) + " -a"), (Args{c.path, "-a"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramTable,
                         testing::ValuesIn(std::vector<ProgramCase>{
                             {"vcdimager.exe", "vcdimager.exe"},
                             {R"(C:\Torvane\cdrecord.exe)", R"(C:\Torvane\cdrecord.exe)"},
                             {R"(C:\Program Files\Torvane\cdrecord.exe)", R"("C:\Program Files\Torvane\cdrecord.exe")"},
                             {"/opt/my\ttools/cdrecord", "\"/opt/my\ttools/cdrecord\""},
                             {R"(C:\my dir\)", R"("C:\my dir\")"},
                             {R"(C:\dir\)", R"(C:\dir\)"},
                             {"", R"("")"},
                         }));

// Random argument lists, joined with either quoting form and split again,
// give back the same list. The first word is the program, quoted by its own
// rules; its path never holds a double quote (no file name can on Windows).
// Which programs read their command line as UTF-16 on Windows (and so need
// no code page check): ffmpeg's tools, by their file name.
TEST(CommandLine, OnlyFfmpegsToolsReadUtf16CommandLines) {
  // The rows pin down that only the last part of the path counts, in either case and with or
  // without .exe. A drive prefix such as C: ends the folder part too, while a folder called
  // ffmpeg.exe, a longer name or a further extension does not match.
  struct Row {
    const char* path;
    bool utf16;
  };
  // clang-format off
  const Row rows[] = {
      {R"(C:\Program Files\Torvane\ffmpeg.exe)",   true},
      {R"(C:\Program Files\Torvane\ffprobe.exe)",  true},
      {R"(C:\TOOLS\FFMPEG.EXE)",                    true},
      {"ffprobe",                                    true},
      {"C:ffmpeg.exe",                               true},
      {"/usr/bin/ffmpeg",                            true},
      {R"(C:\Program Files\Torvane\vcdimager.exe)", false},
      {R"(C:\Program Files\Torvane\cdrecord.exe)",  false},
      {R"(C:\ffmpeg.exe\vcdimager.exe)",             false},
      {R"(C:\Tools\myffmpeg.exe)",                   false},
      {R"(C:\Tools\ffmpeg.exe.bat)",                 false},
      {"",                                           false},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(runner::ReadsUtf16CommandLine(row.path), row.utf16) << row.path;
}

TEST(CommandLine, RoundTripOfRandomArgumentLists) {
  // The standard fixes this engine's sequence but not how uniform_int_distribution maps it, so
  // another standard library may build other lists from the same seed.
  std::mt19937 random(20240611);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases on every run
  // The backslash stands here three times among 16 bytes, so that runs of backslashes, also before
  // quotes, come up often. The last two bytes are drawn singly and so need not form valid UTF-8.
  const std::string tricky = " \t\"\\\\\\-;&|$`'a\xc3\xa9";
  const auto randomText = [&](bool forProgram) {
    std::string text;
    // Length 0 is wanted: it gives empty programs and empty arguments.
    const int length = std::uniform_int_distribution<int>(0, 10)(random);
    for (int i = 0; i < length; ++i) {
      char c;
      // One byte in four is any value but NUL, which would end a command line. The distribution is
      // over int because the standard does not allow character types there.
      if (random() % 4 == 0) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
      else c = tricky[random() % tricky.size()];
      // The splitter drops each quote in the program, so one could never come back. The check
      // follows both branches, since either can draw a quote.
      if (forProgram && c == '"') c = '_';
      text += c;
    }
    return text;
  };

  for (int round = 0; round < 20000; ++round) {
    const int mode = round % 3;  // always quote, quote when needed, mixed
    Args args{randomText(true)};
    std::string line = runner::QuoteProgram(args[0]);
    const int count = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < count; ++i) {
      args.push_back(randomText(false));
      // The coin is tossed only in the mixed mode, so a change to the modes also changes the lists
      // of later rounds.
      const bool always = mode == 0 || (mode == 2 && random() % 2 == 0);
      line += ' ';
      line += always ? runner::QuoteArg(args.back()) : runner::QuoteArgIfNeeded(args.back());
    }
    const Args got = runner::SplitCommandLine(line);
    // Stops at the first list that differs, so that one fault does not print thousands of rounds.
    ASSERT_EQ(got, args) << "line: " << line << "\ngot:      " << Show(got) << "\nexpected: " << Show(args);
  }
}

}  // namespace

// The Windows platform layer on its own: how the tool is started, what it
// inherits, how it is found, and how it and its children are ended.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "convert/names.h"
#include "cmdline.h"
#include "childprocess.h"
#include "codepage.h"
#include "job.h"

namespace runner {

void PrintTo(const CharacterSpan& span, std::ostream* out) { *out << "{" << span.index << ", " << span.length << "}"; }

namespace {

std::wstring Wide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The folder of this test program, where the build puts win_tool.exe.
std::string BinDir() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring self(path, n);
  return Narrow(self.substr(0, self.find_last_of(L"\\/") + 1));
}

std::string ToolPath() { return BinDir() + "win_tool.exe"; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

struct Outcome {
  StartFailure failure = StartFailure::None;
  std::string output;
  uint32_t exitCode = 0;
};

// Runs a command line to its end and keeps everything it printed.
Outcome RunToEnd(const std::string& line, const std::string& workingDir = {}) {
  Outcome outcome;
  Process process;
  outcome.failure = process.Start({line, workingDir});
  if (outcome.failure != StartFailure::None) return outcome;
  for (;;) {
    const Process::ReadResult result = process.Read(outcome.output);
    if (result == Process::ReadResult::Ended) break;
    if (result == Process::ReadResult::Interrupted) {
      ADD_FAILURE() << "Read was interrupted though nobody asked";
      break;
    }
  }
  outcome.exitCode = process.Wait().value_or(0xDEADu);
  return outcome;
}

// Reads until `text` has been printed; false when the tool ended first.
bool ReadUntil(Process& process, std::string& output, const std::string& text) {
  while (output.find(text) == std::string::npos)
    if (process.Read(output) != Process::ReadResult::Data) return false;
  return true;
}

// True once the process with this id is gone (waits up to 30 s for it).
bool ProcessGone(DWORD pid) {
  HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!h) return true;
  const bool gone = WaitForSingleObject(h, 30000) == WAIT_OBJECT_0;
  CloseHandle(h);
  return gone;
}

DWORD ChildPid(const std::string& output) {
  const size_t at = output.find("child=");
  if (at == std::string::npos) return 0;
  return static_cast<DWORD>(std::stoul(output.substr(at + 6)));
}

// A fresh folder under the temporary folder, removed with what it holds.
class TempDir {
 public:
  explicit TempDir(const std::string& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = Narrow(temp) + name + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter_);
    CreateDirectoryW(Wide(path_).c_str(), nullptr);
    path_ += '\\';
  }
  ~TempDir() {
    for (const std::string& file : files_) DeleteFileW(Wide(file).c_str());
    for (auto dir = dirs_.rbegin(); dir != dirs_.rend(); ++dir) RemoveDirectoryW(Wide(*dir).c_str());
    RemoveDirectoryW(Wide(path_).c_str());
  }
  const std::string& path() const { return path_; }
  // Copies win_tool.exe here under `name` (which may hold one folder);
  // returns its full path.
  std::string PlantTool(const std::string& name) {
    const std::string target = path_ + name;
    if (const size_t slash = name.find('\\'); slash != std::string::npos) {
      dirs_.push_back(path_ + name.substr(0, slash));
      CreateDirectoryW(Wide(dirs_.back()).c_str(), nullptr);
    }
    EXPECT_TRUE(CopyFileW(Wide(ToolPath()).c_str(), Wide(target).c_str(), FALSE)) << target;
    files_.push_back(target);
    return target;
  }
  std::string PlantText(const std::string& name, const std::string& text) {
    const std::string target = path_ + name;
    HANDLE h = CreateFileW(Wide(target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD wrote = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(h);
    files_.push_back(target);
    return target;
  }

 private:
  static inline int counter_ = 0;
  std::string path_;
  std::vector<std::string> files_;
  std::vector<std::string> dirs_;
};

std::string Tool(const std::string& args) { return QuoteProgram(ToolPath()) + " " + args; }

TEST(WindowsProcess, ReportsTheWhole32BitExitCode) {
  for (const uint32_t code : {256u, 65535u, 0x7fffffffu, 0xfffffffeu}) {
    const Outcome run = RunToEnd(Tool("script o:bye x:" + std::to_string(code)));
    ASSERT_EQ(run.failure, StartFailure::None);
    EXPECT_EQ(run.output, "bye");
    EXPECT_EQ(run.exitCode, code);
  }
}

TEST(WindowsProcess, InputStaysOpenAndTheConsoleIsHidden) {
  const Outcome run = RunToEnd(Tool("script stdin console"));
  ASSERT_EQ(run.failure, StartFailure::None);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 2u) << run.output;
  EXPECT_EQ(lines[0], "stdin:open");
  // A console of its own, not shown (wine without a display has no window).
  EXPECT_TRUE(lines[1] == "console:1:hidden" || lines[1] == "console:1:no window") << lines[1];
}

TEST(WindowsProcess, TheToolInheritsNoOtherHandle) {
  // An inheritable event of ours: a tool that got it could reset it.
  HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  ASSERT_NE(event, nullptr);
  ASSERT_TRUE(SetHandleInformation(event, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
  char value[32];
  std::snprintf(value, sizeof value, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(event)));
  const Outcome run = RunToEnd(Tool(std::string("script reset:") + value));
  ASSERT_EQ(run.failure, StartFailure::None);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0) << "the tool reset our event: " << run.output;
  CloseHandle(event);
}

TEST(WindowsProcess, DestroyDuringOutputEndsEverything) {
  DWORD grandchild = 0;
  {
    Process process;
    ASSERT_EQ(process.Start({Tool("script child forever"), {}}), StartFailure::None);
    std::string output;
    ASSERT_TRUE(ReadUntil(process, output, "line 00000100")) << output.substr(0, 200);
    grandchild = ChildPid(output);
  }
  ASSERT_NE(grandchild, 0u);
  EXPECT_TRUE(ProcessGone(grandchild));
}

// A closed pipe is not the tool's end: Ended comes once the tool has ended.
TEST(WindowsProcess, ReadsOnUntilTheToolEndsAfterClosingItsOutput) {
  Process process;
  ASSERT_EQ(process.Start({Tool(R"(script pid closeout s:2000 x:5)"), {}}), StartFailure::None);
  std::string output;
  ASSERT_TRUE(ReadUntil(process, output, "\n")) << output;
  ASSERT_EQ(output.rfind("pid=", 0), 0u) << output;
  HANDLE tool = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(output.substr(4))));
  ASSERT_NE(tool, nullptr);
  Process::ReadResult result;
  while ((result = process.Read(output)) == Process::ReadResult::Data) {
  }
  EXPECT_EQ(result, Process::ReadResult::Ended);
  EXPECT_EQ(WaitForSingleObject(tool, 0), WAIT_OBJECT_0) << "Ended came while the tool still ran";
  CloseHandle(tool);
  EXPECT_EQ(process.Wait(), 5u);
}

// Arguments reach the tool exactly as quoted, whether the tool splits its
// line with CommandLineToArgvW or with its C runtime.
TEST(WindowsProcess, ArgumentsRoundTripToTheTool) {
  const std::vector<std::vector<std::string>> cases = {
      {"plain", "two words", "tab\there"},
      {"", "x", ""},
      {R"(say "hi")", R"("quoted")", R"(")"},
      {R"(C:\dir\)", R"(C:\dir with blank\)", R"(\\server\share\)", R"(a\\b)"},
      {R"(back\"slash)", R"(\\")", R"(end\\\)"},
      {"--iso-volume-label=My Holiday", "cuefile=C:\\a b\\x.cue"},
      {"caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac \xe8\xaa\x9e"},
  };
  for (const std::vector<std::string>& args : cases) {
    std::string line = QuoteProgram(ToolPath()) + " args";
    for (const std::string& arg : args) line += " " + QuoteArgIfNeeded(arg);
    const Outcome run = RunToEnd(line);
    if (FindUnpassableCharacter(Wide(line), GetACP())) {
      // Not in this system's code page: refused (see below).
      EXPECT_EQ(run.failure, StartFailure::Argument) << line;
      EXPECT_EQ(run.output, "") << line;
      continue;
    }
    ASSERT_EQ(run.failure, StartFailure::None) << line;
    std::vector<std::string> expected;
    for (const char* prefix : {"cl:", "rt:"}) {
      expected.push_back(prefix + ToolPath());
      expected.push_back(std::string(prefix) + "args");
      for (const std::string& arg : args) expected.push_back(prefix + arg);
    }
    EXPECT_EQ(Lines(run.output), expected) << line;
  }
}

TEST(WindowsProcess, FindsAToolByNameAndGivesItItsFullPath) {
  // win_tool.exe sits beside this program; the tool sees the resolved path
  // as its argv[0] and the rest of the line unchanged.
  for (const std::string& name :
       {std::string("win_tool"), std::string("win_tool.exe"), std::string("\"win_tool.exe\"")}) {
    const Outcome run = RunToEnd(name + R"( args "a b"  c\)");
    ASSERT_EQ(run.failure, StartFailure::None) << name;
    const std::vector<std::string> lines = Lines(run.output);
    const std::vector<std::string> expected = {"cl:" + ToolPath(), "cl:args", "cl:a b", "cl:c\\",
                                               "rt:" + ToolPath(), "rt:args", "rt:a b", "rt:c\\"};
    EXPECT_EQ(lines, expected) << name;
  }
}

TEST(WindowsProcess, RunsAToolInAFolderWithBlanksAndNothingAtAShorterPath) {
  // <dir>\tool.exe is what the system would try first for
  // <dir>\tool dir\x.exe if it cut the path at its blank.
  TempDir dir("torvane-blanks");
  dir.PlantTool("tool.exe");
  const std::string tool = dir.PlantTool("tool dir\\x y.exe");
  const std::vector<std::string> expected = {"cl:" + tool, "cl:args", "cl:x", "rt:" + tool, "rt:args", "rt:x"};
  const Outcome run = RunToEnd(QuoteProgram(tool) + " args x");
  ASSERT_EQ(run.failure, StartFailure::None);
  EXPECT_EQ(Lines(run.output), expected);

  // Found through PATH by its bare name, the path in front of the line the
  // tool sees is quoted.
  wchar_t oldPath[32768];
  const DWORD oldLength = GetEnvironmentVariableW(L"PATH", oldPath, 32768);
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", Wide(dir.path() + "tool dir").c_str()));
  const Outcome byName = RunToEnd("\"x y\" args x");
  SetEnvironmentVariableW(L"PATH", oldLength ? oldPath : nullptr);
  ASSERT_EQ(byName.failure, StartFailure::None);
  EXPECT_EQ(Lines(byName.output), expected);
}

// Beyond the shared list of failed starts: what only Windows can get wrong.
TEST(WindowsProcess, FailsToStartWhatIsNoProgram) {
  TempDir dir("torvane-failed");
  const std::string bat = dir.PlantText("tool.bat", "@echo ran\r\n");
  const std::string text = dir.PlantText("notes.exe", "not a program\r\n");
  const std::vector<std::string> lines = {
      QuoteProgram(dir.path() + "TOOL.BAT"),
      QuoteProgram(bat + ".") + " x",     // opens tool.bat
      QuoteProgram(bat + " ") + " x",     // likewise
      QuoteProgram(dir.path() + "tool"),  // ".exe" only, never ".bat"
      QuoteProgram(text),
      "caf\xc3 x",  // not UTF-8
  };
  for (const std::string& line : lines) {
    const Outcome run = RunToEnd(line);
    EXPECT_EQ(run.failure, StartFailure::Process) << line;
    EXPECT_EQ(run.output, "") << line;
  }
}

// The check that a command line reaches a tool unchanged in a code page:
// best-fit look-alikes, characters the code page lacks, and those it has.
struct CodePageCase {
  unsigned codePage;
  const char* text;  // UTF-8
  std::optional<CharacterSpan> unpassable;
};

TEST(CodePage, FindsTheFirstCharacterThatCannotPass) {
  const std::vector<CodePageCase> cases = {
      {1252, "", std::nullopt},
      {1252, "vcdimager.exe --iso-volume-label=\"My Holiday\" C:\\Clips\\a.mpg", std::nullopt},
      {1252, "caf\xc3\xa9 \xc2\xa5 \xc3\x9f", std::nullopt},            // é ¥ ß are in 1252
      {1252, "a\xef\xbc\x82 --bin-file=x", CharacterSpan{1, 1}},        // full-width " would become "
      {1252, "C\xef\xbc\x9a\xef\xbc\xbcx", CharacterSpan{1, 1}},        // full-width : and \ .
      {1252, "x\xef\xbc\xbcy", CharacterSpan{1, 1}},                    // full-width \ alone
      {1252, "\xc4\x80", CharacterSpan{0, 1}},                          // A with macron: best-fit A
      {1252, "ok \xe6\x97\xa5", CharacterSpan{3, 1}},                   // CJK: not there at all
      {1252, "ok \xf0\x9f\x98\x80!", CharacterSpan{3, 2}},              // outside the BMP: a pair
      {932, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.mpg", std::nullopt},  // Japanese is there
      {932, "C\xef\xbc\x9a\xef\xbc\xbcx", std::nullopt},                // so are full-width : and \ .
      {932, "C:\\x \xc2\xa5", CharacterSpan{5, 1}},                     // the yen sign would become \ .
      {932, "caf\xc3\xa9", CharacterSpan{3, 1}},                        // e acute: best-fit e
      {932, "\xf0\x9f\x98\x80", CharacterSpan{0, 2}},
  };
  for (const CodePageCase& c : cases) {
    EXPECT_EQ(FindUnpassableCharacter(Wide(c.text), c.codePage), c.unpassable)
        << "code page " << c.codePage << ": " << c.text;
  }
}

// One character at a time, as the names Torvane makes are checked.
TEST(CodePage, CarriesOneCharacter) {
  struct Case {
    unsigned codePage;
    char32_t character;
    bool carried;
    const char* what;
  };
  const std::vector<Case> cases = {
      {1252, U'a', true, "a"},
      {1252, 0xE9, true, "e acute"},
      {1252, 0x20AC, true, "the euro sign, in 1252 outside Latin-1"},
      {1252, 0x110, false, "D with stroke (Vietnamese)"},
      {1252, 0x1B0, false, "u with horn"},
      {1252, 0x1EC7, false, "e with circumflex and dot below"},
      {1252, 0x100, false, "A with macron: best-fit A"},
      {1252, 0xFF02, false, "full-width quotation mark: best-fit quotation mark"},
      {1252, 0x65E5, false, "CJK"},
      {1252, 0x1F600, false, "an emoji, a surrogate pair"},
      {932, 0x65E5, true, "CJK"},
      {932, 0xA5, false, "the yen sign: best-fit backslash"},
      {932, 0x1F600, false, "an emoji"},
      {CP_UTF8, 0x1F600, true, "an emoji"},
      {CP_UTF8, 0x1EC7, true, "e with circumflex and dot below"},
      {CP_UTF8, 0xD800, false, "a surrogate, no character"},
      {1252, 0xDC00, false, "a surrogate"},
      {CP_UTF8, 0x110000, false, "beyond Unicode"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodePageCarries(c.character, c.codePage), c.carried) << "code page " << c.codePage << ": " << c.what;
  // The system's: the same check in its ANSI code page.
  for (const char32_t c : {char32_t{U'a'}, char32_t{0xE9}, char32_t{0x110}, char32_t{0x65E5}, char32_t{0x1F600}})
    EXPECT_EQ(ReachesCodePageTools(c), CodePageCarries(c, GetACP())) << std::hex << static_cast<unsigned long>(c);
}

TEST(CodePage, TheMessageNamesTheCharacter) {
  const std::string quote = UnpassableCharacterMessage(L"\xFF02");
  EXPECT_NE(quote.find("\"\xef\xbc\x82\""), std::string::npos) << quote;
  EXPECT_NE(quote.find("U+FF02"), std::string::npos) << quote;
  const std::string pair = UnpassableCharacterMessage(L"\xD83D\xDE00");
  EXPECT_NE(pair.find("U+1F600"), std::string::npos) << pair;
  EXPECT_NE(pair.find("\xf0\x9f\x98\x80"), std::string::npos) << pair;
}

// A file name or label that would reach the tool as extra arguments through
// best-fit mapping: nothing starts, and the job ends as a failed start whose
// message names the character.
TEST(WindowsProcess, RefusesALineThatTheCodePageWouldChange) {
  const unsigned acp = GetACP();
  ASSERT_FALSE(acp == CP_UTF8 || acp == 54936) << "this system's code page holds every character";
  // U+FF02 is missing from every single- and double-byte ANSI code page but
  // 932 and 936, 949, 950 (which hold it as a full-width letter of their own).
  const std::string label = "a\xef\xbc\x82 --bin-file=C\xef\xbc\x9a\xef\xbc\xbcx \xef\xbc\x82.mpg";
  const std::string line = Tool("args " + label);
  ASSERT_TRUE(FindUnpassableCharacter(Wide(line), acp)) << "code page " << acp;

  const Outcome run = RunToEnd(line);
  EXPECT_EQ(run.failure, StartFailure::Argument);
  EXPECT_EQ(run.output, "");

  struct Host : JobHost {
    void Deliver(const LineBatch&) override { ++deliveries; }
    void Terminated(const JobEnd& e) override {
      ++ends;
      end = e;
    }
    int deliveries = 0;
    int ends = 0;
    JobEnd end;
  } host;
  Job job({line, {}});
  job.Run(host);
  EXPECT_EQ(host.deliveries, 0);
  ASSERT_EQ(host.ends, 1);
  EXPECT_EQ(host.end.kind, jeFailedToStart);
  EXPECT_EQ(host.end.failure, StartFailure::Argument);
  const std::string named = UnpassableCharacterMessage(L"\xFF02");
  EXPECT_EQ(host.end.message, named);
  // The window puts the character's name into its translated text.
  EXPECT_EQ(host.end.subject, UnpassableCharacterName(L"\xFF02"));
  EXPECT_EQ(named, "The character " + host.end.subject +
                       " cannot be passed to the program in this system's code page, so the program was not started");
}

// ffmpeg.exe and ffprobe.exe read their command line as UTF-16: a clip named
// with letters the ANSI code page lacks (Vietnamese, an emoji) reaches them
// unchanged, while vcdimager.exe and cdrecord.exe, which read the line in
// the code page, are still refused it. Stand-ins under the tools' names.
TEST(WindowsProcess, FfmpegsToolsTakeNamesTheCodePageLacks) {
  const std::vector<std::string> args =
      {"C:\\Clips\\\xc4\x90\xc3\xa1m c\xc6\xb0\xe1\xbb\x9bi \xe1\xbb\x87.mp4",  // Đám cưới ệ.mp4
       "\xf0\x9f\x98\x80.mov",                                                  // an emoji, a surrogate pair
       "file:C:\\Out\\\xe6\x97\xa5\xe6\x9c\xac.vcd.mpg.part"};
  TempDir dir("torvane-utf16");
  for (const char* name : {"ffmpeg.exe", "ffprobe.exe", "vcdimager.exe", "cdrecord.exe"}) {
    const std::string tool = dir.PlantTool(name);
    std::string line = QuoteProgram(tool) + " args";
    for (const std::string& arg : args) line += " " + QuoteArg(arg);
    const bool utf16 = std::string(name).rfind("ff", 0) == 0;
    const auto bad = FindUnpassableCharacter(Wide(line), GetACP());
    ASSERT_TRUE(bad) << "code page " << GetACP() << " holds every character of " << line;
    Process process;
    const StartFailure failure = process.Start({line, {}});
    if (!utf16) {
      EXPECT_EQ(failure, StartFailure::Argument) << name;
      EXPECT_EQ(process.FailureSubject(), UnpassableCharacterName(Wide(line).substr(bad->index, bad->length))) << name;
      continue;
    }
    ASSERT_EQ(failure, StartFailure::None) << name;
    std::string output;
    while (process.Read(output) != Process::ReadResult::Ended) {
    }
    EXPECT_EQ(process.Wait().value_or(0xDEADu), 0u);
    std::vector<std::string> expected;
    for (const char* prefix : {"cl:", "rt:"}) {
      expected.push_back(prefix + tool);
      expected.push_back(std::string(prefix) + "args");
      for (const std::string& arg : args) expected.push_back(prefix + arg);
    }
    EXPECT_EQ(Lines(output), expected) << name;
  }
}

// A clip named with letters the ANSI code page lacks gets a converted file
// whose name vcdimager.exe, which reads its line in the code page, is
// started with; the name the clip itself would give is refused, as before.
// A name the code page holds stays as it is.
TEST(WindowsProcess, ConvertedNamesReachTheImageTool) {
  TempDir dir("torvane-names");
  const std::string tool = dir.PlantTool("vcdimager.exe");
  const std::vector<std::string> sources =
      {"C:\\Clips\\\xc4\x90\xc3\xa1m c\xc6\xb0\xe1\xbb\x9bi \xe1\xbb\x87.mp4",  // Đám cưới ệ.mp4
       "C:\\Clips\\\xf0\x9f\x98\x80 party.mov",                                 // an emoji
       "C:\\Clips\\\xe6\x97\xa5\xe6\x9c\xac.mkv",                               // CJK
       "C:\\Clips\\caf\xc3\xa9.mp4"};
  for (const std::string& source : sources) {
    const std::string made = convertjob::ConvertedPath(source, "C:\\Out\\", imagejob::DiscFormat::Vcd2,
                                                       imagejob::PathRules::Windows, ReachesCodePageTools);
    const std::string plain =
        convertjob::ConvertedPath(source, "C:\\Out\\", imagejob::DiscFormat::Vcd2, imagejob::PathRules::Windows);
    EXPECT_EQ(made.rfind("C:\\Out\\", 0), 0u) << made;
    const Outcome run = RunToEnd(QuoteProgram(tool) + " args " + QuoteArg(made));
    ASSERT_EQ(run.failure, StartFailure::None) << made;
    EXPECT_EQ(Lines(run.output),
              (std::vector<std::string>{"cl:" + tool, "cl:args", "cl:" + made, "rt:" + tool, "rt:args", "rt:" + made}));
    if (!FindUnpassableCharacter(Wide(plain), GetACP())) {
      EXPECT_EQ(made, plain);
      continue;
    }
    EXPECT_NE(made, plain);
    EXPECT_EQ(RunToEnd(QuoteProgram(tool) + " args " + QuoteArg(plain)).failure, StartFailure::Argument) << plain;
  }
}

// Every real exit code is the tool's own, also those that a stop and a failed
// start report: the kind of end tells them apart.
TEST(WindowsProcess, ReservedLookingExitCodesAreTheTools) {
  struct Host : JobHost {
    void Deliver(const LineBatch&) override {}
    void Terminated(const JobEnd& e) override { end = e; }
    JobEnd end;
  };
  for (const uint32_t code : {0xFFFFFFFFu, 259u}) {
    Host host;
    Job job({Tool("script o:bye x:" + std::to_string(code)), {}});
    job.Run(host);
    EXPECT_EQ(host.end.kind, jeEndedByItself) << code;
    EXPECT_EQ(host.end.exitCode, code);
    EXPECT_EQ(host.end.failure, StartFailure::None);
  }
}

// A tool that ends while the children it left in its job flood the pipe: the
// job ends by itself, with what the tool printed, the tool's own exit code
// and the children ended. The tool ends once both floods are under way; two
// writers that each wait inside a write far larger than the pipe keep it from
// ever running dry, and the host takes its time over each read. After the
// tool's last line no more comes than the pipe held.
TEST(WindowsProcess, AToolThatEndsWhileItsChildrenFloodEndsTheJob) {
  struct Host : JobHost {
    void Deliver(const LineBatch& batch) override {
      {
        std::lock_guard<std::mutex> lock(mutex);
        for (const LineBatch::Line& line : batch.lines) {
          // The tool's lines may land inside one of the children's.
          const std::string text(batch.TextOf(line));
          if (line.type != otEntireLine) continue;
          if (text.find("child=") != std::string::npos || text.find("last") != std::string::npos) {
            own.push_back(text);
          } else if (text.rfind("line ", 0) == 0) {
            ++flooded;
            if (own.size() == 3) ++floodedAfterLast;
          }
        }
      }
      Sleep(20);
    }
    void Terminated(const JobEnd& e) override {
      std::lock_guard<std::mutex> lock(mutex);
      end = e;
      ended = true;
    }
    bool Ended() {
      std::lock_guard<std::mutex> lock(mutex);
      return ended;
    }
    std::mutex mutex;
    std::vector<std::string> own;
    unsigned long flooded = 0;
    unsigned long floodedAfterLast = 0;
    JobEnd end;
    bool ended = false;
  } host;
  Job job({Tool(R"(script floodchild floodchild o:last\n x:3)"), {}});
  std::thread worker([&] { job.Run(host); });
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (!host.Ended() && GetTickCount64() < deadline) Sleep(10);
  const bool ended = host.Ended();
  if (!ended) job.Stop();  // the job would run for ever
  worker.join();
  EXPECT_TRUE(ended) << "the job did not end after its tool had ended";
  EXPECT_EQ(host.end.kind, jeEndedByItself);
  EXPECT_EQ(host.end.exitCode, 3u);
  ASSERT_EQ(host.own.size(), 3u);
  EXPECT_NE(host.own[2].find("last"), std::string::npos) << host.own[2];
  EXPECT_GT(host.flooded, 0u) << "the children never flooded";
  // After "last" the reader may finish the read it is in (up to 4 MiB) and
  // take what the pipe and the two writes waiting on it held at the tool's
  // end (2 MiB and the pipe's 64 KiB), and the tool takes a moment from
  // "last" to its end: a few reads' worth, never the endless flood. Lines of
  // 60 bytes.
  EXPECT_LE(host.floodedAfterLast, (16ul * 1024 * 1024) / 60) << "the reading went on long after the tool had ended";
  for (const std::string& line : {host.own[0], host.own[1]}) {
    const DWORD child = ChildPid(line);
    EXPECT_NE(child, 0u) << line;
    EXPECT_TRUE(ProcessGone(child)) << line;
  }
}

// What a tool left in its job goes as soon as the tool ends, also while the
// lines of a read are still being handled: the host here holds the line
// naming the child until the child is gone (or ten seconds have passed).
TEST(WindowsProcess, WhatAToolLeftRunningGoesAtItsEndWhileLinesAreHandled) {
  struct Host : JobHost {
    void Deliver(const LineBatch& batch) override {
      for (const LineBatch::Line& line : batch.lines) {
        const DWORD pid = ChildPid(std::string(batch.TextOf(line)));
        if (pid == 0 || child != 0) continue;
        child = pid;
        if (HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid)) {
          goneWhileHandled = WaitForSingleObject(h, 10000) == WAIT_OBJECT_0;
          CloseHandle(h);
        } else {
          goneWhileHandled = true;  // already gone
        }
      }
    }
    void Terminated(const JobEnd& e) override { end = e; }
    DWORD child = 0;
    bool goneWhileHandled = false;
    JobEnd end;
  } host;
  // The tool ends 0.2 s after its child printed its line.
  Job job({Tool("script child s:200 x:5"), {}});
  job.Run(host);
  EXPECT_EQ(host.end.kind, jeEndedByItself);
  EXPECT_EQ(host.end.exitCode, 5u);
  EXPECT_NE(host.child, 0u);
  EXPECT_TRUE(host.goneWhileHandled) << "the child lived on until the lines had been handled";
}

TEST(WindowsProcess, InterruptBeforeReadingReturnsAtOnce) {
  Process process;
  ASSERT_EQ(process.Start({Tool("script block"), {}}), StartFailure::None);
  process.Interrupt();
  std::string output;
  EXPECT_EQ(process.Read(output), Process::ReadResult::Interrupted);
  EXPECT_EQ(process.Read(output), Process::ReadResult::Interrupted);
  process.KillAll();
  process.Wait();
}

}  // namespace
}  // namespace runner

// The Windows platform layer on its own: how the tool is started, what it
// inherits, how it is found, and how it and its children are ended.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cmdline.h"
#include "process.h"

namespace runner {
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
  outcome.exitCode = process.Wait();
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

class CurrentDirScope {
 public:
  explicit CurrentDirScope(const std::string& dir) {
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    old_ = old;
    SetCurrentDirectoryW(Wide(dir).c_str());
  }
  ~CurrentDirScope() { SetCurrentDirectoryW(old_.c_str()); }

 private:
  std::wstring old_;
};

std::string Tool(const std::string& args) { return QuoteProgram(ToolPath()) + " " + args; }

TEST(WindowsProcess, MergesStdoutAndStderrInWritingOrder) {
  const Outcome run = RunToEnd(Tool(R"(script o:one\n e:two\n o:three\n e:four\n)"));
  ASSERT_EQ(run.failure, StartFailure::None);
  EXPECT_EQ(run.output, "one\ntwo\nthree\nfour\n");
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(WindowsProcess, KeepsEveryByteOfALargeOutput) {
  const Outcome run = RunToEnd(Tool("script flood:100000 x:3"));
  ASSERT_EQ(run.failure, StartFailure::None);
  std::string expected;
  char line[64];
  for (unsigned n = 0; n < 100000; ++n) {
    std::snprintf(line, sizeof line, "line %08u %s\n", n, std::string(45, '.').c_str());
    expected += line;
  }
  ASSERT_EQ(run.output.size(), expected.size());
  const auto mismatch = std::mismatch(run.output.begin(), run.output.end(), expected.begin());
  EXPECT_TRUE(mismatch.first == run.output.end()) << "first difference at byte " << (mismatch.first - run.output.begin());
  EXPECT_EQ(run.exitCode, 3u);
}

TEST(WindowsProcess, ReportsTheToolsExitCode) {
  for (const uint32_t code : {0u, 1u, 2u, 255u, 256u, 65535u, 0x7fffffffu, 0xfffffffeu}) {
    const Outcome run = RunToEnd(Tool("script o:bye x:" + std::to_string(code)));
    ASSERT_EQ(run.failure, StartFailure::None);
    EXPECT_EQ(run.output, "bye");
    EXPECT_EQ(run.exitCode, code);
  }
}

TEST(WindowsProcess, ACrashingToolEndsWithItsExceptionCodeAndNoDialog) {
  const Outcome run = RunToEnd(Tool(R"(script o:before\n crash o:after\n)"));
  ASSERT_EQ(run.failure, StartFailure::None);
  EXPECT_EQ(run.output.substr(0, 7), "before\n");
  EXPECT_EQ(run.output.find("after"), std::string::npos);
  EXPECT_EQ(run.exitCode, static_cast<uint32_t>(EXCEPTION_ACCESS_VIOLATION));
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

TEST(WindowsProcess, EndsWhenTheToolEndsThoughAGrandchildHoldsThePipe) {
  DWORD grandchild = 0;
  {
    Process process;
    ASSERT_EQ(process.Start({Tool(R"(script child o:done\n x:7)"), {}}), StartFailure::None);
    std::string output;
    Process::ReadResult result;
    while ((result = process.Read(output)) == Process::ReadResult::Data) {
    }
    EXPECT_EQ(result, Process::ReadResult::Ended);
    EXPECT_NE(output.find("done\n"), std::string::npos) << output;
    grandchild = ChildPid(output);
    EXPECT_EQ(process.Wait(), 7u);
  }
  // Ending the job also ended what the tool left behind.
  ASSERT_NE(grandchild, 0u);
  EXPECT_TRUE(ProcessGone(grandchild));
}

TEST(WindowsProcess, StopEndsTheToolAndItsGrandchild) {
  Process process;
  ASSERT_EQ(process.Start({Tool(R"(script child o:waiting\n block)"), {}}), StartFailure::None);
  std::string output;
  ASSERT_TRUE(ReadUntil(process, output, "waiting\n")) << output;
  const DWORD grandchild = ChildPid(output);
  ASSERT_NE(grandchild, 0u);

  // A read blocked on the silent tool returns once interrupted from elsewhere.
  std::thread stopper([&] {
    process.Interrupt();
    process.KillAll();
  });
  Process::ReadResult result;
  while ((result = process.Read(output)) == Process::ReadResult::Data) {
  }
  stopper.join();
  EXPECT_EQ(result, Process::ReadResult::Interrupted);
  process.Wait();
  EXPECT_TRUE(ProcessGone(grandchild));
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

TEST(WindowsProcess, ReadsOnUntilTheToolEndsAfterClosingItsOutput) {
  const Outcome run = RunToEnd(Tool(R"(script o:bye\n closeout s:200 x:5)"));
  ASSERT_EQ(run.failure, StartFailure::None);
  EXPECT_EQ(run.output, "bye\n");
  EXPECT_EQ(run.exitCode, 5u);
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
  for (const std::string& name : {std::string("win_tool"), std::string("win_tool.exe"), std::string("\"win_tool.exe\"")}) {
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
  const Outcome run = RunToEnd(QuoteProgram(tool) + " args x");
  ASSERT_EQ(run.failure, StartFailure::None);
  const std::vector<std::string> expected = {"cl:" + tool, "cl:args", "cl:x", "rt:" + tool, "rt:args", "rt:x"};
  EXPECT_EQ(Lines(run.output), expected);
}

TEST(WindowsProcess, NeverRunsAProgramFromTheCurrentFolder) {
  TempDir dir("torvane-current");
  dir.PlantTool("planted_tool.exe");
  CurrentDirScope cd(dir.path());
  for (const std::string name : {"planted_tool", "planted_tool.exe"}) {
    const Outcome run = RunToEnd(name + R"( script o:ran\n)");
    EXPECT_EQ(run.failure, StartFailure::Process) << name;
    EXPECT_EQ(run.output, "") << name;
  }
  // Named with its folder, it runs.
  const Outcome run = RunToEnd(QuoteProgram(dir.path() + "planted_tool.exe") + R"( script o:ran\n)");
  EXPECT_EQ(run.failure, StartFailure::None);
  EXPECT_EQ(run.output, "ran\n");
}

TEST(WindowsProcess, FailsToStartWhatIsNoProgram) {
  TempDir dir("torvane-failed");
  const std::string bat = dir.PlantText("tool.bat", "@echo ran\r\n");
  const std::string cmd = dir.PlantText("tool.cmd", "@echo ran\r\n");
  const std::string text = dir.PlantText("notes.exe", "not a program\r\n");
  const std::vector<std::string> lines = {
      "",
      "   ",
      "no_such_tool_anywhere",
      "no_such_tool_anywhere.exe --help",
      QuoteProgram(dir.path() + "missing.exe"),
      QuoteProgram(bat),
      QuoteProgram(cmd),
      QuoteProgram(dir.path() + "TOOL.BAT"),
      QuoteProgram(bat + ".") + " x",
      QuoteProgram(text),
      QuoteProgram(dir.path()),
      "caf\xc3 x",  // not UTF-8
  };
  for (const std::string& line : lines) {
    const Outcome run = RunToEnd(line);
    EXPECT_EQ(run.failure, StartFailure::Process) << line;
    EXPECT_EQ(run.output, "") << line;
  }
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

TEST(WindowsProcess, RunsInTheGivenWorkingFolderOrOurs) {
  TempDir dir("torvane-cwd");
  const Outcome there = RunToEnd(Tool("script cwd"), dir.path());
  EXPECT_EQ(there.output, dir.path() + "\n");
  CurrentDirScope cd(dir.path());
  const Outcome here = RunToEnd(Tool("script cwd"));
  EXPECT_EQ(here.output, dir.path() + "\n");
}

}  // namespace
}  // namespace runner

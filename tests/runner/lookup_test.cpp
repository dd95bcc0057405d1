// The lookup rules as a table, against a made-up file system.
#include "lookup.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using runner::FindProgram;
using runner::LookupContext;

// One row of the table. The rows fill it by position, so the order of the fields matters: the
// first four are given each time, and the last two fall back to the defaults below. A row that
// needs its own searchDirs must spell out programDir as well, even when it only repeats the
// default.
struct LookupCase {
  // Becomes the last part of the generated test's name, so within one table it must be unique and
  // made of letters and digits only.
  const char* name;
  std::string program;             // the first word of the command line
  // Compared as exact strings, with no folding of case or slashes: "D:/x/tool.exe" and
  // "D:\\x\\tool.exe" would be two different files here.
  std::set<std::string> programs;  // files that are runnable programs
  // The full path exactly as FindProgram has to spell it, or empty when it must find nothing.
  std::string expected;
#ifdef _WIN32
  std::string programDir = "C:\\app\\";
  // The system folders, the Windows folder, then PATH.
  std::vector<std::string> searchDirs = {"C:\\Windows\\system32", "C:\\Windows\\System", "C:\\Windows", "D:\\tools\\"};
#else
  std::string programDir = "/app/bin/";
  // One entry without and one with a trailing slash, so the plain rows cover both ways of joining:
  // "tool" must give "/usr/local/bin/tool" and "/usr/bin/tool", not "/usr/bin//tool".
  std::vector<std::string> searchDirs = {"/usr/local/bin", "/usr/bin/"};
#endif
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// LookupCase. Without it a failing row would be reported as a dump of the object's bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class FindProgramTable : public ::testing::TestWithParam<LookupCase> {};

// Runs once per row of whichever table the platform compiles in. It checks the path returned and,
// for bare names, also each path that was asked about on the way.
TEST_P(FindProgramTable, Finds) {
  const LookupCase& c = GetParam();
  std::vector<std::string> asked;
  // The lambda takes the place of the disk. It holds references to asked and c, which both outlive
  // the context.
  LookupContext context{c.programDir, c.searchDirs, [&](const std::string& path) {
                          // Noted before the answer is known, so that misses are recorded too.
                          asked.push_back(path);
                          return c.programs.count(path) > 0;
                        }};
  EXPECT_EQ(FindProgram(c.program, context), c.expected);
  // The current folder is never looked at for a bare name.
#ifdef _WIN32
  if (c.program.find_first_of("\\/:") == std::string::npos) {
    // A wrong question that happens to be answered with no leaves the result unchanged, so the
    // expected path alone would not reveal it. Names with a colon, such as "C:tool.exe", are not
    // bare and skip this check.
    for (const std::string& path : asked) {
      // Absolute means a drive with a backslash after the colon, or a network path with two
      // leading backslashes. "D:rel\\tool.exe" fails because index 2 is 'r', and
      // "\\root\\tool.exe" fails because its single backslash still depends on the current drive.
      // The size test keeps the indexing inside the string.
      const bool absolute = (path.size() > 2 && path[1] == ':' && path[2] == '\\') || path.rfind("\\\\", 0) == 0;
      EXPECT_TRUE(absolute) << path;
    }
  }
#else
  // A name with a slash is exempt because it is asked about as given: "sub/tool" is a legitimate
  // relative question.
  if (c.program.find('/') == std::string::npos) {
    for (const std::string& path : asked) EXPECT_EQ(path.front(), '/') << path;
  }
#endif
}

#ifdef _WIN32
// Both spellings are tried in one folder before the next folder gets its turn: for "tool",
// "C:\\Windows\\tool.exe" wins over the exact name in "D:\\tools". A name with a folder is looked
// for only there, and batch files are refused even when they exist.
INSTANTIATE_TEST_SUITE_P(
    Windows, FindProgramTable,
    ::testing::Values(
        LookupCase{"ProgramFolderFirst",
                   "tool.exe",
                   {"C:\\app\\tool.exe", "C:\\Windows\\system32\\tool.exe"},
                   "C:\\app\\tool.exe"},
        LookupCase{"SystemFolderBeforeWindowsFolder",
                   "tool.exe",
                   {"C:\\Windows\\system32\\tool.exe", "C:\\Windows\\tool.exe"},
                   "C:\\Windows\\system32\\tool.exe"},
        LookupCase{"WindowsFolderBeforePath",
                   "tool.exe",
                   {"C:\\Windows\\tool.exe", "D:\\tools\\tool.exe"},
                   "C:\\Windows\\tool.exe"},
        LookupCase{"PathLast", "tool.exe", {"D:\\tools\\tool.exe"}, "D:\\tools\\tool.exe"},
        LookupCase{"NotFound", "tool.exe", {"E:\\tool.exe"}, ""},
        LookupCase{"ExeAppendedWithoutExtension", "vcdimager", {"C:\\app\\vcdimager.exe"}, "C:\\app\\vcdimager.exe"},
        LookupCase{"NameAsGivenBeforeExe", "tool", {"C:\\app\\tool", "C:\\app\\tool.exe"}, "C:\\app\\tool"},
        LookupCase{"FolderOrderBeforeExe",
                   "tool",
                   {"C:\\Windows\\tool.exe", "D:\\tools\\tool"},
                   "C:\\Windows\\tool.exe"},
        LookupCase{"NoExeAfterAnExtension", "tool.com", {"C:\\app\\tool.com.exe"}, ""},
        LookupCase{"OtherExtensionAsGiven", "tool.com", {"C:\\app\\tool.com"}, "C:\\app\\tool.com"},
        LookupCase{"NeverTheCurrentFolder", "tool", {"tool", "tool.exe", ".\\tool.exe", "\\tool.exe"}, ""},
        LookupCase{"RelativeAndEmptyPathEntriesSkipped",
                   "tool",
                   {"bin\\tool.exe", "\\root\\tool.exe", "D:rel\\tool.exe", "\\\\server\\share\\tool.exe"},
                   "\\\\server\\share\\tool.exe",
                   "C:\\app\\",
                   {"", ".", "bin", "\\root", "D:rel", "\\\\server\\share"}},
        LookupCase{"ProgramFolderWithoutTrailingBackslash",
                   "tool",
                   {"C:\\app\\tool.exe"},
                   "C:\\app\\tool.exe",
                   "C:\\app"},
        LookupCase{"BatchFileRefused", "setup.bat", {"C:\\app\\setup.bat"}, ""},
        LookupCase{"CmdFileRefusedInAnyCase", "Setup.CMD", {"C:\\app\\Setup.CMD"}, ""},
        LookupCase{"BatchFileNeverFoundForABareName", "setup", {"C:\\app\\setup.bat", "C:\\app\\setup.cmd"}, ""},
        LookupCase{"BatchFileWithFolderRefused", "D:\\x\\setup.bat", {"D:\\x\\setup.bat"}, ""},
        LookupCase{"BatchFileBehindTrailingDotRefused", "D:\\x\\setup.bat.", {"D:\\x\\setup.bat."}, ""},
        LookupCase{"BatchFileBehindTrailingBlankRefused", "D:\\x\\setup.cmd ", {"D:\\x\\setup.cmd "}, ""},
        LookupCase{"FolderAsGiven", "D:\\x\\tool.exe", {"D:\\x\\tool.exe", "C:\\app\\tool.exe"}, "D:\\x\\tool.exe"},
        LookupCase{"FolderWithSlashes", "D:/x/tool.exe", {"D:/x/tool.exe"}, "D:/x/tool.exe"},
        LookupCase{"FolderGetsExe", "D:\\x\\tool", {"D:\\x\\tool.exe"}, "D:\\x\\tool.exe"},
        LookupCase{"FolderIsNotSearchedElsewhere", "D:\\x\\tool.exe", {"C:\\app\\tool.exe"}, ""},
        LookupCase{"DriveRelativeNameIsNoBareName", "C:tool.exe", {"C:\\app\\C:tool.exe", "C:\\app\\tool.exe"}, ""},
        LookupCase{"BlankNameIsNeverCut", "my tool", {"C:\\app\\my.exe", "C:\\app\\my"}, ""},
        LookupCase{"BlankNameWhole", "my tool", {"C:\\app\\my.exe", "C:\\app\\my tool.exe"}, "C:\\app\\my tool.exe"},
        LookupCase{"FolderWithBlanksIsNeverCut",
                   "C:\\Program Files\\T\\cdrecord.exe",
                   {"C:\\Program.exe", "C:\\Program", "C:\\Program Files\\T\\cdrecord.exe"},
                   "C:\\Program Files\\T\\cdrecord.exe"},
        LookupCase{"EmptyName", "", {"C:\\app\\.exe"}, ""}),
    [](const auto& c) { return std::string(c.param.name); });
#else

// Unlike on Windows, the name as given is tried in all folders before the stem without ".exe":
// "tool.exe" gives "/usr/bin/tool.exe" although "/app/bin/tool" comes earlier. A name whose folder
// lacks the program falls back to a search for its last part, in the same order, so
// "/app/bin/cdrecord.exe" ends at "/usr/bin/cdrecord".
INSTANTIATE_TEST_SUITE_P(
    Posix, FindProgramTable,
    ::testing::Values(
        LookupCase{"ProgramFolderFirst", "tool", {"/app/bin/tool", "/usr/bin/tool"}, "/app/bin/tool"},
        LookupCase{"ThenPathInOrder", "tool", {"/usr/local/bin/tool", "/usr/bin/tool"}, "/usr/local/bin/tool"},
        LookupCase{"LastPathEntry", "tool", {"/usr/bin/tool"}, "/usr/bin/tool"},
        LookupCase{"NotFound", "tool", {"/opt/tool"}, ""},
        LookupCase{"NeverTheCurrentFolder", "tool", {"tool", "./tool", "bin/tool", ".//tool"}, ""},
        LookupCase{"RelativeAndEmptyPathEntriesSkipped",
                   "tool",
                   {"./tool", "tool", "bin/tool", "/usr/bin/tool"},
                   "/usr/bin/tool",
                   "/app/bin/",
                   {"", ".", "bin", "/usr/bin"}},
        LookupCase{"NoProgramFolder", "tool", {"/usr/bin/tool"}, "/usr/bin/tool", ""},
        LookupCase{"ProgramFolderWithoutTrailingSlash", "tool", {"/app/bin/tool"}, "/app/bin/tool", "/app/bin"},
        LookupCase{"ExeFoundAsIs", "tool.exe", {"/usr/bin/tool.exe", "/usr/bin/tool"}, "/usr/bin/tool.exe"},
        LookupCase{"ExeAnywhereBeatsTheStem", "tool.exe", {"/app/bin/tool", "/usr/bin/tool.exe"}, "/usr/bin/tool.exe"},
        LookupCase{"ExeMapsToTheStem", "vcdimager.exe", {"/usr/bin/vcdimager"}, "/usr/bin/vcdimager"},
        LookupCase{"ExeInAnyCase", "VCDIMAGER.EXE", {"/usr/bin/VCDIMAGER"}, "/usr/bin/VCDIMAGER"},
        LookupCase{"OnlyExeIsStripped", "tool.com", {"/usr/bin/tool"}, ""},
        LookupCase{"BareExeIsNotStripped", ".exe", {"/usr/bin/", "/usr/bin/.exe"}, "/usr/bin/.exe"},
        LookupCase{"DotIsNoName", ".", {"/usr/bin/."}, ""}, LookupCase{"DotDotIsNoName", "..", {"/usr/bin/.."}, ""},
        LookupCase{"EmptyName", "", {"/usr/bin/"}, ""},
        LookupCase{"BlankNameIsNeverCut", "my tool", {"/usr/bin/my", "/app/bin/my"}, ""},
        LookupCase{"BlankNameWhole", "my tool", {"/usr/bin/my", "/usr/bin/my tool"}, "/usr/bin/my tool"},
        LookupCase{"FolderAsGiven", "/opt/x/tool", {"/opt/x/tool", "/app/bin/tool"}, "/opt/x/tool"},
        LookupCase{"RelativeFolderAsGiven", "sub/tool", {"sub/tool", "/usr/bin/tool"}, "sub/tool"},
        LookupCase{"FolderExeMapsToTheStemThere", "/opt/x/tool.exe", {"/opt/x/tool", "/usr/bin/tool"}, "/opt/x/tool"},
        LookupCase{"FolderMissingSearchesTheFileName",
                   "/app/bin/cdrecord.exe",
                   {"/usr/bin/cdrecord"},
                   "/usr/bin/cdrecord"},
        LookupCase{"FolderFallbackKeepsTheOrder",
                   "/nowhere/tool.exe",
                   {"/usr/local/bin/tool", "/usr/bin/tool.exe"},
                   "/usr/bin/tool.exe"},
        LookupCase{"FolderFallbackWithoutExe", "/nowhere/tool", {"/usr/bin/tool"}, "/usr/bin/tool"},
        LookupCase{"FolderFallbackNotInCurrentFolder", "/nowhere/tool", {"tool", "./tool"}, ""},
        LookupCase{"FolderWithBlankIsNeverCut", "/opt/my tool", {"/opt/my", "/usr/bin/my"}, ""},
        LookupCase{"FolderWithBlanks",
                   "/opt/my folder/tool",
                   {"/opt/my folder/tool", "/opt/my"},
                   "/opt/my folder/tool"},
        LookupCase{"TrailingSlashSearchesNoEmptyName", "/opt/x/", {"/usr/bin/", "/app/bin/"}, ""},
        LookupCase{"FolderExeOnlyIsNoStem", "/opt/.exe", {"/opt/"}, ""}),
    [](const auto& c) { return std::string(c.param.name); });
#endif

// With a null isProgram there is nobody to ask, so FindProgram has to notice that before its first
// question and answer as for a program not found.
TEST(FindProgram, WithoutAFileSystemFindsNothing) {
  EXPECT_EQ(FindProgram("tool", LookupContext{"/app/bin/", {"/usr/bin"}, nullptr}), "");
}

// Uses the real machine instead of the made-up files, so it can only check what holds wherever the
// tests run.
TEST(SystemLookupContext, KnowsTheProgramFolderAndPath) {
  const LookupContext context = runner::SystemLookupContext();
  // Stops the test here on failure, since with an empty folder the next check would ask for a name
  // relative to the current folder. That check also joins by plain concatenation, so programDir
  // must end in a separator.
  ASSERT_FALSE(context.programDir.empty());
  // This test program lies in the program folder.
  EXPECT_TRUE(context.isProgram(context.programDir + "runner_tests" TORVANE_EXE_SUFFIX));
  // A folder exists and on POSIX usually carries execute permission, so neither test alone is
  // enough to tell a program.
  EXPECT_FALSE(context.isProgram(context.programDir));
  EXPECT_FALSE(context.searchDirs.empty());
}

}  // namespace

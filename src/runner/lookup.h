#pragma once
// Finding the program that a command line names, in one portable policy.
//
//  - A name without a folder is searched in the program's own folder, then in
//    the folders of PATH (absolute entries only). Never in the current folder.
//  - The first word is never cut at a blank to try a shorter name.
//  - POSIX: a name ending in ".exe" that is not found is also tried without it;
//    a name with a folder where neither form exists is searched by its file
//    name as above.
//  - Windows: the name as given, then with ".exe" appended when it has no
//    extension; the search runs through the program's folder, the system
//    folders, the Windows folder, then PATH. Batch files are refused.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct LookupContext {
  std::string programDir;              // our own executable's folder
  std::vector<std::string> searchDirs; // after programDir: (system folders,) PATH
  std::function<bool(const std::string&)> isProgram;  // an existing, runnable file
};

// The context of this process: its own folder, PATH, and the file system.
LookupContext SystemLookupContext();

// The file to run for `name`, or empty when none is found.
std::string FindProgram(std::string_view name, const LookupContext& context);

}  // namespace runner

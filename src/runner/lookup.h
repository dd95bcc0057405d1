#pragma once
// Finding the program that a command line names, in one portable policy.
//
//  - A name without a folder is searched in the program's own folder, then in
//    the folders of PATH (absolute entries only). Never in the current folder.
//  - The first word is never cut at a blank to try a shorter name.
//  - POSIX: a name ending in ".exe" that is not found is also tried without it
//    (first the whole search with the name as given, then the whole search
//    without ".exe"); a name with a folder where neither form exists is
//    searched by its file name as above.
//  - Windows: the name as given, then with ".exe" appended when it has no
//    extension; the search runs through the program's folder, the system
//    folders, the Windows folder, then PATH. Batch files are refused.
//
// The order of the search is kept in lookup.cpp for every platform; the
// platform's rules (paths, extensions, the system's folders) are in
// lookup.posix.cpp and lookup.windows.cpp (lookup.platform.h).
//
// Threads: FindProgram depends only on its arguments and runs on any thread
// (each job's worker thread calls it, and so does the UI thread); the
// context's isProgram is called on that same thread. SystemLookupContext
// reads PATH and the program's own path when it is called, on any thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct LookupContext {
  std::string programDir;                             // our own executable's folder (absolute, with its
                                                      // trailing separator)
  std::vector<std::string> searchDirs;                // after programDir: (system folders,) PATH;
                                                      // empty and relative entries are skipped
  std::function<bool(const std::string&)> isProgram;  // an existing, runnable file
};

// The context of this process: its own folder, PATH as it is now, and the
// file system.
LookupContext SystemLookupContext();

// The file to run for `name` (the first word of a command line, already
// split), or empty when none is found. A name with a folder is returned as
// given (possibly relative to the current folder) or as found.
std::string FindProgram(std::string_view name, const LookupContext& context);

#ifdef _WIN32
// UTF-8 to UTF-16 for the system's W functions; false on invalid UTF-8.
bool ToWide(std::string_view utf8, std::wstring& out);
#endif

}  // namespace runner

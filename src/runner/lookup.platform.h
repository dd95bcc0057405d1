#pragma once
// What the portable lookup policy (lookup.cpp) asks of the platform: how
// paths are written and which file a candidate name stands for. Internal to
// the runner; lookup.posix.cpp and lookup.windows.cpp answer it, and each
// also makes the system's context (SystemLookupContext, lookup.h).
//
// Threads: every function depends only on its arguments (ProgramAt also on
// the context's isProgram) and may be called on any thread; nothing here
// owns state.

#include <string>
#include <string_view>
#include <vector>

#include "lookup.h"

namespace runner {

namespace platform {

// The separator put between a folder and a name: '/', on Windows '\'.
char FolderSeparator();
// Whether `c` separates folders: '/', on Windows also '\'.
bool IsSeparator(char c);
// Whether `path` is absolute: "/...", on Windows "C:\..." or "\\server\share".
bool IsAbsolute(std::string_view path);
// Whether `name` has a folder part. On Windows a drive counts too:
// "C:tool.exe" names a file in drive C's current folder.
bool HasFolder(std::string_view name);

// The program that the candidate `path` stands for, or empty. POSIX: `path`
// when it is a program. Windows: `path` as given, then with ".exe" appended
// when it has no extension; never a batch file.
std::string ProgramAt(std::string path, const LookupContext& context);

// The second spelling of a name that is not found as given, or empty when
// there is none. POSIX: the name without its ".exe" (any case), unless that
// would leave a folder without a name. Windows: none (ProgramAt tries the
// name with ".exe").
std::string_view OtherSpelling(std::string_view name);

// Whether a name with a folder that is found neither way there is then
// searched by its file name alone: POSIX yes, Windows no.
bool SearchesFileNameOfPathNotFound();

}  // namespace platform

// Portable pieces of lookup.cpp that the platform files use too.

// `name` in the folder `dir` (not empty), with a separator between them.
std::string JoinPath(std::string_view dir, std::string_view name);
// Appends the entries of the list `list` (PATH's value), separated by
// `separator`, to `dirs`, empty ones too (the search skips them). With
// `unquote`, an entry quoted as a whole loses its quotes.
void AppendPathList(std::string_view list, char separator, bool unquote, std::vector<std::string>& dirs);

}  // namespace runner

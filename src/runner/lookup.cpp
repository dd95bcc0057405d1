// The lookup policy, the same on every platform: the order in which
// FindProgram tries the places and spellings of a name (see lookup.h). What
// differs by platform (path rules, extensions, the system's context) is in
// lookup.posix.cpp and lookup.windows.cpp, behind lookup.platform.h.
#include "lookup.h"

#include <algorithm>

#include "lookup.platform.h"

namespace runner {
namespace {

// The bare `name` in the program's folder, then in the search folders.
std::string SearchFolders(std::string_view name, const LookupContext& context) {
  auto tryDir = [&](const std::string& dir) -> std::string {
    if (!platform::IsAbsolute(dir)) return {};
    return platform::ProgramAt(JoinPath(dir, name), context);
  };
  if (std::string found = tryDir(context.programDir); !found.empty()) return found;
  for (const std::string& dir : context.searchDirs) {
    if (std::string found = tryDir(dir); !found.empty()) return found;
  }
  return {};
}

// The whole search with the name as given, then the whole search with its
// other spelling.
std::string FindBareName(std::string_view name, const LookupContext& context) {
  if (name.empty() || name == "." || name == "..") return {};
  if (std::string found = SearchFolders(name, context); !found.empty()) return found;
  if (const std::string_view other = platform::OtherSpelling(name); !other.empty()) {
    return SearchFolders(other, context);
  }
  return {};
}

}  // namespace

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!platform::IsSeparator(path.back())) path += platform::FolderSeparator();
  path += name;
  return path;
}

void AppendPathList(std::string_view list, char separator, bool unquote, std::vector<std::string>& dirs) {
  for (;;) {
    const size_t sep = list.find(separator);
    std::string_view entry = list.substr(0, sep);
    if (unquote && entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') {
      entry = entry.substr(1, entry.size() - 2);
    }
    dirs.emplace_back(entry);
    if (sep == std::string_view::npos) break;
    list.remove_prefix(sep + 1);
  }
}

std::string FindProgram(std::string_view name, const LookupContext& context) {
  if (name.empty() || !context.isProgram) return {};
  if (!platform::HasFolder(name)) return FindBareName(name, context);

  // Where the name points, as given, then in its other spelling.
  if (std::string found = platform::ProgramAt(std::string(name), context); !found.empty()) return found;
  if (const std::string_view other = platform::OtherSpelling(name); !other.empty()) {
    if (std::string found = platform::ProgramAt(std::string(other), context); !found.empty()) return found;
  }
  if (!platform::SearchesFileNameOfPathNotFound()) return {};
  // Neither form exists where the name points: look for its file name.
  const auto last = std::find_if(name.rbegin(), name.rend(), platform::IsSeparator);
  return FindBareName(name.substr(static_cast<size_t>(name.rend() - last)), context);
}

}  // namespace runner

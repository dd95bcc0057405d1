#pragma once
// Reading a file of /proc in one go. A process or thread may end between the
// listing that named it and the read; the read then fails (ESRCH), and the
// caller treats it as gone. (std::ifstream throws from such a read.)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace procfs {

// The whole file into `text`; false when it cannot be opened or read.
inline bool Read(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace procfs

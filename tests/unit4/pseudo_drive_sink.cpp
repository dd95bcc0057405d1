// The reading end of the pseudo-drive that cdrskin writes to in the burn
// window's test with the real recording tool:
//   pseudo_drive_sink FIFO OUT PAUSE_AT GO
// copies FIFO to OUT; after PAUSE_AT bytes it stops reading until the file GO
// exists, so the recorder waits on a full pipe and reports its progress
// meanwhile, then copies the rest up to the end.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const int in = ::open(argv[1], O_RDONLY);
  const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) return 3;
  const unsigned long long pauseAt = std::strtoull(argv[3], nullptr, 10);
  unsigned long long copied = 0;
  bool released = false;
  char buffer[65536];
  for (;;) {
    size_t want = sizeof buffer;
    if (!released && copied < pauseAt && pauseAt - copied < want) want = static_cast<size_t>(pauseAt - copied);
    if (!released && copied >= pauseAt) {
      struct stat st;
      while (::stat(argv[4], &st) != 0) ::usleep(10000);
      released = true;
    }
    const ssize_t n = ::read(in, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return 4;
      done += w;
    }
    copied += static_cast<unsigned long long>(n);
  }
  ::close(out);
  return 0;
}

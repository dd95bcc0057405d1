// Puts the emulated recorder behind the Linux SCSI generic interface of the
// process it is preloaded into (LD_PRELOAD=libtest-recorder.so).
//
// Opening one of the recorder's nodes gives a descriptor of an anonymous file.
// Like a real drive, the recorder has a node of each family that a recording
// program may open: /dev/sr0 (and its old name /dev/scd0) and the SCSI generic
// /dev/sg0; TEST_RECORDER_DEVICE names others instead (separated by ':').
// wodim's scan opens only one of the families, chosen by the kernel's release:
// /dev/scd* where uname's release reads as 2.6 or later with a minor number of
// 6 or more, /dev/sg* elsewhere (5.10, 6.1, 7.3, ...). TEST_RECORDER_KERNEL, where
// set, is the release that uname reports to the process, so that either path
// can be taken on any host.
// The ioctls that a recording program sends to a SCSI CD writer on the
// recorder's descriptors are answered here:
//   SG_GET_VERSION_NUM, SCSI_IOCTL_GET_IDLUN, SCSI_IOCTL_GET_BUS_NUMBER,
//   SG_GET_TIMEOUT/SG_SET_TIMEOUT, SG_GET/SET_RESERVED_SIZE, SG_EMULATED_HOST,
//   and SG_IO, which carries the SCSI commands to the recorder.
// A descriptor of the file TEST_RECORDER_NODE (matched by its device and
// inode, however it was opened) is the recorder as well: a program that gets
// the descriptor from elsewhere, as a wine process gets its CD drive's from
// wineserver, reaches it too. Everything else goes to the C library.

#ifdef _FORTIFY_SOURCE
#undef _FORTIFY_SOURCE
#endif

#include <dlfcn.h>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "recorder.h"

namespace {

// The ioctl numbers of <scsi/scsi_ioctl.h> and <scsi/sg.h>.
constexpr unsigned long kScsiIoctlGetIdlun = 0x5382;
constexpr unsigned long kScsiIoctlGetBusNumber = 0x5386;
constexpr unsigned long kScsiIoctlProbeHost = 0x5385;

constexpr int kMaxFd = 4096;
std::atomic<bool> ours[kMaxFd];  // descriptors that this library opened for the recorder

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));  // NOLINT: dlsym's result is a function here
}

// The recorder's nodes, separated by ':'.
const char* DevicePaths() {
  const char* paths = std::getenv("TEST_RECORDER_DEVICE");
  return paths && *paths ? paths : "/dev/sr0:/dev/scd0:/dev/sg0";
}

void Trace(const std::string& message) {
  const char* log = std::getenv("TEST_RECORDER_LOG");
  if (!log || !*log) return;
  static auto realOpen = Next<int (*)(const char*, int, ...)>("open");
  const int fd = realOpen(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = "[" + std::to_string(::getpid()) + "] " + message + "\n";
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

std::string Hex(unsigned long value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", value);
  return text;
}

recorder::Recorder& TheRecorder() {
  static recorder::Recorder instance;  // one disc per process, loaded at the first use
  return instance;
}

bool IsRecorderPath(const char* path) {
  if (!path || !*path) return false;
  const size_t length = std::strlen(path);
  for (const char* node = DevicePaths(); *node;) {
    const char* end = std::strchr(node, ':');
    const size_t nodeLength = end ? static_cast<size_t>(end - node) : std::strlen(node);
    if (nodeLength == length && std::strncmp(node, path, length) == 0) return true;
    if (!end) break;
    node = end + 1;
  }
  return false;
}

int OpenRecorder(const char* path, int flags) {
  const int fd = ::memfd_create("test-recorder", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (!(flags & O_CLOEXEC)) ::fcntl(fd, F_SETFD, 0);
  if (fd < kMaxFd) ours[fd] = true;
  Trace(std::string("open ") + path + " flags " + Hex(static_cast<unsigned>(flags)) + " -> " + std::to_string(fd));
  TheRecorder();
  return fd;
}

bool IsRecorderFd(int fd) {
  if (fd < 0) return false;
  if (fd < kMaxFd && ours[fd]) return true;
  const char* node = std::getenv("TEST_RECORDER_NODE");
  if (!node || !*node) return false;
  struct stat a {};
  struct stat b {};
  if (::fstat(fd, &a) != 0 || ::stat(node, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int SgIo(sg_io_hdr_t* h) {
  if (h->interface_id != 'S') {
    errno = ENOSYS;
    return -1;
  }
  Trace("SG_IO: " + std::to_string(h->cmd_len) + "-byte CDB, direction " + std::to_string(h->dxfer_direction) + ", " +
        std::to_string(h->dxfer_len) + " bytes, sense room " + std::to_string(h->mx_sb_len));
  // The CDB is copied first: the data buffer may lie anywhere, even over it.
  uint8_t cdb[16] = {};
  const size_t cdbLength = h->cmd_len < sizeof cdb ? h->cmd_len : sizeof cdb;
  if (h->cmdp) std::memcpy(cdb, h->cmdp, cdbLength);
  recorder::Command c;
  c.cdb = cdb;
  c.cdbLength = cdbLength;
  if (h->dxfer_direction == SG_DXFER_TO_DEV) {
    c.out = static_cast<const uint8_t*>(h->dxferp);
    c.outLength = h->dxfer_len;
  } else if (h->dxfer_direction == SG_DXFER_FROM_DEV || h->dxfer_direction == SG_DXFER_TO_FROM_DEV) {
    c.in = static_cast<uint8_t*>(h->dxferp);
    c.inCapacity = h->dxfer_len;
    if (c.in && c.inCapacity) std::memset(c.in, 0, c.inCapacity);
  }
  size_t senseLength = 0;
  const recorder::Status status = TheRecorder().Execute(c, h->sbp, h->mx_sb_len, senseLength);
  h->status = status.good ? 0 : 0x02;  // GOOD or CHECK CONDITION
  h->masked_status = static_cast<unsigned char>(h->status >> 1);
  h->msg_status = 0;
  h->host_status = 0;
  h->driver_status = status.good ? 0 : 0x08;  // DRIVER_SENSE
  h->sb_len_wr = static_cast<unsigned char>(senseLength);
  h->resid = c.in ? static_cast<int>(c.inCapacity - c.inLength) : 0;
  h->duration = 1;
  h->info = status.good ? 0 : SG_INFO_CHECK;
  return 0;
}

// The mode argument of the open family comes only with O_CREAT or O_TMPFILE.
bool HasMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

int RecorderIoctl(int fd, unsigned long request, void* arg) {
  static int timeout = 6000;
  static int reserved = 65536;
  switch (request) {
    case SG_GET_VERSION_NUM:
      *static_cast<int*>(arg) = 30536;
      return 0;
    case kScsiIoctlGetIdlun: {
      // Host 0, channel 0, the target TEST_RECORDER_TARGET (0 unless set), LUN 0.
      const char* target = std::getenv("TEST_RECORDER_TARGET");
      const int id = target ? std::atoi(target) : 0;
      static_cast<int*>(arg)[0] = id & 0xFF;
      static_cast<int*>(arg)[1] = 0;
      return 0;
    }
    case kScsiIoctlGetBusNumber:
      *static_cast<int*>(arg) = 0;
      return 0;
    case kScsiIoctlProbeHost:
      return 0;
    case SG_GET_TIMEOUT:
      return timeout;
    case SG_SET_TIMEOUT:
      timeout = *static_cast<int*>(arg);
      return 0;
    case SG_GET_RESERVED_SIZE:
      *static_cast<int*>(arg) = reserved;
      return 0;
    case SG_SET_RESERVED_SIZE:
      reserved = *static_cast<int*>(arg);
      return 0;
    case SG_EMULATED_HOST:
      *static_cast<int*>(arg) = 0;
      return 0;
    case SG_IO:
      return SgIo(static_cast<sg_io_hdr_t*>(arg));
    default:
      Trace("ioctl " + std::to_string(fd) + " " + Hex(request) + ": not a recorder's");
      errno = EINVAL;
      return -1;
  }
}

}  // namespace

extern "C" {

// The C library's open family. (The parameters are named as this file names
// them, not as <fcntl.h> does.)

int open(const char* path, int flags, ...) {  // NOLINT(readability-inconsistent-declaration-parameter-name)
  if (IsRecorderPath(path)) return OpenRecorder(path, flags);
  mode_t mode = 0;
  if (HasMode(flags)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);  // NOLINT(clang-analyzer-valist.Uninitialized): started just above
    va_end(args);
  }
  static auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {  // NOLINT(readability-inconsistent-declaration-parameter-name)
  if (IsRecorderPath(path)) return OpenRecorder(path, flags);
  mode_t mode = 0;
  if (HasMode(flags)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);  // NOLINT(clang-analyzer-valist.Uninitialized): started just above
    va_end(args);
  }
  static auto next = Next<int (*)(const char*, int, ...)>("open64");
  return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {  // NOLINT(readability-inconsistent-declaration-parameter-name)
  if (IsRecorderPath(path)) return OpenRecorder(path, flags);
  mode_t mode = 0;
  if (HasMode(flags)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);  // NOLINT(clang-analyzer-valist.Uninitialized): started just above
    va_end(args);
  }
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return next(dir, path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int openat64(int dir, const char* path, int flags, ...) {
  if (IsRecorderPath(path)) return OpenRecorder(path, flags);
  mode_t mode = 0;
  if (HasMode(flags)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);  // NOLINT(clang-analyzer-valist.Uninitialized): started just above
    va_end(args);
  }
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
  return next(dir, path, flags, mode);
}

// The kernel's release as the process sees it.
int uname(struct utsname* name) noexcept {
  static auto next = Next<int (*)(struct utsname*)>("uname");
  const int result = next(name);
  const char* release = std::getenv("TEST_RECORDER_KERNEL");
  if (result == 0 && name && release && *release) {
    std::strncpy(name->release, release, sizeof name->release - 1);
    name->release[sizeof name->release - 1] = '\0';
    Trace(std::string("uname: release ") + name->release);
  }
  return result;
}

int close(int fd) {
  if (fd >= 0 && fd < kMaxFd && ours[fd]) {
    ours[fd] = false;
    Trace("close " + std::to_string(fd));
  }
  static auto next = Next<int (*)(int)>("close");
  return next(fd);
}

int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list args;
  va_start(args, request);
  void* arg = va_arg(args, void*);  // NOLINT(clang-analyzer-valist.Uninitialized): started just above
  va_end(args);
  if (IsRecorderFd(fd)) {
    if (request != SG_IO) Trace("ioctl " + std::to_string(fd) + " " + Hex(request));
    return RecorderIoctl(fd, request, arg);
  }
  static auto next = Next<int (*)(int, unsigned long, ...)>("ioctl");
  return next(fd, request, arg);
}

}  // extern "C"

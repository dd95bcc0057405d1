// What telling a changed source from an unchanged one costs before Make bin
// asks its question: the source's stamp with its content sample, read as
// the main window reads it (QFile, one seek and read per block), 16 blocks
// of 64 KiB spread over the file, against the first and last 64 KiB that
// earlier versions read. On a 2 GiB file made once in
// $TMPDIR/torvane-source-check-bench/, alternating, round after round:
//  - warm: the file's pages in the page cache (a second Make bin);
//  - cold: the file's pages dropped first (posix_fadvise DONTNEED; a
//    source read for the first time since it was written or copied).
// Medians in milliseconds. Usage: bench_source_check [--rounds=N] [--mib=SIZE]
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "convert/record.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_source_check: %s\n", what.c_str());
  std::exit(1);
}

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? NAN : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString Source(qint64 mib) {
  const QString folder = QDir::temp().filePath(QStringLiteral("torvane-source-check-bench"));
  QString path = folder + QStringLiteral("/source-%1m.ts").arg(mib);
  if (QFileInfo(path).size() == mib * 1024 * 1024) return path;
  QDir().mkpath(folder);
  std::printf("making %s ...\n", qPrintable(path));
  std::fflush(stdout);
  const QString part = path + QStringLiteral(".part");
  QFile file(part);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + part.toStdString());
  QByteArray chunk(qsizetype{1024} * 1024, Qt::Uninitialized);
  unsigned x = 12345;
  for (qint64 i = 0; i < mib; ++i) {
    for (char& c : chunk) {
      x = x * 1103515245u + 12345u;
      c = static_cast<char>(x >> 24);
    }
    if (file.write(chunk) != chunk.size()) Fail("cannot write " + part.toStdString());
  }
  file.close();
  QFile::remove(path);
  if (!QFile::rename(part, path)) Fail("cannot rename " + part.toStdString());
  return path;
}

void DropPages(const QString& path) {
  const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) Fail("cannot open " + path.toStdString());
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// As the main window stamps a source.
convertsteps::FileStamp Spread(const QString& path) {
  convertsteps::FileStamp stamp;
  const QFileInfo info(path);
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(info.size());
  stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read " + path.toStdString());
  convertsteps::SampleInto(stamp, [&](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
    if (!file.seek(static_cast<qint64>(offset))) return std::nullopt;
    return file.read(static_cast<qint64>(length)).toStdString();
  });
  return stamp;
}

// As earlier versions did: the first and the last 64 KiB.
convertsteps::FileStamp HeadAndTail(const QString& path) {
  convertsteps::FileStamp stamp;
  const QFileInfo info(path);
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(info.size());
  stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read " + path.toStdString());
  constexpr auto kSample = static_cast<qint64>(convertsteps::kSampleBytes);
  const QByteArray head = file.read(kSample);
  QByteArray tail;
  if (info.size() > kSample && file.seek(info.size() - kSample)) tail = file.read(kSample);
  stamp.sample = convertsteps::SampleDigest(std::string_view(head.constData(), static_cast<size_t>(head.size())),
                                            std::string_view(tail.constData(), static_cast<size_t>(tail.size())));
  return stamp;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  qint64 mib = 2048;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
    else if (arg.rfind("--mib=", 0) == 0) mib = std::max(2, std::atoi(arg.c_str() + 6));
    else Fail("usage: bench_source_check [--rounds=N] [--mib=SIZE]");
  }
  const QString path = Source(mib);
  std::vector<double> warmSpread, warmOld, coldSpread, coldOld;
  std::string seen;
  for (int r = 0; r < rounds; ++r) {
    for (const bool cold : {false, true}) {
      for (const bool spread : {true, false}) {
        if (cold) DropPages(path);
        else (spread ? Spread : HeadAndTail)(path);  // its pages in the cache
        const double start = NowMs();
        const convertsteps::FileStamp stamp = (spread ? Spread : HeadAndTail)(path);
        const double ms = NowMs() - start;
        seen = stamp.sample;
        (cold ? (spread ? coldSpread : coldOld) : (spread ? warmSpread : warmOld)).push_back(ms);
      }
    }
  }
  std::printf("source check on a %lld MiB file, %d rounds (medians, sample %s)\n", static_cast<long long>(mib), rounds,
              seen.c_str());
  std::printf("  warm cache: 16 x 64 KiB %.3f ms, first and last 64 KiB %.3f ms\n", Median(warmSpread),
              Median(warmOld));
  std::printf("  cold cache: 16 x 64 KiB %.3f ms, first and last 64 KiB %.3f ms\n", Median(coldSpread),
              Median(coldOld));
  return 0;
}

/*
 * Does the disk work behind the step driver's actions: looks at inputs, stamps files, reads
 * records and moves a finished temporary file to its final name. Failures come back as values: a
 * false flag, an empty optional or a stamp left incomplete. Replacing a file depends on a stamp
 * taken earlier, which PutInPlace compares with a new one.
 */
#include "makebin/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace makebin {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Looked LookAt(const QString& path, bool sniff) {
  Looked looked;
  QFile file(path);
  const QFileInfo info(path);
  looked.readable = info.isFile() && file.open(QIODevice::ReadOnly);
  // The clamp keeps a negative size from wrapping to a huge unsigned one.
  looked.size = static_cast<std::uint64_t>(std::max<qint64>(0, info.size()));
  if (looked.readable && sniff) looked.head = file.read(kSniffBytes).toStdString();
  return looked;
}

// A missing file gives the default stamp; one that exists but cannot be opened keeps its size and
// time, without samples.
convertsteps::FileStamp Stamp(const QString& path, bool sample) {
  convertsteps::FileStamp stamp;
  const QFileInfo info(path);
  if (!info.exists()) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(std::max<qint64>(0, info.size()));
  stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  if (!sample) return stamp;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return stamp;
  convertsteps::SampleInto(stamp, [&](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
    if (!file.seek(static_cast<qint64>(offset))) return std::nullopt;
    return file.read(static_cast<qint64>(length)).toStdString();
  });
  return stamp;
}

std::optional<std::string> ReadRecord(const std::string& convertedPath) {
  QFile file(Text(convertsteps::RecordPath(convertedPath)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Reads at most 65536 bytes, so a huge file under the record's name cannot fill memory.
  return file.read(qint64{64} * 1024).toStdString();
}

bool PutInPlace(const convertsteps::Action& a) {
  const QString converted = Text(a.path);
  const QString temporary = Text(a.other);
  const QString recordPath = Text(convertsteps::RecordPath(a.path));
  const convertsteps::FileStamp made = Stamp(temporary, false);
  bool done = made.exists && a.origin;
  if (done && a.replace) {
    const convertsteps::FileStamp now = Stamp(converted, false);
    // The removal stands last in the chain, so a file whose size or time has changed is not
    // deleted.
    done = now.exists && now.size == a.replaced.size && now.modifiedMs == a.replaced.modifiedMs &&
           QFile::remove(converted);
  }
  if (done) {
    convertsteps::Origin origin = *a.origin;
    origin.convertedSize = made.size;
    origin.convertedModifiedMs = made.modifiedMs;
    // Written before the rename, so the converted file does not appear under its name without a
    // record.
    QSaveFile record(recordPath);
    const QByteArray text = QByteArray::fromStdString(convertsteps::OriginText(origin));
    done = record.open(QIODevice::WriteOnly) && record.write(text) == text.size() && record.commit();
  }
  // rename never replaces a file: one that appeared meanwhile stays.
  if (done && !QFile::rename(temporary, converted)) {
    // The record just written would describe a file that was not put there.
    QFile::remove(recordPath);
    done = false;
  }
  if (!done) QFile::remove(temporary);
  return done;
}

}  // namespace makebin

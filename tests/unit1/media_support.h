#pragma once
// Debian's ffmpeg, vcd-info and vcdxrip for the window's tests with the
// real tools, and the question answered with its defaults.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace unit1 {

constexpr qint64 kRawSector = 2352;
constexpr qint64 kPause = 150;

// An image's sectors on the disc: its .bin and the pause before it.
inline qint64 SectorsOf(const QString& bin) { return QFileInfo(bin).size() / kRawSector + kPause; }

// Whether `disc` holds `bin` from sector `at` on to its end, compared a
// megabyte at a time.
inline bool HoldsFrom(const QString& disc, qint64 at, const QString& bin) {
  QFile d(disc), b(bin);
  if (!d.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
  if (d.size() != at * kRawSector + b.size() || !d.seek(at * kRawSector)) return false;
  while (!b.atEnd()) {
    const QByteArray expected = b.read(1 << 20);
    if (d.read(expected.size()) != expected) return false;
  }
  return true;
}

// Runs Debian's ffmpeg; true when it made the file.
inline bool Ffmpeg(const QStringList& arguments) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("/usr/bin/ffmpeg"), QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
  return tool.waitForFinished(600000) && tool.exitCode() == 0;
}

// What vcd-info reads of an image: with `what` its options ("--show-format",
// "--show-tracks", "--show-info-all").
inline QString VcdInfo(const QString& cueFile,
                       const QStringList& what = {QStringLiteral("--show-format"), QStringLiteral("--show-tracks")}) {
  QProcess info;
  info.setProcessChannelMode(QProcess::MergedChannels);
  info.start(QStringLiteral("vcd-info"),
             QStringList{QStringLiteral("--cue-file=") + cueFile, QStringLiteral("--no-banner")} + what);
  if (!info.waitForFinished(60000)) return {};
  return QString::fromUtf8(info.readAll());
}

// The MPEG track of an image, as vcdxrip takes it out (into `folder`).
inline QString RipTrack(const QString& cue, const QString& folder) {
  QProcess rip;
  rip.setWorkingDirectory(folder);
  rip.start(QStringLiteral("vcdxrip"),
            {QStringLiteral("--cue-file=") + cue, QStringLiteral("--nofiles"), QStringLiteral("--quiet")});
  rip.waitForFinished(600000);
  return QDir(folder).filePath(QStringLiteral("avseq01.mpg"));
}

// Accepts the question with its defaults (Split onto discs, an 80-minute
// disc) whenever it comes.
class Accepter {
 public:
  Accepter() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++asked;
        question->accept();
      }
    });
    poll_.start();
  }
  int asked = 0;

 private:
  QTimer poll_;
};

}  // namespace unit1
